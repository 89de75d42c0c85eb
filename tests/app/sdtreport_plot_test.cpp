// --plot through the built program: each command draws its picture with no
// display, the same bytes every run; a picture it cannot make is said, and
// an unknown format is refused before any work.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/run_sdtreport.h"
#include "tests/read_file.h"

namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) { return std::string(RUNS_FIXTURES) + "/" + name; }

// No DISPLAY: the terminal tool draws over ssh and in CI.
const std::vector<std::string> kNoDisplay = {"LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};

TEST(SdtreportPlot, EachCommandDrawsTheSameBytesEveryRun)
{
    const std::vector<std::vector<std::string>> commands = {
        {"cells", Fixture("cells/counts_long.csv"), "--correction", "half"},
        {"group", Fixture("group/study.csv"), "--group", "group", "--index", "c,dprime"},
        {"study", "--batch", Fixture("study.csv"), "--plot-index", "lnbeta"},
    };
    for (const auto& command : commands) {
        for (const char* extension : {"svg", "png", "pdf"}) {
            std::string first;
            for (int run = 0; run < 2; ++run) {
                const std::string path = testing::TempDir() + "/plot-" + command[0] + "." + extension;
                fs::remove(path);
                std::vector<std::string> args = command;
                args.insert(args.end(), {"--plot", path});
                const ProgramRun o = RunSdtreport(args, kNoDisplay);
                EXPECT_NE(o.status, 2) << o.err;
                EXPECT_EQ(o.err.find("XDG_RUNTIME_DIR"), std::string::npos) << o.err;
                const std::string bytes = ReadWholeFile(path);
                ASSERT_GT(bytes.size(), 1000u) << command[0] << " " << extension << ": " << o.err;
                if (run == 0)
                    first = bytes;
                else
                    EXPECT_EQ(bytes, first) << command[0] << " " << extension;
            }
        }
    }
}

TEST(SdtreportPlot, WhatCannotBeDrawnIsSaid)
{
    // An unknown format: refused before the table is read.
    const ProgramRun gif = RunSdtreport({"cells", Fixture("cells/accuracy.csv"), "--plot", "roc.gif"}, kNoDisplay);
    EXPECT_EQ(gif.out, "");
    EXPECT_EQ(gif.err,
              "sdtreport: --plot: cannot tell the picture's format from roc.gif: name it .svg, .png or .pdf\n"
              "Try 'sdtreport cells --help'.\n");
    EXPECT_EQ(gif.status, 2);

    // A folder that is not there: the table is written, the picture's failure said.
    const ProgramRun lost = RunSdtreport({"cells", Fixture("cells/accuracy.csv"), "--plot", "/nonexistent/roc.png"},
                                         kNoDisplay);
    EXPECT_FALSE(lost.out.empty());
    EXPECT_NE(lost.err.find("sdtreport: cannot write /nonexistent/roc.png: No such file or directory\n"),
              std::string::npos)
        << lost.err;
    EXPECT_EQ(lost.status, 3);

    // Every cell refused: nothing to draw, and no file.
    const std::string empty = testing::TempDir() + "/empty.csv";
    {
        std::FILE* f = std::fopen(empty.c_str(), "w");
        std::fputs("participant,hits,misses,fas,crs\np1,x,1,1,1\n", f);
        std::fclose(f);
    }
    const std::string none = testing::TempDir() + "/none.svg";
    fs::remove(none);
    const ProgramRun refused = RunSdtreport({"cells", empty, "--plot", none}, kNoDisplay);
    EXPECT_NE(refused.err.find("nothing to plot in " + none + ": no value can be drawn"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(none));
    EXPECT_EQ(refused.status, 1);
}

// A picture of more than can be read is refused with the reason (status
// 1), the table still written; a SOURCE_DATE_EPOCH that is no date is
// warned of and the PDF dated 1970.
TEST(SdtreportPlot, TooMuchToDrawAndABadDateAreSaid)
{
    std::string table = "id,hits1,signal1,fas1,noise1,hits2,signal2,fas2,noise2\n";
    for (int i = 0; i < 201; ++i) table += "r" + std::to_string(i) + ",30,40,10,40,25,40,12,40\n";
    const std::string rows = testing::TempDir() + "/many-rows.csv";
    {
        std::FILE* f = std::fopen(rows.c_str(), "w");
        std::fputs(table.c_str(), f);
        std::fclose(f);
    }
    const std::string forest = testing::TempDir() + "/many-rows.svg";
    fs::remove(forest);
    const ProgramRun many = RunSdtreport({"study", "--batch", rows, "--plot", forest}, kNoDisplay);
    EXPECT_EQ(many.status, 1);
    EXPECT_EQ(many.err, "sdtreport: not drawn in " + forest + ": 201 rows; a picture shows at most 200\n");
    EXPECT_FALSE(many.out.empty());
    EXPECT_FALSE(fs::exists(forest));

    const std::string pdf = testing::TempDir() + "/dated.pdf";
    std::vector<std::string> env = kNoDisplay;
    env.push_back("SOURCE_DATE_EPOCH=1e9");
    const ProgramRun dated = RunSdtreport({"cells", Fixture("cells/accuracy.csv"), "--plot", pdf}, env);
    EXPECT_NE(dated.err.find("sdtreport: warning: SOURCE_DATE_EPOCH=1e9 is not whole seconds from 0 to "
                             "253402300799 (the end of 9999); the PDF's creation date is 1970-01-01\n"),
              std::string::npos)
        << dated.err;
    EXPECT_NE(ReadWholeFile(pdf).find("/CreationDate (D:19700101000000"), std::string::npos);
}

}  // namespace
