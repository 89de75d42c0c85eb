// sdtreport group end to end: a fixture study's readable report and its
// three tables, byte for byte; degenerate studies said in words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/run_sdtreport.h"
#include "tests/read_file.h"

namespace {

namespace fs = std::filesystem;

std::string GroupFixture(const std::string& name) { return std::string(BATCH_FIXTURES) + "/group/" + name; }

// Twelve participants in two groups and three conditions, one without a
// condition, one with a false-alarm rate of 0.
TEST(SdtreportGroup, FixtureStudyGivesItsReportAndTables)
{
    for (const std::string correction : {"none", "loglinear"}) {
        const fs::path folder = fs::path(testing::TempDir()) / ("group-" + correction);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const Outcome o = RunSdtreport({"group", GroupFixture("study.csv"), "--group", "group", "--correction",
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

// A table that cannot be written is said, with status 3, and each table is
// replaced whole or not at all.
TEST(SdtreportGroup, ATableThatCannotBeWrittenIsSaid)
{
    const fs::path folder = fs::path(testing::TempDir()) / "group-unwritable";
    fs::remove_all(folder);
    fs::create_directories(folder / "summary.csv");
    const Outcome o = RunSdtreport({"group", GroupFixture("study.csv"), "--group", "group", "--correction", "loglinear", "--csv",
                                    folder.string()});
    EXPECT_EQ(o.status, 3);
    EXPECT_NE(o.err.find("cannot write " + (folder / "summary.csv").string() + ": Is a directory"), std::string::npos)
        << o.err;
    EXPECT_EQ(ReadWholeFile((folder / "cells.csv").string()), ReadWholeFile(GroupFixture("loglinear/cells.csv")));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "a file left behind";
}

std::string Write(const std::string& name, const std::string& text)
{
    const std::string path = testing::TempDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Each gives its summaries and says why a test is not given; no NaN, no crash.
TEST(SdtreportGroup, DegenerateStudiesAreSaidInWords)
{
    struct Case {
        const char* name;
        std::string counts;
        std::vector<std::string> options;
        const char* said;
    } const cases[] = {
        {"one participant", "participant,condition,hits,misses,fas,crs\np1,a,30,10,10,30\np1,b,25,15,10,30\n", {},
         "Paired t, a - b: not defined: too few participants"},
        {"all differences zero",
         "participant,condition,hits,misses,fas,crs\np1,a,30,10,10,30\np1,b,30,10,10,30\np2,a,25,15,5,35\n"
         "p2,b,25,15,5,35\n",
         {}, "Wilcoxon signed-rank, a - b: not defined: every difference is 0"},
        {"constant index",
         "participant,condition,hits,misses,fas,crs\np1,a,30,10,10,30\np1,b,30,10,10,30\np1,c,30,10,10,30\n"
         "p2,a,30,10,10,30\np2,b,30,10,10,30\np2,c,30,10,10,30\n",
         {}, "Repeated-measures ANOVA: not defined: the values do not vary"},
        {"group of one",
         "participant,team,condition,hits,misses,fas,crs\np1,x,a,30,10,10,30\np2,y,a,25,15,5,35\np3,y,a,20,20,8,32\n",
         {"--group", "team"}, "a: Welch t not defined: a group has one participant, whose variance is not defined"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"group", Write("degenerate.csv", c.counts)};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome o = RunSdtreport(args);
        EXPECT_EQ(o.status, 0) << c.name << ": " << o.err;
        EXPECT_NE(o.out.find(c.said), std::string::npos) << c.name << ":\n" << o.out;
        for (const char* bad : {"nan", "NaN", "inf"}) EXPECT_EQ(o.out.find(bad), std::string::npos) << c.name;
    }
}

}  // namespace
