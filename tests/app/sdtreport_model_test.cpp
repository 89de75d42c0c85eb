// sdtreport model end to end: the fixture study's report and its four
// tables, and the studies it cannot fit said in words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/run_sdtreport.h"
#include "tests/read_file.h"

namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) { return std::string(RUNS_FIXTURES) + "/group/" + name; }

TEST(SdtreportModel, FixtureStudyGivesItsReportAndTables)
{
    const fs::path folder = fs::path(testing::TempDir()) / "model";
    fs::remove_all(folder);
    const std::string picture = (folder / "c.svg").string();
    const ProgramRun o = RunSdtreport({"model", Fixture("study.csv"), "--group", "group", "--csv", folder.string(),
                                       "--plot", picture, "--plot-index", "c"});
    EXPECT_EQ(o.status, 0) << o.err;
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
        std::size_t rows;
    } tables[] = {
        {"fixed.csv", "parameter,condition,group,estimate,se,z,p,lo,hi", 12},
        {"random.csv", "grouping,term,sd,correlation_with,correlation", 3},
        {"tests.csv", "test,parameter,chisq,df,p,loglik_full,loglik_reduced", 6},
        {"fit.csv", "loglik,aic,bic,trials,participants,items,max_gradient,converged,method", 1},
    };
    for (const auto& t : tables) {
        const std::vector<std::string> lines = Lines(ReadWholeFile((folder / t.file).string()));
        ASSERT_FALSE(lines.empty()) << t.file;
        EXPECT_EQ(lines[0], t.header);
        EXPECT_EQ(lines.size() - 1, t.rows) << t.file;
    }
    EXPECT_EQ(Lines(ReadWholeFile((folder / "fixed.csv").string()))[1].substr(0, 20), "dprime,low,patient,0");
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
    ASSERT_GE(random.size(), 5u);
    EXPECT_EQ(random[4].substr(0, 7), "item,c,");
    EXPECT_NE(ReadWholeFile((folder / "fit.csv").string()).find(",360,12,30,"), std::string::npos);
}

TEST(SdtreportModel, WhatCannotBeFittedIsSaid)
{
    const std::string path = testing::TempDir() + "/model-cells.csv";
    std::ofstream(path) << "pid,team,cond,hits,misses,fas,crs\n"
                           "p1,x,a,20,5,4,21\np1,x,b,22,3,5,20\np2,y,a,18,7,6,19\n";
    const struct {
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

}  // namespace
