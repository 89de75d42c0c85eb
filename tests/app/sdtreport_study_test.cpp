// sdtreport study: the readable report of one comparison and the study table,
// end to end through the built program.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/run_sdtreport.h"
#include "tests/read_file.h"

namespace {

std::string Fixture(const std::string& name) { return ReadWholeFile(std::string(STUDY_FIXTURES) + "/" + name); }

std::string BatchFixture(const std::string& name) { return std::string(RUNS_FIXTURES) + "/" + name; }

// Pass-through columns, sessions given as counts and as rates, rates of 0
// and 1, refused counts, values beyond the range of numbers and a test of
// two identical sessions: one expected table for each correction.
TEST(SdtreportStudy, TableGivesItsExpectedOutputUnderEachCorrection)
{
    for (const std::string table : {"study", "study_rates"}) {
        for (const char* correction : {"none", "half", "loglinear"}) {
            const ProgramRun o = RunSdtreport(
                {"study", "--batch", BatchFixture(table + ".csv"), "--correction", correction, "--digits", "6"});
            EXPECT_EQ(o.out, ReadWholeFile(BatchFixture(table + "." + correction + ".expected.csv")))
                << table << " " << correction;
            // Rows with refused counts or empty values; loglinear fills every rate's.
            const bool complete = table == "study_rates" && std::string(correction) == "loglinear";
            EXPECT_EQ(o.status, complete ? 0 : 1) << table << " " << correction;
            EXPECT_EQ(o.err.empty(), complete) << o.err;
        }
    }
    // One line says what is incomplete and what would fill it.
    EXPECT_EQ(RunSdtreport({"study", "--batch", BatchFixture("study.csv")}).err,
              "sdtreport: 7 of 9 rows are incomplete (see the error column): 3 have a rate of 0 or 1, which "
              "--correction loglinear or half fills; 1 has values beyond the range of numbers, or undefined; 3 were "
              "refused\n");
    // The file may stand before --batch.
    EXPECT_EQ(RunSdtreport({"study", BatchFixture("study.csv"), "--batch", "--digits", "6"}).out,
              ReadWholeFile(BatchFixture("study.none.expected.csv")));
}

TEST(SdtreportStudy, TableFromStandardInput)
{
    const ProgramRun o = RunSdtreport({"study", "--batch", "--digits", "6"}, {"LC_ALL=C.UTF-8"},
                                      BatchFixture("study.csv"));
    EXPECT_EQ(o.out, ReadWholeFile(BatchFixture("study.none.expected.csv")));
}

// A table as a spreadsheet program in a decimal-comma locale saves it, with
// headers in other case and blanks: read, and written back the same way.
TEST(SdtreportStudy, SpreadsheetTable)
{
    const std::string path = testing::TempDir() + "/study-semicolon.csv";
    {
        std::ofstream table(path, std::ios::binary);
        table << "\xEF\xBB\xBF\"Id\"; H1 ;Signal1;F1;NOISE1;hits2;signal2;fas2;noise2\r\n"
                 "A;0,825;120;0,0625;80;70;100;20;100\r\n";
    }
    const ProgramRun o = RunSdtreport({"study", "--batch", path, "--digits", "4", "--correction", "half"});
    EXPECT_EQ(o.status, 0) << o.err;
    std::istringstream lines(o.out);
    std::string header, row;
    std::getline(lines, header);
    std::getline(lines, row);
    EXPECT_TRUE(header.starts_with("Id;h1;f1;dprime1;")) << header;
    EXPECT_TRUE(row.starts_with("A;0,825;0,0625;2,469;0,2579;")) << row;
    EXPECT_TRUE(row.ends_with(";half;;\r")) << row;

    const ProgramRun missing = RunSdtreport({"study", "--batch", BatchFixture("sessions.csv")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("no column named signal1"), std::string::npos) << missing.err;
}

TEST(SdtreportStudy, ReadableReport)
{
    const ProgramRun o = RunSdtreport({"study", "82", "100", "46", "100", "70", "100", "20", "100", "--digits", "6"});
    EXPECT_EQ(o.out, Fixture("study_report.txt"));
    EXPECT_EQ(o.status, 0);

    // A hit rate of 1 leaves what needs its deviate empty, says why, and is status 1.
    const ProgramRun bound = RunSdtreport({"study", "--digits", "4", "40", "40", "3", "40", "30", "40", "5", "40"});
    EXPECT_EQ(bound.out, Fixture("study_report_hit_rate_1.txt"));
    EXPECT_EQ(bound.status, 1);

    // Four digits unless asked; the level as typed; rates from counts exact.
    const ProgramRun plain = RunSdtreport({"study", "82", "100", "46", "100", "70", "100", "20", "100"});
    EXPECT_NE(plain.out.find("\nd'            1.016      1.366\n"), std::string::npos) << plain.out;
    const ProgramRun level = RunSdtreport(
        {"study", "38", "50", "46", "100", "70", "100", "20", "100", "--level", "0.975", "--digits", "2"});
    EXPECT_TRUE(level.out.starts_with("Correction: none    Confidence level: 0.975\n")) << level.out;
    EXPECT_NE(level.out.find("  97.5% interval  "), std::string::npos) << level.out;
    const ProgramRun exact = RunSdtreport(
        {"study", "38", "50", "46", "100", "70", "100", "20", "100", "--digits", "21"});
    EXPECT_NE(exact.out.find("\nh             0.76 "), std::string::npos) << exact.out;

    // Two sessions at one half have no ln beta test: a note, and status 1.
    const ProgramRun equal = RunSdtreport({"study", "25", "50", "25", "50", "25", "50", "25", "50"});
    EXPECT_TRUE(
        equal.out.ends_with("\nNote: the ln beta test is undefined: the standard error of the difference is 0.\n"))
        << equal.out;
    EXPECT_EQ(equal.status, 1);
}

TEST(SdtreportStudy, RefusedArguments)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"study", "82", "100", "4x", "100", "70", "100", "20", "100"},
         "sdtreport study: the number of false alarms of session 1, \"4x\", is not a count (a whole number from 0, in "
         "digits)\n"},
        {{"study", "82", "100", "46", "100", "70", "100", "20", "0"},
         "sdtreport study: the number of noise trials of session 2 is 0; the rates need at least one trial of "
         "each kind\n"},
        {{"study", "82", "80", "46", "100", "70", "100", "20", "100"},
         "sdtreport study: session 1 has more hits than signal trials\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun o = RunSdtreport(c.args);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, c.message);
        EXPECT_EQ(o.status, 2);
    }
}

}  // namespace
