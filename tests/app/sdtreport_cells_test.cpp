// sdtreport cells on tables as researchers have them, end to end through the
// built program: each gives its expected cells byte for byte, and its counts
// are those the fixture generator counted on its own.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/run_sdtreport.h"
#include "tests/read_file.h"

namespace {

// Hands command lines to RunSdtreport and checks the standard output, standard error and exit
// status that come back. Output is held against two fixture files: the expected table as a whole,
// and a file of counts alone, which CountColumns makes comparable by cutting and normalising the
// output. Status 0 goes with a complete table, 1 with one that has cells left to correct, and 2
// with a refused option or choice of column.
std::string CellsFixture(const std::string& name) { return std::string(RUNS_FIXTURES) + "/cells/" + name; }

// The first six fields of every line: participant, condition and the counts,
// ','-separated whatever the table's delimiter.
std::string CountColumns(const std::string& csv, char delimiter)
{
    std::istringstream lines(csv);
    std::string line, out;
    while (std::getline(lines, line)) {
        // getline leaves the CR of a CRLF ending in place; without this a line cut short of six
        // delimiters would keep it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t at = 0;
        // Steps to the sixth delimiter, which ends the sixth field. In "p1,,1,0,0,1,0.5" the steps
        // land on 2, 3, 5, 7, 9 and 11, which leaves "p1,,1,0,0,1" with its empty condition. A
        // line with fewer delimiters is kept whole; the loop must stop at npos, as npos + 1 wraps
        // to 0 and would search from the start again.
        for (int field = 0; field < 6 && at != std::string::npos; ++field) at = line.find(delimiter, at + 1);
        std::string counts = line.substr(0, at);
        // Lets the semicolon table be compared with the same trials.counts.csv as the comma table.
        for (char& c : counts) c = c == delimiter ? ',' : c;
        out += counts + "\n";
    }
    return out;
}

TEST(SdtreportCells, FixturesGiveTheirCells)
{
    struct Case {
        std::vector<std::string> options;
        std::string table, expected, counts;
        char delimiter;
        bool complete;  // a correction fills every rate; else some cell has a rate of 0 or 1
    } const cases[] = {
        {{"--where", "Block!=practice"}, "trials.csv", "trials.expected.csv", "trials.counts.csv", ',', false},
        {{"--where", "Block!=practice"},
         "trials_semicolon.csv",
         "trials_semicolon.expected.csv",
         "trials.counts.csv",
         ';',
         false},
        {{"--where", "Block!=practice", "--correct", "ACC", "--correction", "loglinear"},
         "trials.csv",
         "trials_accuracy_loglinear.expected.csv",
         "trials.counts.csv",
         ',',
         true},
        {{}, "accuracy.csv", "accuracy.expected.csv", "accuracy.counts.csv", ',', false},
        {{"--correction", "half"}, "counts_long.csv", "counts_long.expected.csv", "counts_long.counts.csv", ',', true},
        {{}, "counts_trials.csv", "counts_trials.expected.csv", "counts_trials.counts.csv", ',', false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"cells", CellsFixture(c.table), "--digits", "6"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramRun o = RunSdtreport(args);
        EXPECT_EQ(o.out, ReadWholeFile(CellsFixture(c.expected))) << c.expected;
        EXPECT_EQ(CountColumns(o.out, c.delimiter), ReadWholeFile(CellsFixture(c.counts))) << c.expected;
        // Status 1 does not mean no output: the whole table has been compared above by then.
        EXPECT_EQ(o.status, c.complete ? 0 : 1) << c.expected;
        // Compares two truth values, so the hint must appear when rates are left at 0 or 1 and
        // must be absent when a correction has filled them.
        EXPECT_EQ(o.err.find("which --correction loglinear or half fills") != std::string::npos, !c.complete) << o.err;
    }
}

TEST(SdtreportCells, FromStandardInputAndItsHelp)
{
    // No FILE is named, so the table comes from the third argument, the file given as standard
    // input.
    const ProgramRun piped = RunSdtreport({"cells", "--digits", "6"}, {"LC_ALL=C.UTF-8"}, CellsFixture("accuracy.csv"));
    EXPECT_EQ(piped.out, ReadWholeFile(CellsFixture("accuracy.expected.csv")));
    const ProgramRun help = RunSdtreport({"cells", "--help"});
    EXPECT_TRUE(help.out.starts_with("Usage: sdtreport cells [FILE]")) << help.out;
    // Value lists that would count trials silently wrong are refused.
    const struct {
        // In the last case "Both" and "both" clash, so values are matched without regard to letter
        // case.
        std::vector<std::string> options;
        const char* error;
    } refused[] = {
        {{"--yes", "j"}, "--no is needed beside --yes: together they replace the usual values"},
        {{"--yes", "j,", "--no", "n"}, "--yes has an empty value: a comma too many?"},
        {{"--signal", "s", "--noise", ",n"}, "--noise has an empty value: a comma too many?"},
        {{"--yes", "j,Both", "--no", "n,both"}, "\"both\" is given to both --yes and --no"},
    };
    for (const auto& c : refused) {
        std::vector<std::string> args = {"cells", CellsFixture("accuracy.csv")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramRun o = RunSdtreport(args);
        EXPECT_EQ(o.err, "sdtreport: " + std::string(c.error) + "\nTry 'sdtreport cells --help'.\n");
        EXPECT_EQ(o.status, 2);
    }
}

// Reaction times bound the trials kept; a trial with no time to compare is
// left out and counted, not taken for a number.
TEST(SdtreportCells, WhereComparesNumbers)
{
    const std::string log = testing::TempDir() + "/rt-log.csv";
    // The temporary stream closes at the end of this statement, so the rows are in the file before
    // the program reads it.
    std::ofstream(log) << "participant,stimulus,response,rt\n"
                          "p1,1,1,150\np1,1,1,450\np1,0,0,NA\np1,0,1,3200\np1,0,0,900\n"
                          "p2,1,0,\np2,1,1,800\np2,0,0,500\np2,0,1,2999.5\n";
    // Both bounds must hold, and "RT" finds the column "rt". Of p1's rows 450 (a hit) and 900 (a
    // correct rejection) stay; of p2's, 800, 500 and 2999.5 (a hit, a correct rejection and a
    // false alarm).
    const ProgramRun kept = RunSdtreport({"cells", log, "--where", "rt>=200", "--where", "RT < 3000"});
    EXPECT_EQ(CountColumns(kept.out, ','), "participant,condition,hits,misses,fas,crs\np1,,1,0,0,1\np2,,1,0,1,1\n");
    EXPECT_NE(kept.err.find("sdtreport: 2 rows left out by --where, as column \"rt\" held no number to compare (first "
                            "on line 4: \"NA\")\n"),
              std::string::npos)
        << kept.err;

    const struct {
        const char* where;
        const char* error;
    } refused[] = {
        {"rt<fast",
         "--where \"rt<fast\" compares numbers, and what follows the comparison is not one (a number with a "
         "decimal point, such as 250 or 0.5)"},
        {"rt", "--where takes COLUMN=VALUE, COLUMN!=VALUE or COLUMN<NUMBER (and <=, >, >=), not \"rt\""},
        {"<=3", "--where takes COLUMN=VALUE, COLUMN!=VALUE or COLUMN<NUMBER (and <=, >, >=), not \"<=3\""},
        {"RT>1e400",
         "--where \"RT>1e400\" compares with a number out of range: a number compared is at most about 1.8e308 in "
         "size"},
    };
    for (const auto& c : refused) {
        const ProgramRun o = RunSdtreport({"cells", log, "--where", c.where});
        EXPECT_EQ(o.err, "sdtreport: " + std::string(c.error) + "\nTry 'sdtreport cells --help'.\n");
        EXPECT_EQ(o.status, 2);
    }
}

// A column holds one role's values: named for two, it is refused, the one
// named for the group and the participants in words of their own.
TEST(SdtreportCells, AColumnIsNamedForOneRole)
{
    const std::string table = CellsFixture("counts_long.csv");
    const struct {
        // Messages use the header's spelling, "Hits", even where the options say "HITS" and
        // "hits", and name the hits first though --crs was given first.
        std::vector<std::string> options;
        std::string error;
    } cases[] = {
        {{"--hits", "Hits", "--fas", "Hits"},
         "column \"Hits\" is named for both the hits (--hits) and the false alarms (--fas); each is a column of its "
         "own"},
        {{"--crs", "HITS", "--hits", "hits"},
         "column \"Hits\" is named for both the hits (--hits) and the correct rejections (--crs)"},
        {{"--participant", "Participant", "--group", "participant"}, "--group names \"Participant\", the column of"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"cells", table};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramRun o = RunSdtreport(args);
        EXPECT_EQ(o.status, 2) << o.err;
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find("line 1: " + c.error), std::string::npos) << o.err;
    }
}

}  // namespace
