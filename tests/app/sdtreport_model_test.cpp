// sdtreport model end to end: the fixture study's report and its four
// tables, and the studies it cannot fit said in words.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/run_sdtreport.h"
#include "tests/read_file.h"

namespace {

namespace fs = std::filesystem;

// Runs sdtreport model on fixture studies and on small tables written to the temporary folder,
// then checks the report on standard output, the CSV tables in the --csv folder and the SVG
// picture. Estimates are mostly not pinned to their digits; the tests look for headings, row
// counts, empty fields and wording instead. A command line or table that is refused gives status
// 2, and a model that cannot be fitted or does not converge gives 1. Where a test accepts a status
// up to 1, convergence is not its subject.
std::string Fixture(const std::string& name) { return std::string(RUNS_FIXTURES) + "/group/" + name; }

TEST(SdtreportModel, FixtureStudyGivesItsReportAndTables)
{
    const fs::path folder = fs::path(testing::TempDir()) / "model";
    // Clears what an earlier run left, so that old tables cannot pass for new ones. The folder is
    // not made again here: the program has to make it, for the tables and for the picture inside
    // it.
    fs::remove_all(folder);
    const std::string picture = (folder / "c.svg").string();
    const ProgramRun o = RunSdtreport({"model", Fixture("study.csv"), "--group", "group", "--csv", folder.string(),
                                       "--plot", picture, "--plot-index", "c"});
    EXPECT_EQ(o.status, 0) << o.err;
    // The interaction test has (3 - 1) * (2 - 1) = 2 degrees of freedom, from three conditions and
    // two groups, hence "chi-square(2)".
    for (const char* said :
         {"Probit mixed model of 12 participants' 1400 trials in 3 conditions and 2 groups",
          "random effects by participant: criterion and sensitivity, correlated; Laplace", "  d' low, patient ",
          "  c high, control ", "correlation of c with d'",
          "d' the same condition differences in every group: chi-square(2) = ", "Boundary (singular) fit"}) {
        EXPECT_NE(o.out.find(said), std::string::npos) << said << "\n" << o.out;
    }
    const struct {
        const char* file;
        const char* header;
        // Data rows without the header. The 12 of fixed.csv are 2 parameters times 3 conditions
        // times 2 groups; the 3 of random.csv are the SDs of c and d' and their correlation.
        std::size_t rows;
    } tables[] = {
        {"fixed.csv", "parameter,condition,group,estimate,se,z,p,lo,hi", 12},
        {"random.csv", "grouping,term,sd,correlation_with,correlation", 3},
        {"tests.csv", "test,parameter,chisq,df,p,loglik_full,loglik_reduced,note", 6},
        {"fit.csv", "loglik,aic,bic,trials,participants,items,max_gradient,converged,method", 1},
    };
    for (const auto& t : tables) {
        const std::vector<std::string> lines = Lines(ReadWholeFile((folder / t.file).string()));
        // Has to stop the test when it fails, as lines[0] is read next and size() - 1 would wrap
        // on an empty list.
        ASSERT_FALSE(lines.empty()) << t.file;
        EXPECT_EQ(lines[0], t.header);
        EXPECT_EQ(lines.size() - 1, t.rows) << t.file;
    }
    EXPECT_EQ(Lines(ReadWholeFile((folder / "fixed.csv").string()))[1].substr(0, 20), "dprime,low,patient,0");
    // The empty field after 1400 trials and 12 participants is the items column, left blank when
    // no --item is given.
    EXPECT_NE(ReadWholeFile((folder / "fit.csv").string()).find(",1400,12,,"), std::string::npos);
    const std::string svg = ReadWholeFile(picture);
    // The picture's text is drawn as outlines; its title and description are text.
    for (const char* said : {"<title>c by condition, probit mixed model",
                             "each participant's own estimate, shrunk by the model, joined across conditions"}) {
        EXPECT_NE(svg.find(said), std::string::npos) << said;
    }
}

// A recognition study whose words recur across participants: the items'
// random effects beside the participants', in the report and the tables.
TEST(SdtreportModel, ItemsAreCrossedWithParticipants)
{
    const fs::path folder = fs::path(testing::TempDir()) / "model-items";
    fs::remove_all(folder);
    const std::string path = std::string(RUNS_FIXTURES) + "/model/words.csv";
    const ProgramRun o = RunSdtreport({"model", path, "--item", "word", "--csv", folder.string()});
    EXPECT_LE(o.status, 1) << o.err;
    for (const char* said :
         {"Probit mixed model of 12 participants' 360 trials in 1 condition, of 30 items",
          "random effects by participant and by item, crossed: criterion and sensitivity", "Random effects (item)"}) {
        EXPECT_NE(o.out.find(said), std::string::npos) << said << "\n" << o.out;
    }
    const std::vector<std::string> random = Lines(ReadWholeFile((folder / "random.csv").string()));
    // The header and the three participant rows come first, so the first item row is at index 4
    // and at least five lines are needed.
    ASSERT_GE(random.size(), 5u);
    EXPECT_EQ(random[4].substr(0, 7), "item,c,");
    EXPECT_NE(ReadWholeFile((folder / "fit.csv").string()).find(",360,12,30,"), std::string::npos);
}

TEST(SdtreportModel, WhatCannotBeFittedIsSaid)
{
    const std::string path = testing::TempDir() + "/model-cells.csv";
    // p2 is the only participant of group y and has no row for condition b, so that cell of the
    // design has no trials to estimate from.
    std::ofstream(path) << "pid,team,cond,hits,misses,fas,crs\n"
                           "p1,x,a,20,5,4,21\np1,x,b,22,3,5,20\np2,y,a,18,7,6,19\n";
    const struct {
        // Status 1 is for data that cannot be fitted, 2 for options that are refused. The
        // quadrature of 5 lies within the 1 to 25 allowed, so that case can fail only for being
        // combined with --item.
        std::vector<std::string> args;
        int status;
        std::string said;
    } cases[] = {
        {{"model", path, "--group", "team"}, 1, "no signal or no noise trials in b for the group y"},
        {{"model", path, "--random", "slopes"}, 2, "--random takes correlated, uncorrelated or intercept"},
        {{"model", path, "--quadrature", "40"}, 2, "--quadrature takes a whole number of points from 1 to 25"},
        {{"model", path, "--correction", "loglinear"}, 2, "--correction is an option of"},
        {{"model", path, "--plot", "m.svg", "--plot-index", "lnbeta"}, 2, "model's --plot-index takes dprime or c"},
        {{"model", path, "--item", "cond", "--quadrature", "5"},
         2,
         "--quadrature takes participants as the only random effects, not with --item"},
        {{"group", path, "--item", "cond"}, 2, "--item is an option of 'sdtreport model', not of 'sdtreport group'"},
    };
    for (const auto& c : cases) {
        const ProgramRun o = RunSdtreport(c.args);
        EXPECT_EQ(o.status, c.status) << o.err;
        EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    }
}

// Conditions named with an escape sequence, a right-to-left override and
// accents reach the terminal escaped, and the table's columns stay in line
// as printed; counts of one are said in the singular.
TEST(SdtreportModel, NamesAreShownEscapedAndTheColumnsInLine)
{
    const std::string path = testing::TempDir() + "/model-names.csv";
    std::ofstream log(path);
    log << "participant,group,condition,stimulus,response\n";
    const char* conditions[] = {"\x1b[31mred", "\u202Eabc", "déjà"};
    for (int p = 0; p < 6; ++p) {
        for (int c = 0; c < 3; ++c) {
            for (int t = 0; t < 20; ++t) {
                // Of 20 signal and 20 noise trials in a cell, 11 to 18 are hits and 3 to 6 are
                // false alarms. For p = 5 and c = 2 that is 11 + 7 = 18 and 3 + 7 % 4 = 6. No rate
                // reaches 0 or 1, which would bring separation into a test about names.
                const std::string cell = "p" + std::to_string(p) + ",g," + conditions[c] + ",";
                log << cell << "1," << (t < 11 + p + c ? 1 : 0) << "\n"
                    << cell << "0," << (t < 3 + (p + c) % 4 ? 1 : 0) << "\n";
            }
        }
    }
    // The stream stays in scope during the run, so it must be closed here or buffered rows could
    // be absent from the file.
    log.close();
    const ProgramRun o = RunSdtreport({"model", path, "--group", "group"});
    EXPECT_LE(o.status, 1) << o.err;
    EXPECT_EQ(o.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(o.out.find("\u202E"), std::string::npos);
    EXPECT_NE(o.out.find("in 3 conditions and 1 group\n"), std::string::npos) << o.out;
    const std::vector<std::string> lines = Lines(o.out);
    auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("  Fixed"); });
    ASSERT_NE(line, lines.end()) << o.out;
    // A byte offset, not a screen column. The two differ in rows with "déjà", which takes 6 bytes
    // for 4 columns and so moves the estimate 2 bytes on.
    const std::size_t estimate = line->find("estimate");
    std::size_t rows = 0;
    for (++line; line != lines.end() && !line->empty(); ++line, ++rows) {
        // Each name is ASCII once escaped but "déjà", whose two accented letters take a column each.
        const std::size_t at = estimate + (line->find("déjà") != std::string::npos ? 2 : 0);
        ASSERT_GT(line->size(), at) << *line;
        // A space just before the offset and none at it means the estimate starts exactly under
        // its heading.
        EXPECT_TRUE((*line)[at - 1] == ' ' && (*line)[at] != ' ') << *line;
    }
    // Two parameters times three conditions in one group; it also shows that the loop above did
    // check rows.
    EXPECT_EQ(rows, 6u);
    EXPECT_NE(o.out.find("  d' \\x1B[31mred, g "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("  c \\u202Eabc, g "), std::string::npos) << o.out;

    const std::string one = testing::TempDir() + "/model-one.csv";
    std::ofstream(one) << "participant,stimulus,response\np1,1,1\n";
    EXPECT_NE(RunSdtreport({"model", one}).out.find("Probit mixed model of 1 participant's 1 trial in 1 condition"),
              std::string::npos);
}

// A count table of `participants` in `conditions`, every one's counts given by `counts`.
std::string CountTable(const std::string& name, int participants, int conditions, const char* counts)
{
    const std::string path = testing::TempDir() + "/" + name;
    std::ofstream out(path);
    out << "pid,cond,hits,misses,fas,crs\n";
    for (int p = 0; p < participants; ++p) {
        // The text of counts goes in unchanged, so it must hold four numbers in the header's
        // order: hits, misses, false alarms, correct rejections.
        for (int c = 0; c < conditions; ++c) out << "p" << p << ",k" << c << "," << counts << "\n";
    }
    return path;
}

// Every answer right: each cell's d' runs off without bound, which is no
// fit, and a likelihood-ratio test between such fits is no test.
TEST(SdtreportModel, SeparatedDataAreNoResult)
{
    const fs::path folder = fs::path(testing::TempDir()) / "model-separated";
    fs::remove_all(folder);
    const ProgramRun o = RunSdtreport(
        {"model", CountTable("separated.csv", 6, 2, "25,0,0,25"), "--csv", folder.string()});
    // Failure to converge is reported by the status, yet the report and the tables are still
    // written, as the checks below rely on.
    EXPECT_EQ(o.status, 1) << o.err;
    for (const char* said : {"Not converged: largest gradient", "Separation: a cell's hit or false-alarm rate",
                             "d' equal across conditions: not identified: a fit it compares ran to separation"}) {
        EXPECT_NE(o.out.find(said), std::string::npos) << said << "\n" << o.out;
    }
    EXPECT_EQ(o.out.find("chi-square("), std::string::npos) << o.out;
    const std::vector<std::string> tests = Lines(ReadWholeFile((folder / "tests.csv").string()));
    ASSERT_EQ(tests.size(), 3u);
    EXPECT_EQ(tests[0], "test,parameter,chisq,df,p,loglik_full,loglik_reduced,note");
    // The chi-square field is empty while the degrees of freedom, 2 conditions - 1 = 1, are still
    // given, since they follow from the design and not from the fit.
    EXPECT_EQ(tests[1].substr(0, 20), "condition,dprime,,1,") << tests[1];
    // The quotation mark is part of the match: the note is written as a quoted CSV field.
    EXPECT_NE(tests[1].find(",\"not identified: a fit it compares ran to separation"), std::string::npos) << tests[1];
    EXPECT_NE(ReadWholeFile((folder / "fit.csv").string()).find(",no,laplace"), std::string::npos);
}

// One participant's deviations cannot be told from the fixed effects: no
// SD of them is estimated, nor is the fit a boundary one for that.
TEST(SdtreportModel, OneParticipantsRandomEffectsAreLeftEmpty)
{
    const fs::path folder = fs::path(testing::TempDir()) / "model-one";
    fs::remove_all(folder);
    const ProgramRun o = RunSdtreport({"model", CountTable("one.csv", 1, 2, "18,7,6,19"), "--csv", folder.string()});
    EXPECT_LE(o.status, 1) << o.err;
    EXPECT_NE(o.out.find("Random effects cannot be estimated from one participant"), std::string::npos) << o.out;
    // An SD that is not estimated must not be treated as one estimated at zero, which is what a
    // boundary fit would report.
    EXPECT_EQ(o.out.find("Boundary (singular) fit"), std::string::npos) << o.out;
    const std::vector<std::string> random = Lines(ReadWholeFile((folder / "random.csv").string()));
    ASSERT_EQ(random.size(), 4u);
    // The rows stay in place with blank values, so the table keeps its shape. The last one still
    // names the pair, c with dprime, and leaves only the correlation blank.
    EXPECT_EQ(random[1], "participant,c,,,");
    EXPECT_EQ(random[2], "participant,dprime,,,");
    EXPECT_EQ(random[3], "participant,c,,dprime,");
}

// The parameters' count is known from the design before anything is fitted;
// past the limit the fits' dense matrices are refused, not allocated.
TEST(SdtreportModel, TooManyParametersAreRefusedBeforeFitting)
{
    // 501 conditions give 2 * 501 = 1002 fixed effects; two SDs and one correlation bring the
    // total to 1005.
    const ProgramRun o = RunSdtreport({"model", CountTable("wide.csv", 1, 501, "18,7,6,19")});
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("has 1005 parameters, more than the 1000 that can be fitted"), std::string::npos) << o.err;
}

// --missing skip leaves out a trial without an item as it does one without a response.
TEST(SdtreportModel, MissingSkipLeavesOutATrialWithoutAnItem)
{
    const std::string path = testing::TempDir() + "/model-no-item.csv";
    {
        // The inner block closes the stream before the program is run on the file.
        std::ofstream out(path);
        out << "subject,word,stimulus,response\n";
        for (int p = 0; p < 4; ++p) {
            for (int w = 0; w < 6; ++w) {
                out << "s" << p << ",w" << w << "," << (w % 2 ? "old" : "new") << "," << ((p + w) % 3 ? "yes" : "no")
                    << "\n";
            }
        }
        // Complete but for its word. The rows above make 4 * 6 = 24 trials, so a count of 25 would
        // show that this one was kept.
        out << "s0,,old,yes\n";
    }
    const ProgramRun skipped = RunSdtreport({"model", path, "--item", "word", "--missing", "skip"});
    EXPECT_LE(skipped.status, 1) << skipped.err;
    EXPECT_NE(skipped.out.find("4 participants' 24 trials in 1 condition, of 6 items"), std::string::npos)
        << skipped.out << skipped.err;
    // Without --missing skip the same row makes the program refuse the table, with nothing on
    // standard output.
    const ProgramRun refused = RunSdtreport({"model", path, "--item", "word"});
    EXPECT_EQ(refused.status, 2) << refused.err;
    EXPECT_TRUE(refused.out.empty()) << refused.out;
}

}  // namespace
