/*
 * Checks how the arguments of sdtstudy become an action, a language, a table and a problem text,
 * and how the built program ends where no display is found. The first test calls ReadCommandLine
 * in process and compares the four fields case by case. The second runs the binary at
 * SDTSTUDY_PATH through a shell and judges it by exit status and output. The two share no state.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "study_window/command_line.h"

namespace sdt::study_window {
namespace {

using Action = CommandLine::Action;

TEST(StudyCommandLine, OptionsFilesAndQtsOwnOptions)
{
    // A refusal keeps what was read before it: with two tables, file is still a.csv while problem
    // names both.
    struct Case {
        std::vector<std::string> args;
        Action action;
        Language language;
        std::string file;
        std::string problem;
    } const cases[] = {
        {{}, Action::OpenWindow, Language::System, "", ""},
        {{"log.csv"}, Action::OpenWindow, Language::System, "log.csv", ""},
        {{"--lang", "ja", "log.csv"}, Action::OpenWindow, Language::Japanese, "log.csv", ""},
        {{"--lang=en"}, Action::OpenWindow, Language::English, "", ""},
        {{"--lang", "de"}, Action::Refused, Language::System, "", "--lang takes en or ja, not \"de\""},
        {{"--lang"}, Action::Refused, Language::System, "", "--lang takes en or ja"},
        {{"--help", "--bogus"}, Action::Help, Language::System, "", ""},
        {{"-V"}, Action::Version, Language::System, "", ""},
        {{"--bogus"}, Action::Refused, Language::System, "", "unknown option --bogus"},
        {{"a.csv", "b.csv"},
         Action::Refused,
         Language::System,
         "a.csv",
         "one table at a time: \"a.csv\" and \"b.csv\""},
        // A Qt option's value is not a table, whatever it reads.
        {{"-style", "Fusion", "--platform", "xcb", "log.csv"}, Action::OpenWindow, Language::System, "log.csv", ""},
        {{"-reverse", "log.csv"}, Action::OpenWindow, Language::System, "log.csv", ""},
        {{"--", "-odd name.csv"}, Action::OpenWindow, Language::System, "-odd name.csv", ""},
    };
    for (const Case& c : cases) {
        // The program's name goes first, as in argv, so the case's own arguments begin at index 1.
        std::vector<std::string> args = {"sdtstudy"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandLine line = ReadCommandLine(args);
        const std::string shown = testing::PrintToString(c.args);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.language, c.language) << shown;
        EXPECT_EQ(line.file, c.file) << shown;
        EXPECT_EQ(line.problem, c.problem) << shown;
    }
}

// Without a display Qt would abort the program (status 134); it says so
// in one line instead, with the usage status. env -i: no DISPLAY,
// WAYLAND_DISPLAY or QT_QPA_PLATFORM.
TEST(StudyCommandLine, NoDisplay)
{
    // The shell splits args at its spaces, so the last case passes four arguments and the empty
    // one none.
    for (const std::string args : {"", "log.csv", "--lang ja -platform xcb"}) {
        FILE* pipe = popen(("env -i '" SDTSTUDY_PATH "' " + args + " 2>&1").c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string out;
        char buffer[4096];
        // Drains the pipe up to its end before pclose, so the whole message is kept.
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args << ": status " << status;
        EXPECT_EQ(out.rfind("sdtstudy: no display: ", 0), 0u) << out;
        EXPECT_NE(out.find("-platform offscreen"), std::string::npos) << out;
        // The first newline must also be the last character. Empty output would pass here, as both
        // sides become npos; the two checks above catch it.
        EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
    }
}

}  // namespace
}  // namespace sdt::study_window
