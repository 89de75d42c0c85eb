// The installed program in a real X server, driven as a person would: the
// pointer clicks at the controls' laid-out positions and the keyboard types.
// Every test runs on a bare X server and again under a window manager
// (openbox), which frames the windows and places them by their frames.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "tests/e2e/x_session.h"
#include "tests/full_example.h"
#include "tests/read_file.h"
#include "ui/window_layout.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace sdt::e2e;

namespace layout = sdt::ui::layout;

// Positions in the window's client area; Click adds where the client area
// stands on the screen.
struct Point {
    int x, y;
};
constexpr Point Centre(const layout::Rect& r) { return {r.left + r.width / 2, r.top + r.height / 2}; }
constexpr Point Cell(int column, int row)
{
    const int left = layout::kStringGrid1.left + layout::kGridHeaderColumnWidth +
                     (column - 1) * layout::kGridDefaultColumnWidth + layout::kGridDefaultColumnWidth / 2;
    const int top = layout::kStringGrid1.top + layout::kGridRowHeight * row + layout::kGridRowHeight / 2;
    return {left, top};
}
constexpr Point kTrialCount = Centre(layout::kEdit1);
constexpr Point kCalculate = Centre(layout::kCalcButton);
constexpr Point kExport = Centre(layout::kPrintButton);
constexpr Point kClose = Centre(layout::kCloseButton);

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

std::string Bytes(const fs::path& path) { return ReadWholeFile(path.string()); }

// The save dialog, whatever the language of its title: the program's visible
// window that is neither the main window nor a message box.
std::string SaveDialogWindow()
{
    std::istringstream ids(Output("xdotool search --onlyvisible --classname '^sdtcompare$'"));
    for (std::string id; std::getline(ids, id);) {
        std::string name = Output("xdotool getwindowname " + id);
        if (!name.empty() && name.back() == '\n') name.pop_back();
        if (name != "Form1" && name != "sdtcompare") return id;
    }
    return {};
}

bool WaitForSaveDialog()
{
    for (int i = 0; i < 150; ++i) {
        if (!SaveDialogWindow().empty()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

class RealWindow : public testing::TestWithParam<WindowManager> {
protected:
    static void SetUpTestSuite()
    {
        if (!Shell("command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null && "
                   "command -v xwininfo >/dev/null && command -v xprop >/dev/null")) {
            return;
        }
        xserver_ = StartXvfb(kScreenWidth, kScreenHeight);
    }

    static void TearDownTestSuite() { Stop(xserver_.pid); }

    void SetUp() override
    {
        if (xserver_.display.empty()) GTEST_SKIP() << "Xvfb, xdotool, x11-utils or ImageMagick is missing";
        dir_ = fs::temp_directory_path() / ("sdt-real-window-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        setenv("HOME", dir_.c_str(), 1);
        if (GetParam() == WindowManager::Openbox) {
            ASSERT_TRUE(Shell("command -v openbox >/dev/null")) << "openbox is missing";
            wm_ = StartOpenbox(dir_);
            ASSERT_GT(wm_, 0) << "openbox did not start";
        }
        app_ = Spawn({SDTCOMPARE_PATH});
        ASSERT_GT(app_, 0);
        ASSERT_TRUE(WaitForWindow("^Form1$")) << "the main window did not appear";
        std::this_thread::sleep_for(300ms);
        const Outer outer = OuterOf(WindowNamed("^Form1$"));
        client_ = {outer.clientLeft, outer.clientTop};
    }

    void TearDown() override
    {
        Stop(app_);
        Stop(wm_);
        fs::remove_all(dir_);
    }

    void Click(Point p) const
    {
        Shell("xdotool mousemove " + std::to_string(client_.x + p.x) + " " + std::to_string(client_.y + p.y) +
              " click 1");
        std::this_thread::sleep_for(150ms);
    }

    void Enter(const char* f1, const char* h1, const char* f2, const char* h2, const char* n)
    {
        const char* rates[] = {f1, h1, f2, h2};
        for (int i = 0; i < 4; ++i) {
            Click(Cell(1 + i % 2, 1 + i / 2));
            Key("ctrl+a");
            Type(rates[i]);
        }
        Click(kTrialCount);
        Key("ctrl+a");
        Type(n);
    }

    // Closes the message window that the last action opened, with its OK button.
    void AnswerMessage()
    {
        ASSERT_TRUE(WaitForWindow("^sdtcompare$")) << "no message window";
        Key("Return");
        Shell(
            "timeout 10 sh -c 'while xdotool search --onlyvisible --name ^sdtcompare$ >/dev/null; do sleep 0.1; done'");
    }

    // Names `path` in the save dialog, typing it as a person would.
    void SaveAs(const fs::path& path)
    {
        Click(kExport);
        EXPECT_TRUE(WaitForSaveDialog()) << "no save dialog";
        std::this_thread::sleep_for(400ms);
        Key("ctrl+a");
        Type(path.string());
        Key("Return");
    }

    // Exports through the save dialog and returns what the file holds.
    std::string ExportAs(const std::string& name)
    {
        const fs::path path = dir_ / name;
        SaveAs(path);
        for (int i = 0; i < 50 && !fs::exists(path); ++i) std::this_thread::sleep_for(100ms);
        std::this_thread::sleep_for(200ms);
        return Bytes(path);
    }

    static inline XServer xserver_;
    pid_t wm_ = -1;
    pid_t app_ = -1;
    Point client_{};  // the client area's corner on the screen
    fs::path dir_;
};

TEST_P(RealWindow, FullExampleIsExportedAs444Bytes)
{
    Enter("0.15", "0.75", "0.3", "0.9", "100");
    Click(kCalculate);
    Shell("import -window root " + Quote(SCREENSHOT_PATH));
    const std::string bytes = ExportAs("report.txt");
    EXPECT_EQ(bytes.size(), 444u);
    EXPECT_EQ(bytes, WithCrLf(kFullReport));
}

TEST_P(RealWindow, RefusedInputShowsTheMessageAndKeepsTheReport)
{
    Enter("0.15", "0.75", "0.3", "0.9", "100");
    Click(kCalculate);
    Click(Cell(2, 1));
    Key("ctrl+a");
    Type("abc");
    Click(kCalculate);
    AnswerMessage();
    EXPECT_EQ(ExportAs("kept.txt"), WithCrLf(kFullReport));
}

TEST_P(RealWindow, NZeroAfterSuccessLeavesSixLines)
{
    Enter("0.15", "0.75", "0.3", "0.9", "100");
    Click(kCalculate);
    Click(kTrialCount);
    Key("ctrl+a");
    Type("0");
    Click(kCalculate);
    AnswerMessage();
    const std::string bytes = ExportAs("partial.txt");
    EXPECT_EQ(bytes.size(), 61u);
    EXPECT_EQ(bytes, WithCrLf("N = 0\n \nSession 1...\nf = 0.15\nh = 0.75\nLambda = 1.0364\n"));
}

TEST_P(RealWindow, CloseButtonEndsWithStatusZero)
{
    Click(kClose);
    int status = -1;
    for (int i = 0; i < 50 && waitpid(app_, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(100ms);
    app_ = -1;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// As the close box: at once, nothing asked, status 0; the keys reach no
// control on the way.
TEST_P(RealWindow, AltF4EndsWithStatusZero)
{
    Click(kTrialCount);
    Type("55");
    Key("alt+F4");
    int status = -1;
    for (int i = 0; i < 50 && waitpid(app_, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(WIFEXITED(status)) << "still running";
    app_ = -1;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The laid-out place and size are the outer ones, frame and title bar
// included, whether or not a window manager frames the window.
TEST_P(RealWindow, OuterFrameIsTheLaidOutRectangle)
{
    const Outer outer = OuterOf(WindowNamed("^Form1$"));
    EXPECT_EQ(outer.left, layout::kWindow.left);
    EXPECT_EQ(outer.top, layout::kWindow.top);
    EXPECT_EQ(outer.width, layout::kWindow.width);
    EXPECT_EQ(outer.height, layout::kWindow.height);
}

// The message box once it is where it stays: it is placed again when the
// window manager has told its frame, which takes a while on a busy machine.
Outer SettledMessageBox()
{
    const auto centred = [](const Outer& box) {
        return std::abs(box.left + box.width / 2.0 - kScreenWidth / 2.0) <= 3 &&
               std::abs(box.top + box.height / 2.0 - kScreenHeight / 2.0) <= 3;
    };
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    Outer box = OuterOf(WindowNamed("^sdtcompare$"));
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        const Outer now = OuterOf(WindowNamed("^sdtcompare$"));
        const bool still = now.left == box.left && now.top == box.top && now.width == box.width;
        box = now;
        if (still && centred(box)) break;
    }
    return box;
}

TEST_P(RealWindow, MessageBoxIsCentredOnTheScreen)
{
    Click(kCalculate);  // nothing entered: the invalid-input message
    ASSERT_TRUE(WaitForWindow("^sdtcompare$")) << "no message window";
    const Outer box = SettledMessageBox();
    EXPECT_NEAR(box.left + box.width / 2.0, kScreenWidth / 2.0, 3);
    EXPECT_NEAR(box.top + box.height / 2.0, kScreenHeight / 2.0, 3);
    AnswerMessage();
}

// Alt+F4 closes a modal window as Escape does: a window manager turns the
// keys into a close request, and without one the window takes them itself.
// Either way the main window stays, and answers.
TEST_P(RealWindow, AltF4ClosesTheMessageBoxAndTheSaveDialogAlone)
{
    const auto closes = [](const std::function<std::string()>& window) {
        Key("alt+F4");
        for (int i = 0; i < 50 && !window().empty(); ++i) std::this_thread::sleep_for(100ms);
        return window().empty();
    };
    Click(kCalculate);  // nothing entered: the invalid-input message
    ASSERT_TRUE(WaitForWindow("^sdtcompare$")) << "no message window";
    EXPECT_TRUE(closes([] { return WindowNamed("^sdtcompare$"); })) << "the message box is still open";

    Enter("0.15", "0.75", "0.3", "0.9", "100");
    Click(kCalculate);
    Click(kExport);
    ASSERT_TRUE(WaitForSaveDialog()) << "no save dialog";
    std::this_thread::sleep_for(400ms);
    EXPECT_TRUE(closes(SaveDialogWindow)) << "the save dialog is still open";

    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(waitpid(app_, nullptr, WNOHANG), 0) << "the program ended";
    EXPECT_EQ(ExportAs("after.txt"), WithCrLf(kFullReport));
}

// A message box offers to be closed and nothing else: minimised, it would
// leave the window it blocks with nothing to answer. Its Motif hints say so to
// any window manager; openbox, which ignores them for the buttons, must list
// neither minimise nor maximise among the box's actions.
TEST_P(RealWindow, MessageBoxOffersOnlyClose)
{
    Click(kCalculate);
    ASSERT_TRUE(WaitForWindow("^sdtcompare$")) << "no message window";
    const std::string box = WindowNamed("^sdtcompare$");

    std::smatch m;
    const std::string motif = Output("xprop -id " + box + " _MOTIF_WM_HINTS");
    ASSERT_TRUE(std::regex_search(motif, m, std::regex(R"(= (0x[0-9a-f]+), (0x[0-9a-f]+), (0x[0-9a-f]+))"))) << motif;
    const unsigned long flags = std::stoul(m[1], nullptr, 16), functions = std::stoul(m[2], nullptr, 16),
                        decorations = std::stoul(m[3], nullptr, 16);
    constexpr unsigned long kFunctionsGiven = 1, kDecorationsGiven = 2, kAll = 1;
    constexpr unsigned long kMinimizeFunction = 0x08, kMaximizeFunction = 0x10, kCloseFunction = 0x20;
    constexpr unsigned long kMinimizeButton = 0x20, kMaximizeButton = 0x40;
    EXPECT_TRUE((flags & kFunctionsGiven) && (flags & kDecorationsGiven)) << motif;
    EXPECT_EQ(functions & (kAll | kMinimizeFunction | kMaximizeFunction | kCloseFunction), kCloseFunction) << motif;
    EXPECT_EQ(decorations & (kAll | kMinimizeButton | kMaximizeButton), 0u) << motif;

    if (GetParam() == WindowManager::Openbox) {
        const std::string actions = Output("xprop -id " + box + " _NET_WM_ALLOWED_ACTIONS");
        EXPECT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << actions;
        EXPECT_EQ(actions.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos) << actions;
        EXPECT_EQ(actions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << actions;
    }
    AnswerMessage();
}

// The whole screen in grey, one byte a pixel, row by row.
std::string GreyScreen()
{
    std::string screen = Output("import -window root -colorspace gray -depth 8 gray:-");
    if (screen.size() != std::size_t{kScreenWidth} * kScreenHeight) screen.clear();
    return screen;
}

// The pixels of the title bar that stand out from their row's background:
// the window manager's icon, buttons and the title's letters.
int TitleInk(const Outer& window)
{
    const std::string screen = GreyScreen();
    if (screen.empty()) return -1;
    int ink = 0;
    for (int y = window.top + 1; y < window.clientTop - 1; ++y) {
        const auto row = std::string_view(screen).substr(std::size_t(y) * kScreenWidth);
        int count[256] = {};
        for (int x = window.left + 1; x < window.left + window.width - 1; ++x) ++count[std::uint8_t(row[x])];
        const int background = int(std::max_element(std::begin(count), std::end(count)) - std::begin(count));
        for (int x = window.left + 1; x < window.left + window.width - 1; ++x) {
            ink += std::abs(std::uint8_t(row[x]) - background) > 48;
        }
    }
    return ink;
}

// A box with a short text is still wide enough for the whole title: its title
// bar shows what a box with a long text shows, not "sd… e".
TEST_P(RealWindow, MessageBoxIsWideEnoughForItsTitle)
{
    if (GetParam() == WindowManager::None) GTEST_SKIP() << "no title bar without a window manager";
    Click(kCalculate);  // the invalid-input message, wider than its title
    ASSERT_TRUE(WaitForWindow("^sdtcompare$")) << "no message window";
    const int wide = TitleInk(SettledMessageBox());
    AnswerMessage();

    Enter("0.15", "0.75", "0.3", "0.9", "100");
    Click(kCalculate);
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    SaveAs(fifo);  // without a reader: "I/O error 6."
    ASSERT_TRUE(WaitForWindow("^sdtcompare$")) << "no message window";
    const Outer box = SettledMessageBox();
    const int narrow = TitleInk(box);
    AnswerMessage();
    EXPECT_GT(wide, 0);
    EXPECT_GE(narrow, wide - wide / 50) << "the title is cut in a box " << box.width << " wide";
}

// A value wider than its cell scrolls inside the cell's editor, which
// covers no other cell: a click on the next cell edits that cell.
TEST_P(RealWindow, LongValueStaysInItsCell)
{
    Enter("0.123456789012345678", "0.75", "0.3", "0.9", "100");
    Click(kCalculate);
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(WindowNamed("^sdtcompare$").empty()) << "an input was refused";
    const std::string bytes = ExportAs("long.txt");
    EXPECT_NE(bytes.find("\r\nf = 0.123456789012346\r\nh = 0.75\r\n"), std::string::npos) << bytes;
}

// The window takes the keyboard focus at start, with or without a window
// manager, and (1, 1) shows its editor rather than a selected cell: what is
// typed at once goes there.
TEST_P(RealWindow, StartsWithTheEditorOpenOnTheFirstCell)
{
    EXPECT_EQ(Output("xdotool getwindowfocus"), WindowNamed("^Form1$") + "\n");
    const std::string screen = GreyScreen();
    ASSERT_FALSE(screen.empty());
    const auto grey = [&](Point p) {
        return int(std::uint8_t(screen[(client_.y + p.y) * kScreenWidth + client_.x + p.x]));
    };
    EXPECT_EQ(grey(Cell(1, 1)), grey(Cell(2, 2))) << "(1, 1) is drawn as a selected cell, not as an editor";

    Type("0.15");
    const char* others[] = {"0.75", "0.3", "0.9"};
    for (int i = 1; i < 4; ++i) {
        Click(Cell(1 + i % 2, 1 + i / 2));
        Type(others[i - 1]);
    }
    Click(kTrialCount);
    Type("100");
    Click(kCalculate);
    EXPECT_EQ(ExportAs("first.txt"), WithCrLf(kFullReport));
}

// Qt's own words read as in the rest of the window, in Japanese: the save
// dialog's title is not "Save As".
TEST_P(RealWindow, SaveDialogIsInJapanese)
{
    Enter("0.15", "0.75", "0.3", "0.9", "100");
    Click(kCalculate);
    Click(kExport);
    ASSERT_TRUE(WaitForSaveDialog()) << "no save dialog";
    std::string title = Output("xdotool getwindowname " + SaveDialogWindow());
    if (!title.empty() && title.back() == '\n') title.pop_back();
    EXPECT_NE(title, "Save As");
    EXPECT_TRUE(std::any_of(title.begin(), title.end(), [](char c) { return std::uint8_t(c) >= 0x80; }))
        << "not Japanese: " << title;
    Key("Escape");
}

// From the start, activated or not: there is nothing to export yet.
TEST_P(RealWindow, ExportWaitsForTheFirstReport)
{
    Click(kExport);
    std::this_thread::sleep_for(700ms);
    EXPECT_TRUE(SaveDialogWindow().empty()) << "a save dialog opened before anything was calculated";
}

INSTANTIATE_TEST_SUITE_P(BareX, RealWindow, testing::Values(WindowManager::None));
INSTANTIATE_TEST_SUITE_P(Openbox, RealWindow, testing::Values(WindowManager::Openbox));

}  // namespace
