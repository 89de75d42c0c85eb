// sdtcompare answers --version and --help before it needs a display, as a
// package check or a user on a server runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "sdt_version.h"

namespace {

struct Answer {
    std::string out;
    int status = -1;
};

// env -i: no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, so reaching
// QApplication would abort the program.
// `out` is what reaches the pipe: both streams unless `redirect` says otherwise.
Answer RunWithoutDisplay(const std::string& args, const std::string& redirect = "2>&1")
{
    const std::string command = "env -i '" SDTCOMPARE_PATH "' " + args + " " + redirect;
    Answer answer;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return answer;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) answer.out.append(buffer, n);
    const int status = pclose(pipe);
    answer.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return answer;
}

TEST(SdtcompareCommandLine, VersionWithoutDisplay)
{
    const std::string expected = std::string("sdtcompare ") + sdt::kVersion + "\n";
    // A Qt option's value is skipped, not mistaken for the option after it.
    for (const char* args : {"--version", "-V", "-platform offscreen --version", "--style Fusion -V"}) {
        const Answer answer = RunWithoutDisplay(args);
        EXPECT_EQ(answer.out, expected) << args;
        EXPECT_EQ(answer.status, 0) << args;
    }
}

TEST(SdtcompareCommandLine, HelpWithoutDisplay)
{
    const Answer help = RunWithoutDisplay("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* listed : {"Usage: sdtcompare", "--version", "-platform NAME", "-style NAME", "-reverse"}) {
        EXPECT_NE(help.out.find(listed), std::string::npos) << listed;
    }
    const Answer shortForm = RunWithoutDisplay("-h");
    EXPECT_EQ(shortForm.out, help.out);
    EXPECT_EQ(shortForm.status, 0);
}

// Without a display Qt would abort the program (status 134); it says so
// in one line instead, with the usage status.
TEST(SdtcompareCommandLine, NoDisplay)
{
    for (const char* args : {"", "-platform xcb", "--style Fusion"}) {
        const Answer answer = RunWithoutDisplay(args);
        EXPECT_EQ(answer.status, 2) << args;
        EXPECT_EQ(answer.out.rfind("sdtcompare: no display: ", 0), 0u) << answer.out;
        EXPECT_NE(answer.out.find("-platform offscreen"), std::string::npos) << answer.out;
        EXPECT_EQ(answer.out.find('\n'), answer.out.size() - 1) << answer.out;
    }
}

// Standard output that takes nothing is a failure, as for sdtreport: status
// 3 and a message on standard error.
TEST(SdtcompareCommandLine, FailedWriteToStandardOutput)
{
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    for (const char* args : {"--help", "-h", "--version", "-V"}) {
        const Answer answer = RunWithoutDisplay(args, "2>&1 >/dev/full");
        EXPECT_EQ(answer.status, 3) << args;
        EXPECT_EQ(answer.out, "sdtcompare: writing to standard output failed: No space left on device\n") << args;
    }
}

}  // namespace
