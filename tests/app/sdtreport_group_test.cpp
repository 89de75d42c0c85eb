// sdtreport group end to end: a fixture study's readable report and its
// three tables, byte for byte; degenerate studies said in words.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/run_sdtreport.h"
#include "tests/read_file.h"

namespace {

namespace fs = std::filesystem;

std::string GroupFixture(const std::string& name) { return std::string(RUNS_FIXTURES) + "/group/" + name; }

std::string Write(const std::string& name, const std::string& text)
{
    const std::string path = testing::TempDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Twelve participants in two groups and three conditions, one without a
// condition, one with a false-alarm rate of 0.
TEST(SdtreportGroup, FixtureStudyGivesItsReportAndTables)
{
    for (const std::string correction : {"none", "loglinear"}) {
        const fs::path folder = fs::path(testing::TempDir()) / ("group-" + correction);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const ProgramRun o = RunSdtreport({"group", GroupFixture("study.csv"), "--group", "group", "--correction",
                                           correction, "--csv", folder.string()});
        EXPECT_EQ(o.out, ReadWholeFile(GroupFixture(correction + "/report.txt"))) << correction;
        for (const char* table : {"cells.csv", "summary.csv", "tests.csv"}) {
            EXPECT_EQ(ReadWholeFile((folder / table).string()), ReadWholeFile(GroupFixture(correction + "/" + table)))
                << correction << " " << table;
        }
        // Without a correction three cells have a rate of 0 or 1.
        EXPECT_EQ(o.status, correction == "none" ? 1 : 0);
    }
}

// A table that cannot be written is said, with status 3, and the three are
// replaced together or not at all: no new cells.csv beside an old tests.csv.
// An order of levels rules the report: its lists, and the sign of every
// difference, a - b in that order; a level left out or unknown is refused.
TEST(SdtreportGroup, LevelsOrderEveryDifference)
{
    const std::vector<std::string> base = {"group", GroupFixture("study.csv"), "--group", "group"};
    const ProgramRun first = RunSdtreport(base);
    std::vector<std::string> args = base;
    for (const char* levels : {"condition=high,mid,low", "group=control,patient"}) {
        args.insert(args.end(), {"--levels", levels});
    }
    const ProgramRun ordered = RunSdtreport(args);
    EXPECT_EQ(ordered.status, first.status);
    EXPECT_TRUE(
        ordered.out.starts_with("Group analysis of 12 participants in 3 conditions (high, mid, low), groups "
                                "control: 6, patient: 6\n"))
        << ordered.out;
    const struct {
        const char* before;
        const char* after;
    } flipped[] = {
        {"low - high: t(8) = -9.811", "high - low: t(8) = 9.811"},
        {"difference -1.107 (95% interval -1.367 to -0.8465)", "difference 1.107 (95% interval 0.8465 to 1.367)"},
        {"Between groups (patient - control)", "Between groups (control - patient)"},
        {"low: Welch t(7.49) = -1.422", "low: Welch t(7.49) = 1.422"},
    };
    for (const auto& f : flipped) {
        EXPECT_NE(first.out.find(f.before), std::string::npos) << f.before;
        EXPECT_NE(ordered.out.find(f.after), std::string::npos) << f.after;
    }

    const struct {
        const char* levels;
        int status;
        std::string error;
    } refused[] = {
        {"condition=high,mid", 2,
         "line 1: --levels condition leaves out \"low\", a condition of the table: name every level once"},
        {"condition=high,mid,low,none", 2,
         "line 1: --levels condition names \"none\", which is not a condition of the table"},
        {"group=control", 2,
         "line 1: --levels group leaves out \"patient\", a group of the table: name every level once"},
        {"condition=low,low", 2, "--levels condition names \"low\" twice"},
        {"condition=low,,mid", 2, "--levels condition has an empty level: a comma too many?"},
        {"block=1,2", 2, "--levels takes condition=LEVEL,LEVEL,... or group=LEVEL,LEVEL,..., not \"block=1,2\""},
    };
    for (const auto& c : refused) {
        std::vector<std::string> bad = base;
        bad.insert(bad.end(), {"--levels", c.levels});
        const ProgramRun o = RunSdtreport(bad);
        EXPECT_EQ(o.status, c.status) << c.levels;
        EXPECT_NE(o.err.find(c.error), std::string::npos) << o.err;
    }
}

TEST(SdtreportGroup, ATableThatCannotBeWrittenLeavesTheOldSet)
{
    const fs::path folder = fs::path(testing::TempDir()) / "group-unwritable";
    fs::remove_all(folder);
    fs::create_directories(folder / "summary.csv");
    std::ofstream(folder / "cells.csv") << "old cells\n";
    const ProgramRun o = RunSdtreport({"group", GroupFixture("study.csv"), "--group", "group", "--correction",
                                       "loglinear", "--csv", folder.string()});
    EXPECT_EQ(o.status, 3);
    EXPECT_NE(o.err.find("cannot write " + (folder / "summary.csv").string() +
                         ": Is a directory; the tables are left as they were"),
              std::string::npos)
        << o.err;
    EXPECT_EQ(ReadWholeFile((folder / "cells.csv").string()), "old cells\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "a file left behind";
}

// The folder of --csv is made, with its parents, where it is not there.
TEST(SdtreportGroup, TheFolderOfTheTablesIsMade)
{
    const fs::path folder = fs::path(testing::TempDir()) / "group-new" / "results" / "today";
    fs::remove_all(folder.parent_path().parent_path());
    const ProgramRun o = RunSdtreport({"group", GroupFixture("study.csv"), "--group", "group", "--correction",
                                       "loglinear", "--csv", folder.string()});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(ReadWholeFile((folder / "tests.csv").string()), ReadWholeFile(GroupFixture("loglinear/tests.csv")));
}

// No file sdtreport writes is ever the table it reads, whatever name or link
// leads to it: refused before any work, naming both, and the table stays.
TEST(SdtreportGroup, TheTableReadIsNeverWritten)
{
    const fs::path folder = fs::path(testing::TempDir()) / "group-own-input";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string table = (folder / "cells.csv").string();
    fs::copy_file(GroupFixture("study.csv"), table);
    fs::create_symlink(table, folder / "picture.svg");
    fs::create_symlink(table, folder / "tests.png");
    const std::string original = ReadWholeFile(table);
    struct Case {
        std::vector<std::string> args;
        std::string said;
    } const cases[] = {
        {{"group", table, "--csv", folder.string()},
         "--csv would replace " + folder.string() + "/cells.csv, which is the table being read (" + table + ")"},
        {{"group", table, "--csv", folder.string() + "/."}, "--csv would replace"},
        {{"cells", table, "--plot", (folder / "picture.svg").string()},
         "--plot would replace " + (folder / "picture.svg").string() + ", which is the table being read"},
        {{"group", (folder / ".." / folder.filename() / "cells.csv").string(), "--plot",
          (folder / "tests.png").string()},
         "--plot would replace"},
    };
    for (const Case& c : cases) {
        const ProgramRun o = RunSdtreport(c.args);
        EXPECT_EQ(o.status, 2) << c.args[0] << ": " << o.err;
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
        EXPECT_EQ(ReadWholeFile(table), original);
    }
    // Standard output appended to the table would read its own rows forever.
    const ProgramRun appended = RunSdtreport({"cells", "-"}, {"LC_ALL=C.UTF-8"}, table, table);
    EXPECT_EQ(appended.status, 2);
    EXPECT_NE(appended.err.find("standard output is the table being read (standard input)"), std::string::npos)
        << appended.err;
    EXPECT_EQ(ReadWholeFile(table), original);
}

// A link another user planted in a shared folder (/tmp) is not followed
// anywhere in the path of --csv or --plot: neither files nor folders appear
// in the folder it leads to, and what is there is not replaced.
TEST(SdtreportGroup, ALinkPlantedOnTheWayToTheOutputsIsNotFollowed)
{
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link owned by another user";
    const fs::path root = fs::path(testing::TempDir()) / "group-planted";
    fs::remove_all(root);
    const fs::path shared = root / "st";
    const fs::path victim = root / "victim";
    fs::create_directories(shared);
    fs::create_directories(victim);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    std::ofstream(victim / "summary.csv") << "keep";
    fs::create_symlink(victim, shared / "dl");
    ASSERT_EQ(lchown((shared / "dl").c_str(), 65534, 65534), 0);
    const std::vector<std::vector<std::string>> cases = {
        {"group", GroupFixture("study.csv"), "--csv", (shared / "dl").string()},
        {"group", GroupFixture("study.csv"), "--csv", (shared / "dl" / "today").string()},
        {"group", GroupFixture("study.csv"), "--plot", (shared / "dl" / "pic.png").string()},
    };
    for (const std::vector<std::string>& args : cases) {
        const ProgramRun o = RunSdtreport(args);
        EXPECT_EQ(o.status, 3) << args.back() << ": " << o.err;
        EXPECT_NE(o.err.find("Permission denied"), std::string::npos) << o.err;
        EXPECT_EQ(ReadWholeFile((victim / "summary.csv").string()), "keep");
        EXPECT_EQ(std::distance(fs::directory_iterator(victim), fs::directory_iterator()), 1) << args.back();
    }
    fs::remove_all(root);
}

// What a study holds beyond the usual is said, not dropped or made up: a
// participant without a group, more conditions than pairs are compared for,
// trials without a response, a filter that keeps nothing.
TEST(SdtreportGroup, MissingGroupsManyConditionsAndEmptyTablesAreSaid)
{
    std::string counts = "pid,team,cond,hits,misses,fas,crs\n";
    for (int p = 0; p < 6; ++p) {
        for (int c = 0; c < 21; ++c) {
            counts += "p" + std::to_string(p) + "," +
                      (p % 3 == 2 ? std::string("NA")
                       : p % 3    ? "y"
                                  : "x") +
                      ",c" + std::to_string(c) + "," + std::to_string(20 + (p * 7 + c * 3) % 11) + ",10," +
                      std::to_string(5 + (p + c) % 7) + ",25\n";
        }
    }
    const std::string table = Write("many.csv", counts);
    const ProgramRun o = RunSdtreport({"group", table, "--group", "team", "--index", "dprime"});
    EXPECT_EQ(o.status, 0) << o.err;
    for (const char* said :
         {"groups x: 2, y: 2; 2 without a group",
          "Between groups (x - y), in each condition (Welch tests Holm-adjusted across conditions); left out, "
          "without a group: p2, p5:",
          "Groups by conditions (split-plot ANOVA, type 3 sums of squares): 4 with a group and every condition; "
          "left out: p2, p5",
          "Pairwise paired t and Wilcoxon tests: not computed for 21 conditions (210 pairs); "
          "--pairwise computes them"}) {
        EXPECT_NE(o.out.find(said), std::string::npos) << said << "\n" << o.out;
    }
    EXPECT_EQ(o.out.find("Welch's ANOVA"), std::string::npos) << "a third group of no name";
    const ProgramRun every = RunSdtreport({"group", table, "--index", "dprime", "--pairwise"});
    EXPECT_NE(every.out.find("c19 - c20: t(5)"), std::string::npos) << every.out;

    const std::string log = Write("log.csv", "subject,block,stim,resp\ns1,1,1,1\ns1,1,0,NA\ns1,2,0,0\ns1,2,1,\n");
    const ProgramRun skipped = RunSdtreport({"cells", log, "--missing", "skip"});
    EXPECT_TRUE(
        skipped.err.starts_with("sdtreport: 2 trials without a response or stimulus were left out (--missing skip)\n"))
        << skipped.err;
    const ProgramRun none = RunSdtreport({"group", log, "--where", "block==1", "--missing", "no"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "sdtreport: no rows left after the filters (--where)\n");
    const ProgramRun headerOnly = RunSdtreport({"cells", Write("header.csv", "subject,stim,resp\n")});
    EXPECT_EQ(headerOnly.status, 1);
    EXPECT_TRUE(headerOnly.out.starts_with("participant,condition,hits,")) << headerOnly.out;
    EXPECT_EQ(headerOnly.err, "sdtreport: the table has no rows after its header\n");
}

// Counts of each participant in each condition, varied by a rule that
// makes no two participants' differences alike; team by participant.
std::string VariedCounts(int participants, int conditions, const std::vector<std::string>& teams)
{
    std::string counts = "participant,team,condition,hits,misses,fas,crs\n";
    for (int p = 0; p < participants; ++p) {
        for (int c = 0; c < conditions; ++c) {
            const int hits = 20 + (p * 7 + c * c * 3 + p * c) % 13;
            counts += "p" + std::to_string(p) + "," + teams[p % teams.size()] + ",c" + std::to_string(c) + "," +
                      std::to_string(hits) + "," + std::to_string(40 - hits) + "," +
                      std::to_string(4 + (p * 5 + c) % 9) + ",36\n";
        }
    }
    return counts;
}

// Each gives its summaries and says why a test is not given; no NaN, no crash.
TEST(SdtreportGroup, DegenerateStudiesAreSaidInWords)
{
    struct Case {
        const char* name;
        std::string counts;
        std::vector<std::string> options;
        const char* said;
        int status = 0;
    } const cases[] = {
        {"one participant",
         "participant,condition,hits,misses,fas,crs\np1,a,30,10,10,30\np1,b,25,15,10,30\n",
         {},
         "Paired t, a - b: not defined: too few participants"},
        {"all differences zero",
         "participant,condition,hits,misses,fas,crs\np1,a,30,10,10,30\np1,b,30,10,10,30\np2,a,25,15,5,35\n"
         "p2,b,25,15,5,35\n",
         {},
         "Wilcoxon signed-rank, a - b: not defined: every difference is 0"},
        {"constant index",
         "participant,condition,hits,misses,fas,crs\np1,a,30,10,10,30\np1,b,30,10,10,30\np1,c,30,10,10,30\n"
         "p2,a,30,10,10,30\np2,b,30,10,10,30\np2,c,30,10,10,30\n",
         {},
         "Repeated-measures ANOVA: not defined: the values do not vary"},
        {"group of one",
         "participant,team,condition,hits,misses,fas,crs\np1,x,a,30,10,10,30\np2,y,a,25,15,5,35\np3,y,a,20,20,8,32\n",
         {"--group", "team"},
         "a: Welch t not defined: a group has one participant, whose variance is not defined"},
        // A rate of 1 under no correction leaves the only participant without every condition.
        {"no participant with every condition",
         "participant,condition,hits,misses,fas,crs\n101,easy,6,0,1,5\n101,hard,5,1,1,5\n",
         {},
         "Within participants: 0 with every condition; left out: 101",
         1},
        {"no participant with every one of three conditions",
         "participant,team,condition,hits,misses,fas,crs\np1,x,a,30,10,10,30\np1,x,b,40,0,10,30\n"
         "p1,x,c,20,20,10,30\np2,y,a,25,15,5,35\np2,y,b,25,15,5,35\np2,y,c,40,0,5,35\n",
         {"--group", "team"},
         "Repeated-measures ANOVA: not defined: too few participants",
         1},
        // Three participants of three conditions in each group: no Huynh-Feldt
        // epsilon for a group's own test; four of five: a singular covariance.
        {"as few participants as conditions in a group",
         VariedCounts(6, 3, {"x", "y"}),
         {"--group", "team", "--index", "dprime"},
         "no Huynh-Feldt epsilon with no more participants than conditions"},
        {"fewer participants than conditions in a group",
         VariedCounts(8, 5, {"x", "y"}),
         {"--group", "team", "--index", "dprime"},
         "no sphericity correction: the conditions' covariance is singular"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"group", Write("degenerate.csv", c.counts)};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramRun o = RunSdtreport(args);
        EXPECT_EQ(o.status, c.status) << c.name << ": " << o.err;
        EXPECT_NE(o.out.find(c.said), std::string::npos) << c.name << ":\n" << o.out;
        for (const char* bad : {"nan", "NaN", "inf"}) EXPECT_EQ(o.out.find(bad), std::string::npos) << c.name;
    }
}

TEST(SdtreportGroup, OneParticipantIsSaidInTheSingular)
{
    const std::string path = testing::TempDir() + "/group-one.csv";
    std::ofstream(path) << "participant,condition,hits,misses,fas,crs\np1,a,8,2,3,7\np1,b,7,3,2,8\n";
    const ProgramRun o = RunSdtreport({"group", path});
    EXPECT_TRUE(o.out.starts_with("Group analysis of 1 participant in 2 conditions (a, b)\n")) << o.out;
}

}  // namespace
