// The progress line: on a terminal only, redrawn over itself, wiped at the end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "io/progress_line.h"

namespace sdt::io {
namespace {

using namespace std::chrono_literals;

// What `fd` has to read within `wait`, until `until` is among it.
std::string ReadUntil(int fd, const std::string& until, std::chrono::milliseconds wait)
{
    std::string text;
    const auto end = std::chrono::steady_clock::now() + wait;
    while (text.find(until) == std::string::npos && std::chrono::steady_clock::now() < end) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 50) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

TEST(ProgressLine, OnATerminalItIsRedrawnAndWipedAtTheEnd)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) GTEST_SKIP() << "no pseudo-terminal to be had";
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    {
        int step = 0;
        ProgressLine line(
            terminal, [&step] { return "step " + std::to_string(++step) + "\x1b]0;title\a"; }, 0ms, 5ms);
        const std::string drawn = ReadUntil(master, "step 3", 10s);
        EXPECT_EQ(drawn.rfind("\rstep 1\\x1B]0;title\\x07\x1b[K", 0), 0u) << testing::PrintToString(drawn);
        EXPECT_NE(drawn.find("\rstep 2"), std::string::npos) << drawn;
    }
    EXPECT_NE(ReadUntil(master, "\r\x1b[K", 10s).find("\r\x1b[K"), std::string::npos) << "wiped at the end";
    ::close(terminal);
    ::close(master);
}

TEST(ProgressLine, AFileOrPipeNeverReceivesIt)
{
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    {
        ProgressLine line(
            pipe[1], [] { return std::string("step"); }, 0ms, 1ms);
        EXPECT_EQ(ReadUntil(pipe[0], "step", 100ms), "");
    }
    ::close(pipe[1]);
    EXPECT_EQ(ReadUntil(pipe[0], "step", 100ms), "");
    ::close(pipe[0]);
}

}  // namespace
}  // namespace sdt::io
