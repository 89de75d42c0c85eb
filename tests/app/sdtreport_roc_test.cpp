// sdtreport roc end to end: the fixture study's report and its four
// tables, and the command lines it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/run_sdtreport.h"
#include "tests/read_file.h"

namespace {

namespace fs = std::filesystem;

// Runs sdtreport roc on confidence ratings and checks its report, its CSV tables and its exit
// status. Ratings reach the program in three ways: a rating column, a confidence column beside
// yes/no answers, or a count table with a column per level. Several tests feed the same data in
// two ways and compare the resulting files. Output folders are named per test, so one test's
// tables do not stand in for another's. Numbers expected here depend on the fixture study and on
// the small tables written in each test.
const std::string kStudy = std::string(RUNS_FIXTURES) + "/ratings/recognition.csv";
// The study's column names are not left for the program to find, so each of the four roles is
// given its column. The tests append this list to their own arguments.
const std::vector<std::string> kRoles = {"--participant", "subject", "--stimulus", "status",
                                         "--condition",   "depth",   "--rating",   "confidence"};

TEST(SdtreportRoc, FixtureStudyGivesItsReportAndTables)
{
    const fs::path folder = fs::path(testing::TempDir()) / "roc";
    // Tables left by an earlier run could satisfy the checks below, so the folder has to go first.
    fs::remove_all(folder);
    // The picture goes into the folder that --csv names, which was just removed. The program must
    // therefore create that folder before it draws.
    const std::string picture = (folder / "roc.svg").string();
    std::vector<std::string> args = {"roc", kStudy, "--group", "group", "--csv", folder.string(), "--plot", picture};
    args.insert(args.end(), kRoles.begin(), kRoles.end());
    const ProgramRun o = RunSdtreport(args);
    // Status 0 although p6 and p7 have cells without estimates: a fit that has no finite answer is
    // reported as a result, not counted as an incomplete cell.
    EXPECT_EQ(o.status, 0) << o.err;
    for (const char* said :
         {"Confidence ratings of 8 participants in 2 conditions, on a scale of 6 levels from \"1\" (surest noise) "
          "to \"6\" (surest signal)",
          "  Participant  Condition  Group  AUC", "  p6           deep       young  1 ", "Preferred by AIC: ",
          "Every model's fit has no finite estimates (the ratings separate signal from noise trials; the log "
          "likelihood shown is the supremum) in 1 cell (p6 deep).",
          "Every model's fit is empty (every trial at one level) in 1 cell (p7 deep).",
          "Meta-d' has no value (the yes/no hit or false-alarm rate is 0 or 1) in 2 cells (p6 deep, p7 deep).",
          "The AUC is 0.5 without an SE (every trial at one level) in 1 cell (p7 deep).",
          "The levels are the numbers some trial gave, in ascending order: 1, 2, 3, 4, 5, 6 (--rating-order gives the "
          "whole scale, levels no trial used included)."}) {
        EXPECT_NE(o.out.find(said), std::string::npos) << said << "\n" << o.out;
    }
    // Rows follow from the design: 8 participants in 2 conditions make 16 cells. Six levels have 5
    // criteria between them, so points.csv has 16 * 5 = 80 rows, and three models per cell give
    // fits.csv 16 * 3 = 48. The criteria columns c1 to c5 also depend on the six levels.
    const struct {
        const char* file;
        const char* header;
        std::size_t rows;
    } tables[] = {
        {"points.csv", "participant,condition,group,criterion,hit_rate,fa_rate,z_hit,z_fa", 16 * 5},
        {"roc.csv", "participant,condition,group,auc,se_auc,auc_lo,auc_hi,zroc_slope,zroc_intercept,zroc_points", 16},
        {"fits.csv",
         "participant,condition,group,model,loglik,g2,df,p,aic,bic,dprime,se_dprime,mu,se_mu,sigma,se_sigma,ro,se_ro,"
         "c1,se_c1,c2,se_c2,c3,se_c3,c4,se_c4,c5,se_c5,da,az,slope,state",
         16 * 3},
        {"metad.csv", "participant,condition,group,dprime,c,meta_dprime,se_meta_dprime,mratio,mdiff,loglik,state", 16},
    };
    for (const auto& t : tables) {
        const std::vector<std::string> lines = Lines(ReadWholeFile((folder / t.file).string()));
        // The lines are indexed next, so an empty file has to stop the test here.
        ASSERT_FALSE(lines.empty()) << t.file;
        EXPECT_EQ(lines[0], t.header);
        EXPECT_EQ(lines.size() - 1, t.rows) << t.file;
    }
    const std::string fits = ReadWholeFile((folder / "fits.csv").string());
    // With every trial at one level the model gives each trial probability 1, so the log
    // likelihood and G2 are 0. The fields after them, from df to bic, are empty and not 0.
    EXPECT_NE(fits.find("p7,deep,older,evsd,0,0,,,,,"), std::string::npos);
    // The state is the last column, so the line end ties the match to it.
    EXPECT_NE(fits.find(",top_by_recollection\r\n"), std::string::npos);
    const std::string roc = ReadWholeFile((folder / "roc.csv").string());
    EXPECT_NE(roc.find("\r\np0,shallow,young,0.7478125,"), std::string::npos);
    EXPECT_NE(roc.find(",5\r\np0,deep,young,"), std::string::npos);  // the zROC line's points
    // The AUC is 0.5 when signal and noise trials share one level. The six columns after it, from
    // the SE to the number of zROC points, stay empty.
    EXPECT_NE(roc.find("\r\np7,deep,older,0.5,,,,,,\r\n"), std::string::npos);
    // The picture's text is drawn as outlines; its title and description are text.
    const std::string svg = ReadWholeFile(picture);
    for (const char* said : {"<title>ROC by condition, confidence ratings</title>",
                             "2 conditions (shallow, deep); top row: hit rate against false-alarm rate"}) {
        EXPECT_NE(svg.find(said), std::string::npos) << said;
    }
}

// The fitted values go to the group analysis as d' does in `group`.
TEST(SdtreportRoc, IndicesGoToTheGroupAnalysis)
{
    const fs::path folder = fs::path(testing::TempDir()) / "roc-group";
    fs::remove_all(folder);
    std::vector<std::string> args = {"roc",     kStudy,       "--group", "group",
                                     "--index", "auc,mratio", "--csv",   folder.string()};
    args.insert(args.end(), kRoles.begin(), kRoles.end());
    // Asks for one index that every cell of the study has and one that some lack. p6 and p7 have
    // an AUC in the deep condition but no meta-d', hence no M-ratio, which leaves 8 - 2 = 6
    // participants for the analysis that needs every condition.
    const ProgramRun o = RunSdtreport(args);
    EXPECT_EQ(o.status, 0) << o.err;
    for (const char* said : {"\nAUC (trapezoids)\n  Summary ", "\nM-ratio\n  Summary ",
                             "Groups by conditions (split-plot ANOVA, type 3 sums of squares): 6 with a group and "
                             "every condition; left out: p6, p7"}) {
        EXPECT_NE(o.out.find(said), std::string::npos) << said << "\n" << o.out;
    }
    const std::vector<std::string> summary = Lines(ReadWholeFile((folder / "summary.csv").string()));
    // Guards summary[1], the first row under the header.
    ASSERT_GE(summary.size(), 2u);
    // Twelve characters are exactly "auc,shallow,": indices come in the order asked for, and the
    // numbers after them are not fixed here.
    EXPECT_EQ(summary[1].substr(0, 12), "auc,shallow,");
    EXPECT_NE(ReadWholeFile((folder / "tests.csv").string()).find("\nmratio,mixed_anova,"), std::string::npos);
}

// A count table: a row per participant and condition, a column per level
// of each kind of trial; the same cell read from trials gives the same fits.
TEST(SdtreportRoc, CountTablesGiveTheTrialLogsResults)
{
    const std::string counts = testing::TempDir() + "/roc-counts.csv";
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // the program opens the file. The row for 2 has an x where a count belongs.
    std::ofstream(counts) << "pid,s1,s2,s3,n1,n2,n3\n"
                             "1,1,2,5,4,3,1\n"
                             "2,x,2,5,4,3,1\n";
    std::string trials = "pid,stim,r\n";
    // The counts of participant 1's row, written out as one line per trial: 1 + 2 + 5 = 8 signal
    // and 4 + 3 + 1 = 8 noise trials. If one place changes, the other has to follow.
    const int signal[] = {1, 2, 5}, noise[] = {4, 3, 1};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < signal[k]; ++i) trials += "1,1," + std::to_string(k + 1) + "\n";
        for (int i = 0; i < noise[k]; ++i) trials += "1,0," + std::to_string(k + 1) + "\n";
    }
    const std::string log = testing::TempDir() + "/roc-log.csv";
    std::ofstream(log) << trials;
    const fs::path a = fs::path(testing::TempDir()) / "roc-from-counts",
                   b = fs::path(testing::TempDir()) / "roc-from-log";
    const ProgramRun fromCounts = RunSdtreport(
        {"roc", counts, "--signal-counts", "s1,s2,s3", "--noise-counts", "n1,n2,n3", "--csv", a.string()});
    // Only the rating column is named; the program finds pid and stim by their names.
    const ProgramRun fromLog = RunSdtreport({"roc", log, "--rating", "r", "--csv", b.string()});
    // A bad count costs its own cell, not the run: the other participant is still computed, and
    // the status tells that something was left out.
    EXPECT_EQ(fromCounts.status, 1) << "a refused cell";
    EXPECT_EQ(fromCounts.err,
              "sdtreport: 1 of 2 cells is incomplete (see the report): 1 was refused, or failed in a "
              "calculation\n");
    EXPECT_EQ(fromLog.status, 0) << fromLog.err;
    EXPECT_EQ(Lines(ReadWholeFile((a / "fits.csv").string()))[1], Lines(ReadWholeFile((b / "fits.csv").string()))[1]);
    EXPECT_NE(fromCounts.out.find("Refused: 1 cell (2 (line 3, column \"s1\": "), std::string::npos) << fromCounts.out;

    const ProgramRun missing = RunSdtreport(
        {"roc", counts, "--signal-counts", "s1,s2,s9", "--noise-counts", "n1,n2,n3"});
    // A column that does not exist concerns the whole table, so the command is refused with 2,
    // unlike the bad count above.
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("line 1: no column named \"s9\" for --signal-counts or --noise-counts"),
              std::string::npos)
        << missing.err;
    EXPECT_NE(fromLog.out.find("Confidence ratings of 1 participant in 1 condition, on a scale of 3 levels from"),
              std::string::npos)
        << fromLog.out;

    // Each level's counts have columns of their own.
    const struct {
        const char* signal;
        const char* noise;
        std::string error;
    } twice[] = {
        {"s1,s1,s3", "n1,n2,n3",
         "line 1: column \"s1\" is named for two rating levels' counts (--signal-counts, --noise-counts); each "
         "level's counts are a column of their own"},
        {"s1,s2,s3", "n1,n2,S1", "line 1: column \"s1\" is named for two rating levels' counts"},
        {"PID,s2,s3", "n1,n2,n3",
         "line 1: column \"pid\" is named for both the participant (--participant) and a rating level's counts "
         "(--signal-counts, --noise-counts); each is a column of its own"},
    };
    for (const auto& t : twice) {
        const ProgramRun o = RunSdtreport({"roc", counts, "--signal-counts", t.signal, "--noise-counts", t.noise});
        EXPECT_EQ(o.status, 2) << t.signal;
        EXPECT_NE(o.err.find(t.error), std::string::npos) << o.err;
    }
}

// Each cell that is not a count, too large to count, or without noise
// trials is the cell's own problem: said, counted in the exit status, and
// the other cells computed.
TEST(SdtreportRoc, CellsRefusedOrEmptyAreSaidAndCounted)
{
    const std::string counts = testing::TempDir() + "/roc-refused.csv";
    // A count must be written in plain digits, so a sign, a fraction, an exponent and a
    // hexadecimal form are each refused. The two large values test two limits: 9223372036854775808
    // is 2^63, which a signed 64-bit integer cannot hold, and 4611686018427387905 is 2^62 + 1,
    // which it can hold but which is over the limit set for a count.
    std::ofstream(counts) << "pid,s1,s2,s3,n1,n2,n3\n"
                             "ok,1,2,5,4,3,1\n"
                             "minus,-5,2,5,4,3,1\n"
                             "fraction,5.5,2,5,4,3,1\n"
                             "exponent,1e3,2,5,4,3,1\n"
                             "plus,+5,2,5,4,3,1\n"
                             "hex,0x10,2,5,4,3,1\n"
                             "huge,9223372036854775808,2,5,4,3,1\n"
                             "huge2,1,2,5,4611686018427387905,3,1\n"
                             "nonoise,1,2,5,0,0,0\n";
    const ProgramRun o = RunSdtreport({"roc", counts, "--signal-counts", "s1,s2,s3", "--noise-counts", "n1,n2,n3"});
    EXPECT_EQ(o.status, 1) << o.err;
    // Of nine rows, ok is computed, nonoise lacks noise trials and the other seven are refused, so
    // 1 + 7 = 8 are incomplete. The two reasons are counted apart.
    EXPECT_EQ(o.err,
              "sdtreport: 8 of 9 cells are incomplete (see the report): 1 has no signal or no noise trials; 7 "
              "were refused, or failed in a calculation\n");
    EXPECT_NE(o.out.find("huge (line 8, column \"s1\": "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("larger than 2^62"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Nothing computed without both signal and noise trials, in 1 cell (nonoise)."),
              std::string::npos)
        << o.out;
}

// The order given is the scale, as a count table's columns are: a level no
// trial used stays, and with it the middle that splits "no" from "yes".
TEST(SdtreportRoc, AnOrderedScaleKeepsTheLevelsNoTrialUsed)
{
    // Each kind has 13 trials and none at levels 5 and 6. The same numbers stand in the count
    // table below and must stay equal to these.
    const int noise[] = {6, 4, 2, 1, 0, 0}, signal[] = {1, 2, 4, 6, 0, 0};
    std::string trials = "pid,stim,r\n";
    for (int k = 0; k < 6; ++k) {
        for (int i = 0; i < noise[k]; ++i) trials += "1,0," + std::to_string(k + 1) + "\n";
        for (int i = 0; i < signal[k]; ++i) trials += "1,1," + std::to_string(k + 1) + "\n";
    }
    const std::string log = testing::TempDir() + "/roc-unused-levels.csv";
    std::ofstream(log) << trials;
    const std::string counts = testing::TempDir() + "/roc-unused-counts.csv";
    std::ofstream(counts) << "pid,s1,s2,s3,s4,s5,s6,n1,n2,n3,n4,n5,n6\n1,1,2,4,6,0,0,6,4,2,1,0,0\n";
    const fs::path ordered = fs::path(testing::TempDir()) / "roc-ordered",
                   table = fs::path(testing::TempDir()) / "roc-table", seen = fs::path(testing::TempDir()) / "roc-seen";
    // Three readings of one data set: a gets the scale from --rating-order, b from the table's
    // columns, and c takes just the levels it sees. a and b must agree; c has four levels and so
    // another middle.
    const ProgramRun a = RunSdtreport(
        {"roc", log, "--rating", "r", "--rating-order", "1,2,3,4,5,6", "--csv", ordered.string()});
    const ProgramRun b = RunSdtreport({"roc", counts, "--signal-counts", "s1,s2,s3,s4,s5,s6", "--noise-counts",
                                       "n1,n2,n3,n4,n5,n6", "--csv", table.string()});
    const ProgramRun c = RunSdtreport({"roc", log, "--rating", "r", "--csv", seen.string()});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    ASSERT_EQ(c.status, 0) << c.err;
    for (const char* file : {"points.csv", "roc.csv", "fits.csv", "metad.csv"}) {
        // Whole files are compared, so an unused level must give the same rows and the same empty
        // fields in both.
        EXPECT_EQ(ReadWholeFile((ordered / file).string()), ReadWholeFile((table / file).string())) << file;
    }
    const std::vector<std::string> metaOrdered = Lines(ReadWholeFile((ordered / "metad.csv").string())),
                                   metaSeen = Lines(ReadWholeFile((seen / "metad.csv").string()));
    ASSERT_EQ(metaOrdered.size(), 2u);
    ASSERT_EQ(metaSeen.size(), 2u);
    // d' 1.330, c 0.761, meta-d' 1.444; on the four levels seen the split moved: d' 1.473, c 0.
    EXPECT_EQ(metaOrdered[1].substr(0, 52), "1,,,1.32951825698321,0.761317743781243,1.44391610700") << metaOrdered[1];
    // With four levels "yes" is 3 and 4: hits 10/13, false alarms 3/13. The two rates mirror each
    // other around one half, so c is exactly 0.
    EXPECT_EQ(metaSeen[1].substr(0, 40), "1,,,1.47263183475226,0,1.12514554299044,") << metaSeen[1];
    // The note about levels taken from the data belongs to runs without --rating-order, so it is
    // absent for a and present for c.
    EXPECT_EQ(a.out.find("The levels are the numbers"), std::string::npos) << a.out;
    EXPECT_NE(c.out.find("The levels are the numbers some trial gave, in ascending order: 1, 2, 3, 4 ("),
              std::string::npos)
        << c.out;
    // Levels 5 and 6 unused: meta-d' is fitted on the levels used, its SE conditional on that.
    const std::string conditional = "The SE of meta-d' holds d' and c at their yes/no values, and in 1 cell (1) the";
    EXPECT_NE(a.out.find(conditional), std::string::npos) << a.out;

    // Padded, every level is used: the yes/no table and the fit are the padded counts'.
    const fs::path padded = fs::path(testing::TempDir()) / "roc-padded";
    // Padding adds 1 / 6 for six levels, so each kind of trial grows by one in all. Hits become (6
    // + 3/6) / 14 and false alarms (1 + 3/6) / 14.
    const ProgramRun p = RunSdtreport(
        {"roc", log, "--rating", "r", "--rating-order", "1,2,3,4,5,6", "--padding", "--csv", padded.string()});
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_NE(p.out.find("Meta-d' was fitted with 1/6 added to every count (padding, as Maniscalco and Lau's code "
                         "offers); its d' and c are those of the padded counts."),
              std::string::npos)
        << p.out;
    // With no count left at 0, the note about unused levels has no cell to name.
    EXPECT_EQ(p.out.find(conditional), std::string::npos) << p.out;
    EXPECT_EQ(a.out.find("padding"), std::string::npos);
    const std::vector<std::string> metaPadded = Lines(ReadWholeFile((padded / "metad.csv").string()));
    ASSERT_EQ(metaPadded.size(), 2u);
    // Twenty characters hold the participant, two empty fields and d', so it is d' that must have
    // changed.
    EXPECT_NE(metaPadded[1].substr(0, 20), metaOrdered[1].substr(0, 20));
    // Padding belongs to meta-d' alone; the rating models are still fitted to the counts as given.
    EXPECT_EQ(ReadWholeFile((padded / "fits.csv").string()), ReadWholeFile((ordered / "fits.csv").string()));
}

// Answer and confidence join into one scale that runs from the surest "no" to the surest "yes".
// Two answers with two degrees of confidence give four levels: no 2, no 1, yes 1, yes 2.
// Confidence thus counts downwards on the "no" side.
TEST(SdtreportRoc, ConfidenceBesideYesNo)
{
    const std::string path = testing::TempDir() + "/roc-confidence.csv";
    std::ofstream(path) << "pid,stim,resp,conf\n"
                           "1,0,no,2\n1,0,no,1\n1,0,yes,1\n1,0,no,2\n1,1,yes,2\n1,1,yes,1\n1,1,no,1\n1,1,yes,2\n";
    const ProgramRun o = RunSdtreport({"roc", path, "--confidence", "conf"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("on a scale of 4 levels from \"no 2\" (surest noise) to \"yes 2\" (surest signal)"),
              std::string::npos)
        << o.out;
}

// Names the levels 0 to 101, which are 102, one over the limit. A scale from 0 to 100 has 101
// levels and just fits.
std::string LongOrder()
{
    std::string order = "0";
    for (int i = 1; i <= 101; ++i) order += "," + std::to_string(i);
    return order;
}

TEST(SdtreportRoc, RefusedCommandLines)
{
    // Command lines wrong in themselves: no ratings or two sources of them, lists of unequal
    // length, a level named twice, and options or values that belong to another command. The study
    // file exists, so a refusal cannot be put down to a table that was not found.
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"roc", kStudy}, "roc needs the ratings: --rating COL, --confidence COL beside the yes/no --response, or"},
        {{"roc", kStudy, "--rating", "confidence", "--confidence", "confidence"},
         "three ways to give the ratings: give one"},
        {{"roc", kStudy, "--rating", "confidence", "--layout", "counts"}, "roc takes no --layout"},
        {{"roc", kStudy, "--signal-counts", "a,b", "--noise-counts", "c"},
         "--signal-counts and --noise-counts name a column for each level, as many of each; 2 and 1 were given"},
        {{"roc", kStudy, "--signal-counts", "a,b", "--noise-counts", "c,d", "--rating", "r"},
         "three ways to give the ratings: give one"},
        {{"roc", kStudy, "--rating", "confidence", "--rating-order", "a,b,a"}, "--rating-order names \"a\" twice"},
        {{"roc", kStudy, "--rating", "confidence", "--missing", "no"}, "roc's --missing takes skip"},
        {{"roc", kStudy, "--rating", "confidence", "--rating-order", LongOrder()},
         "--rating-order names 102 levels; a rating scale has at most 101"},
        {{"roc", kStudy, "--rating", "confidence", "--correction", "loglinear"}, "--correction is an option of"},
        {{"cells", kStudy, "--rating", "confidence"}, "--rating is an option of 'sdtreport roc'"},
        {{"roc", kStudy, "--rating", "confidence", "--index", "auc,lnbeta"},
         "roc's --index takes auc, zroc_slope, dprime, mu, sigma, da, az, slope, ro, familiarity, meta_dprime, "
         "mratio, mdiff; not \"lnbeta\""},
    };
    for (const auto& c : cases) {
        const ProgramRun o = RunSdtreport(c.args);
        EXPECT_EQ(o.status, 2) << o.err;
        // The text may stand anywhere in the message, so the cases give the part that tells one
        // refusal from another.
        EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    }
}

}  // namespace
