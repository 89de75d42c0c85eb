// Runs the built sdtreport binary as a script would and checks its three outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/full_example.h"
#include "tests/app/run_sdtreport.h"
#include "tests/comma_locale.h"

namespace {


TEST(Sdtreport, FullReport)
{
    const Outcome o = RunSdtreport({"0.15", "0.75", "0.3", "0.9", "100"});
    EXPECT_EQ(o.out, kFullReport);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(RunSdtreport({" .15 ", "75e-2", "+0.3", "0.9", "$64"}).out, kFullReport);
}

TEST(Sdtreport, CalculationThatStops)
{
    struct Case {
        std::vector<std::string> args;
        long lines;
        const char* err;
    };
    const Case cases[] = {
        {{"0.15", "0.75", "0.3", "0.9", "0"}, 6, "Floating point division by zero.\n"},
        {{"0.15", "0.75", "0.3", "0.9", "-5"}, 6, "Invalid floating point operation.\n"},
        {{"0.5", "0.5", "0.5", "0.5", "100"}, 27, "Invalid floating point operation.\n"},
        {{"0.15", "1", "0.3", "0.9", "100"}, 7,
         "率には 0 より大きく 1 より小さい値を設定して下さい。\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunSdtreport(c.args);
        EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), c.lines) << c.args[4];
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.status, 1);
    }
    EXPECT_EQ(RunSdtreport(cases[0].args).out,
              "N = 0\n \nSession 1...\nf = 0.15\nh = 0.75\nLambda = 1.0364\n");
}

TEST(Sdtreport, RefusedArgument)
{
    const Outcome o = RunSdtreport({"0.15", "abc", "0.3", "0.9", "100"});
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "設定されている値が不適切です。 H1: \"abc\"\n");
    EXPECT_EQ(o.status, 2);

    const Outcome count = RunSdtreport({"0.15", "0.75", "0.3", "0.9", "100 "});
    EXPECT_EQ(count.out, "");
    EXPECT_NE(count.err.find("N: \"100 \""), std::string::npos) << count.err;
    EXPECT_EQ(count.status, 2);
}

TEST(Sdtreport, UsageAndHelp)
{
    const Outcome few = RunSdtreport({"0.15", "0.75"});
    EXPECT_EQ(few.out, "");
    EXPECT_NE(few.err.find("Usage: sdtreport F1 H1 F2 H2 N"), std::string::npos);
    EXPECT_EQ(few.status, 2);

    const Outcome help = RunSdtreport({"--help"});
    EXPECT_NE(help.out.find("Usage: sdtreport F1 H1 F2 H2 N"), std::string::npos);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.status, 0);
}

TEST(Sdtreport, LocaleDecimalComma)
{
    const std::string path = CommaLocalePath();
    if (path.empty()) GTEST_SKIP() << "localedef or the de_DE source is missing";
    const std::vector<std::string> env = {"LOCPATH=" + path, "LC_ALL=de_DE.UTF-8"};
    const Outcome o = RunSdtreport({"0,15", "0,75", "0,3", "0,9", "100"}, env);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("f = 0,15\n"), std::string::npos);
    EXPECT_NE(o.out.find("z = 3,3791    p = 0,00036355\n"), std::string::npos);

    const Outcome dot = RunSdtreport({"0.15", "0,75", "0,3", "0,9", "100"}, env);
    EXPECT_EQ(dot.status, 2);
    EXPECT_NE(dot.err.find("F1: \"0.15\""), std::string::npos);
}

}  // namespace
