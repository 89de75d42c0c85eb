// A test suite's own X server, a window manager on it, and the X tools that
// drive and inspect the programs' windows (xdotool, xwininfo, xprop).
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace sdt::e2e {

enum class WindowManager { None, Openbox };

inline void PrintTo(WindowManager wm, std::ostream* out)
{
    *out << (wm == WindowManager::Openbox ? "openbox" : "none");
}

// A word for the shell, whatever it holds.
inline std::string Quote(const std::string& s)
{
    std::string quoted = "'";
    for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

inline std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

inline std::string Trimmed(std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// fd3, where given, becomes the child's descriptor 3.
inline pid_t Spawn(const std::vector<std::string>& args, int fd3 = -1)
{
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Ends a child of ours, if it still runs, and reaps it.
inline void Stop(pid_t& pid)
{
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Xvfb on a display it picks itself; DISPLAY names it for the programs the
// tests start. Empty display where the server did not start.
struct XServer {
    pid_t pid = -1;
    std::string display;
};

inline XServer StartXvfb(int width, int height)
{
    XServer server;
    int fds[2];
    if (pipe(fds) != 0) return server;
    server.pid = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0",
                        std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"},
                       fds[1]);
    close(fds[1]);
    // The number and its line break come in two writes; the server dies if
    // the pipe is closed between them.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (server.pid < 0 || number.empty()) return server;
    server.display = ":" + number;
    setenv("DISPLAY", server.display.c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    unsetenv("QT_QPA_PLATFORM");
    return server;
}

// Openbox, once ready: a window mapped earlier in its start-up is neither
// framed nor shown. Its window list appears before that, and about one start
// in twelve lost the window. -1 where it did not start; `dir` takes a file.
inline pid_t StartOpenbox(const std::filesystem::path& dir)
{
    const std::filesystem::path ready = dir / "openbox-ready";
    pid_t pid = Spawn({"openbox", "--sm-disable", "--startup", "touch " + Quote(ready.string())});
    if (pid <= 0) return -1;
    for (int i = 0; i < 200 && !std::filesystem::exists(ready); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!std::filesystem::exists(ready)) Stop(pid);
    return pid;
}

// A window's outer rectangle on the screen, frame and title bar included, as
// the X server and the window manager's frame extents give it.
struct Outer {
    int left = 0, top = 0, width = 0, height = 0;
    int clientLeft = 0, clientTop = 0;
};

inline Outer OuterOf(const std::string& window)
{
    const std::string info = Output("xwininfo -id " + window);
    const auto number = [&info](const char* label) {
        std::smatch m;
        return std::regex_search(info, m, std::regex(std::string(label) + R"(:\s*(-?\d+))")) ? std::stoi(m[1]) : -1;
    };
    Outer o;
    o.clientLeft = number("Absolute upper-left X");
    o.clientTop = number("Absolute upper-left Y");
    int l = 0, r = 0, t = 0, b = 0;
    const std::string extents = Output("xprop -id " + window + " _NET_FRAME_EXTENTS");
    std::smatch m;
    if (std::regex_search(extents, m, std::regex(R"(= (\d+), (\d+), (\d+), (\d+))"))) {
        l = std::stoi(m[1]), r = std::stoi(m[2]), t = std::stoi(m[3]), b = std::stoi(m[4]);
    }
    o.left = o.clientLeft - l;
    o.top = o.clientTop - t;
    o.width = number("Width") + l + r;
    o.height = number("Height") + t + b;
    return o;
}

// The visible windows whose names match the regular expression.
inline std::vector<std::string> WindowsNamed(const std::string& name)
{
    std::vector<std::string> ids;
    std::istringstream lines(Output("xdotool search --onlyvisible --name " + Quote(name) + " 2>/dev/null"));
    for (std::string id; std::getline(lines, id);) {
        if (!id.empty()) ids.push_back(id);
    }
    return ids;
}

inline std::string WindowNamed(const std::string& name)
{
    const std::vector<std::string> ids = WindowsNamed(name);
    return ids.empty() ? std::string() : ids.front();
}

inline std::string WindowName(const std::string& window) { return Trimmed(Output("xdotool getwindowname " + window)); }

inline std::string FocusedWindow() { return Trimmed(Output("xdotool getwindowfocus 2>/dev/null")); }

inline bool WaitForWindow(const std::string& name)
{
    return Shell("timeout 15 xdotool search --sync --onlyvisible --name " + Quote(name) + " >/dev/null");
}

inline void Type(const std::string& text)
{
    Shell("xdotool type --delay 25 " + Quote(text));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

inline void Key(const std::string& key)
{
    Shell("xdotool key " + key);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

}  // namespace sdt::e2e
