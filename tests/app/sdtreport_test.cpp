// Runs the built sdtreport binary as a script would and checks its three outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "sdt_version.h"
#include "tests/app/run_sdtreport.h"
#include "tests/comma_locale.h"
#include "tests/expected_texts.h"
#include "tests/full_example.h"

namespace {

// The tests start the built program once per command line through RunSdtreport or RunProgram, and
// compare the text on standard output, the text on standard error and the exit status with literal
// expectations. They share no state, so they can run in any order. Together they pin the status
// codes scripts depend on: 0 for a complete result, 1 for a calculation that stopped or a table
// with refused rows, 2 for refused arguments, 3 for a failed write and 4 for exhausted memory.
// Most failures must also leave standard output in a known state, either empty or holding the
// lines finished before the stop.
TEST(Sdtreport, FullReport)
{
    const ProgramRun o = RunSdtreport({"0.15", "0.75", "0.3", "0.9", "100"});
    EXPECT_EQ(o.out, kFullReport);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
    // The same five values in other spellings must give the identical report: blanks around a
    // rate, a missing leading zero, an exponent (75e-2 is 0.75), a plus sign, and a hexadecimal
    // count after "$", where $64 is 6 * 16 + 4 = 100.
    EXPECT_EQ(RunSdtreport({" .15 ", "75e-2", "+0.3", "0.9", "$64"}).out, kFullReport);
}

// Valid numbers can still lead to a calculation that cannot finish. The lines written before the
// stop stay on standard output, the reason goes to standard error, and the status is 1, not the 2
// of a refused argument.
TEST(Sdtreport, CalculationThatStops)
{
    struct Case {
        std::vector<std::string> args;
        // Number of newlines on standard output, which shows how far the report got: a count of 0
        // stops it after 6 lines, while four rates of 0.5 let it reach 27.
        long lines;
        std::string err;
    };
    const Case cases[] = {
        {{"0.15", "0.75", "0.3", "0.9", "0"}, 6, std::string(expected::kDivisionByZero) + ".\n"},
        {{"0.15", "0.75", "0.3", "0.9", "-5"}, 6, std::string(expected::kInvalidOperation) + ".\n"},
        {{"0.5", "0.5", "0.5", "0.5", "100"}, 27, std::string(expected::kInvalidOperation) + ".\n"},
        {{"0.15", "1", "0.3", "0.9", "100"}, 7, std::string(expected::kNoDeviate) + "\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun o = RunSdtreport(c.args);
        // The label is the trial count, the fifth argument; the last two cases share the value
        // 100, so it does not tell them apart.
        EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), c.lines) << c.args[4];
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.status, 1);
    }
    // Spells out the six lines that the first case only counts. The second line holds a single
    // blank, and Lambda is still printed because it does not depend on the trial count.
    EXPECT_EQ(RunSdtreport(cases[0].args).out, "N = 0\n \nSession 1...\nf = 0.15\nh = 0.75\nLambda = 1.0364\n");
}

// An argument that is not a number is refused before anything is calculated, so standard output
// stays empty and the message names the argument by its place: "abc" stands second and is reported
// as H1.
TEST(Sdtreport, RefusedArgument)
{
    const ProgramRun o = RunSdtreport({"0.15", "abc", "0.3", "0.9", "100"});
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, std::string(expected::kInvalidInput) + " H1: \"abc\"\n");
    EXPECT_EQ(o.status, 2);

    // A trailing blank makes the trial count invalid, although FullReport passes " .15 " as a rate
    // with blanks on both sides. The quotes in the message make the blank visible.
    const ProgramRun count = RunSdtreport({"0.15", "0.75", "0.3", "0.9", "100 "});
    EXPECT_EQ(count.out, "");
    EXPECT_NE(count.err.find("N: \"100 \""), std::string::npos) << count.err;
    EXPECT_EQ(count.status, 2);
}

// Each command prints its own help, wherever --help stands, and nothing else.
TEST(Sdtreport, EachCommandHasItsHelp)
{
    struct Case {
        std::vector<std::string> args;
        // Only the beginning of the help is compared, enough to tell which command answered; the
        // rest of the wording can change without touching this test.
        const char* start;
    } const cases[] = {
        {{"--help"}, "Usage: sdtreport F1 H1 F2 H2 N\n"},
        {{"-h"}, "Usage: sdtreport F1 H1 F2 H2 N\n"},
        {{"0.15", "--help"}, "Usage: sdtreport F1 H1 F2 H2 N\n"},
        {{"--batch", "--help"}, "Usage: sdtreport --batch [FILE]"},
        {{"study", "--help"}, "Usage: sdtreport study HITS1"},
        {{"study", "82", "100", "46", "100", "70", "100", "20", "100", "--help"}, "Usage: sdtreport study HITS1"},
        {{"study", "--batch", "--help"}, "Usage: sdtreport study HITS1"},
    };
    for (const Case& c : cases) {
        const ProgramRun help = RunSdtreport(c.args);
        EXPECT_TRUE(help.out.starts_with(c.start)) << c.args[0] << ": " << help.out;
        EXPECT_EQ(help.err, "");
        EXPECT_EQ(help.status, 0);
    }
}

// A mistake on the command line is one line saying what is wrong, and where
// help is; not the whole help.
TEST(Sdtreport, CommandLineMistakesSayWhatIsWrong)
{
    const std::vector<std::string> counts = {"82", "100", "46", "100", "70", "100", "20", "100"};
    // Puts the words under test behind eight valid counts, so that the option is the only thing
    // wrong and the expected message cannot come from a missing count.
    auto study = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {"study"};
        args.insert(args.end(), counts.begin(), counts.end());
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // The last line of a message points to the help of the command in use, so the hint differs
    // between the plain report and study.
    const std::string tryMain = "Try 'sdtreport --help'.\n";
    const std::string tryStudy = "Try 'sdtreport study --help'.\n";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } const cases[] = {
        {{"0.15", "0.75"}, "sdtreport: the report needs five values, F1 H1 F2 H2 N; 2 were given\n" + tryMain},
        {{"study.csv"},
         "sdtreport: the report needs five values, F1 H1 F2 H2 N; 1 was given (to read the table study.csv: "
         "sdtreport --batch study.csv, or sdtreport study --batch study.csv)\n" +
             tryMain},
        {{"0.15", "0.75", "0.3", "0.9", "100", "--correction", "half"},
         "sdtreport: --correction is an option of 'sdtreport study', 'sdtreport study --batch', 'sdtreport "
         "cells' and 'sdtreport group', not of 'sdtreport F1 H1 F2 H2 N'\n" +
             tryMain},
        {study({"--frobnicate"}), "sdtreport: unknown option --frobnicate\n" + tryStudy},
        {study({"--delimiter", ";"}),
         "sdtreport: --delimiter is an option of 'sdtreport --batch', 'sdtreport study --batch', 'sdtreport "
         "cells', 'sdtreport group', 'sdtreport model' and 'sdtreport roc', not of 'sdtreport study'\n" +
             tryStudy},
        {study({"--level"}), "sdtreport: --level needs a value\n" + tryStudy},
        {study({"--level", "95"}),
         "sdtreport: --level: the confidence level must lie between 0 and 1, such as 0.95\n" + tryStudy},
        {study({"--level", "0.95x"}),
         "sdtreport: --level: the confidence level, \"0.95x\", is not a number\n" + tryStudy},
        {{"group", "--csv", ""}, "sdtreport: --csv takes a folder, not \"\"\nTry 'sdtreport group --help'.\n"},
        {{"group", "--max-levels", "0"},
         "sdtreport: --max-levels takes a whole number from 1 to 1000000\nTry 'sdtreport group --help'.\n"},
        {{"cells", "--na", "none,"},
         "sdtreport: --na has an empty value: a comma too many?\nTry 'sdtreport cells --help'.\n"},
        {study({"--digits", "22"}), "sdtreport: --digits: the digits must be a whole number from 2 to 21\n" + tryStudy},
        {study({"--correction", "laplace"}), "sdtreport: --correction takes none, loglinear or half\n" + tryStudy},
        {{"study", "82", "100"},
         "sdtreport: study needs eight counts, HITS1 SIGNAL1 FAS1 NOISE1 HITS2 SIGNAL2 FAS2 NOISE2; 2 were given\n" +
             tryStudy},
        {{"study", "--batch", "a.csv", "b.csv"},
         "sdtreport: study --batch reads one table; 2 files were given\n" + tryStudy},
        {{"--batch", "--jobs", "0"},
         "sdtreport: --jobs takes a whole number from 1 to 256\nTry 'sdtreport --batch --help'.\n"},
        // A picture's options without the picture, and an option given twice, would be lost.
        {{"group", "--plot-title", "Recall"},
         "sdtreport: --plot-title shapes the picture, and no --plot FILE asks for one\nTry 'sdtreport group "
         "--help'.\n"},
        {{"group", "--plot-intervals", "within"},
         "sdtreport: --plot-intervals shapes the picture, and no --plot FILE asks for one\nTry 'sdtreport group "
         "--help'.\n"},
        {{"study", "--batch", "--plot-index", "c"},
         "sdtreport: --plot-index shapes the picture, and no --plot FILE asks for one\n" + tryStudy},
        {{"cells", "--missing", "skip", "--missing", "no"},
         "sdtreport: --missing is given twice; give it once\nTry 'sdtreport cells --help'.\n"},
        {{"group", "--plot", "x.svg", "--plot-intervals", "within", "--plot-intervals", "between"},
         "sdtreport: --plot-intervals is given twice; give it once\nTry 'sdtreport group --help'.\n"},
        {{"model", "--levels", "condition=a,b", "--levels", "group=x,y", "--levels", "condition=b,a"},
         "sdtreport: --levels condition is given twice; give it once\nTry 'sdtreport model --help'.\n"},
        // A control character in a word is shown, not obeyed.
        {{"cells", "--where", "\x1b[2J\u202E"},
         "sdtreport: --where takes COLUMN=VALUE, COLUMN!=VALUE or COLUMN<NUMBER (and <=, >, >=), not "
         "\"\\x1B[2J\\u202E\"\nTry 'sdtreport cells --help'.\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun o = RunSdtreport(c.args);
        // Empty output shows that the whole command line is checked before the first result is
        // written.
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.status, 2);
    }
    // "--" ends the options; --version is answered wherever it stands.
    std::vector<std::string> ended = {"study", "--"};
    // The counts after "--" must still be read as the eight operands, which makes this a complete,
    // valid study.
    ended.insert(ended.end(), counts.begin(), counts.end());
    EXPECT_EQ(RunSdtreport(ended).status, 0);
    EXPECT_EQ(RunSdtreport(study({"--version"})).out, std::string("sdtreport ") + SDT_VERSION + "\n");
}

// Threads the system will not start are done without; memory that runs out
// is said, with its own status, never an abort.
TEST(Sdtreport, UnderAMemoryLimit)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#endif
    const std::string table = std::string(RUNS_FIXTURES) + "/sessions.csv";
    // The reference is one thread without a limit; the limited run below must match it byte for
    // byte.
    const std::string whole = RunSdtreport({"--batch", table, "--jobs", "1"}).out;
    // The limit is 100,000,000 bytes of address space. At the common default of 8 MiB of stack per
    // thread, 256 threads would need about 2 GiB, so many cannot start and the rest must do the
    // work. prlimit replaces itself with the program, so the status read is the program's own.
    const ProgramRun many = RunProgram(
        {"/usr/bin/prlimit", "--as=100000000", SDTREPORT_PATH, "--batch", table, "--jobs", "256"}, {"LC_ALL=C.UTF-8"},
        "/dev/null", "");
    EXPECT_EQ(many.out, whole);
    EXPECT_EQ(many.err, "");
    EXPECT_EQ(many.status, 1);  // the fixture has refused rows
    for (long megabytes = 2; megabytes <= 16; ++megabytes) {
        // prlimit takes bytes, and shifting by 20 turns megabytes into them: 2 becomes 2097152.
        const std::string limit = "--as=" + std::to_string(megabytes << 20);
        // Under the least limits the loader itself fails, before any code of
        // ours (status 127, or a crash, as it fails for any program there).
        if (RunProgram({"/usr/bin/prlimit", limit, SDTREPORT_PATH, "--version"}, {"LC_ALL=C.UTF-8"}, "/dev/null", "")
                .status != 0) {
            // A limit under which even --version fails says nothing about how the program handles
            // memory, so it is passed over.
            continue;
        }
        const ProgramRun o = RunProgram({"/usr/bin/prlimit", limit, SDTREPORT_PATH, "--batch", table, "--jobs", "4"},
                                        {"LC_ALL=C.UTF-8"}, "/dev/null", "");
        // Where memory suffices the run ends as usual, with 1 for the fixture's refused rows;
        // otherwise it must be 4. A crash or an abort gives neither.
        EXPECT_TRUE(o.status == 1 || o.status == 4) << megabytes << " MB: " << o.status;
        if (o.status == 4) {
            EXPECT_TRUE(o.err.ends_with("sdtreport: out of memory\n")) << o.err;
        }
    }
}

TEST(Sdtreport, Version)
{
    for (const char* option : {"--version", "-V"}) {
        const ProgramRun o = RunSdtreport({option});
        EXPECT_EQ(o.out, std::string("sdtreport ") + SDT_VERSION + "\n") << option;
        EXPECT_EQ(o.status, 0) << option;
    }
}

// A write that fails is told, with one status in every mode.
TEST(Sdtreport, FailedWriteIsStatusThree)
{
    // The commands cover help, version, report and table. Two of them would end with status 1 on a
    // good output, so they also check that a failed write takes precedence.
    const std::vector<std::vector<std::string>> commands = {
        {"--help"},
        {"--version"},
        {"0.15", "0.75", "0.3", "0.9", "100"},
        {"0.15", "0.75", "0.3", "0.9", "0"},  // stops as well
        {"--batch", std::string(RUNS_FIXTURES) + "/sessions.csv"},
    };
    for (const auto& args : commands) {
        // /dev/full can be opened but refuses written data with "no space left", which buffered
        // output may notice only when flushed. The explicit std::string gives both list elements
        // one type, which the braced list needs.
        for (const std::string& output : {std::string("/dev/full"), kClosedOutput}) {
            const ProgramRun o = RunSdtreport(args, {"LC_ALL=C.UTF-8"}, "/dev/null", output);
            EXPECT_EQ(o.status, 3) << args[0] << " > " << output;
            // A search, not an equality, because the calculation that stops may have its own
            // message in the same text.
            EXPECT_NE(o.err.find("sdtreport: writing to standard output failed"), std::string::npos)
                << args[0] << " > " << output << ": " << o.err;
        }
    }
}

TEST(Sdtreport, LocaleDecimalComma)
{
    const std::string path = CommaLocalePath();
    if (path.empty()) GTEST_SKIP() << "localedef or the de_DE source is missing";
    // LOCPATH makes the C library look for locales in the test's own folder, and LC_ALL overrides
    // the other locale variables.
    const std::vector<std::string> env = {"LOCPATH=" + path, "LC_ALL=de_DE.UTF-8"};
    const ProgramRun o = RunSdtreport({"0,15", "0,75", "0,3", "0,9", "100"}, env);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("f = 0,15\n"), std::string::npos);
    // The comma must appear in the output too, not only be accepted in the input.
    EXPECT_NE(o.out.find("z = 3,3791    p = 0,00036355\n"), std::string::npos);

    // Only F1 keeps the point, so the refusal can be due to nothing else: under this locale a
    // point is not accepted as a second decimal sign.
    const ProgramRun dot = RunSdtreport({"0.15", "0,75", "0,3", "0,9", "100"}, env);
    EXPECT_EQ(dot.status, 2);
    EXPECT_NE(dot.err.find("F1: \"0.15\""), std::string::npos);
}

}  // namespace
