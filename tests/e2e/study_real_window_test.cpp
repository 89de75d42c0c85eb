// sdtstudy in a real X server, driven from the keyboard as a person would:
// what it shows, copies and exports for a table is what sdtreport gives for
// the same table. Every test runs on a bare X server and again under a window
// manager (openbox).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/e2e/x_session.h"
#include "tests/read_file.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace sdt::e2e;

// The whole window fits, frame included, wherever openbox puts it.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

const fs::path kFixtures = STUDY_WINDOW_FIXTURES;
const fs::path kTrialLog = kFixtures / "two_conditions.csv";
const fs::path kCountTable = kFixtures / "two_conditions.counts.tsv";
constexpr char kTitle[] = "two_conditions.csv — sdtstudy";
constexpr char kPastedTitle[] = "pasted cells — sdtstudy";

using Table = std::vector<std::vector<std::string>>;

std::string Bytes(const fs::path& path) { return ReadWholeFile(path.string()); }

// RFC 4180, as sdtreport writes it: quoted fields may hold commas, quotes and
// line breaks.
Table ParseCsv(const std::string& text)
{
    Table rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, started = false;  // `started`: the row has a field begun
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = started = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            started = true;
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r') ++i;
            row.push_back(std::move(field));
            rows.push_back(std::move(row));
            field.clear(), row.clear();
            started = false;
        } else {
            field += c, started = true;
        }
    }
    if (started) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

// What Copy puts on the clipboard: fields between tabs, rows ending in '\n'.
// A '\r' left in a field is a fault the comparison shows.
Table ParseCopied(const std::string& text)
{
    Table rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::vector<std::string>& row = rows.emplace_back();
        std::size_t from = start;
        for (std::size_t tab; (tab = text.find('\t', from)) < end; from = tab + 1)
            row.push_back(text.substr(from, tab - from));
        row.push_back(text.substr(from, end - from));
        start = end + 1;
    }
    return rows;
}

// The first cell that differs, named by its row and column.
testing::AssertionResult SameTable(const Table& shown, const Table& expected)
{
    for (std::size_t r = 0; r < std::max(shown.size(), expected.size()); ++r) {
        if (r >= shown.size())
            return testing::AssertionFailure() << "the window lacks row " << r << " of " << expected.size();
        if (r >= expected.size())
            return testing::AssertionFailure() << "the window has " << shown.size() << " rows, not " << expected.size();
        for (std::size_t c = 0; c < std::max(shown[r].size(), expected[r].size()); ++c) {
            const std::string column = c < expected[0].size() ? expected[0][c] : std::to_string(c);
            if (c >= shown[r].size() || c >= expected[r].size()) {
                return testing::AssertionFailure()
                       << "row " << r << " has " << shown[r].size() << " fields in the window, " << expected[r].size()
                       << " in sdtreport's";
            }
            if (shown[r][c] != expected[r][c]) {
                return testing::AssertionFailure() << "row " << r << ", column " << column << ": the window shows \""
                                                   << shown[r][c] << "\", sdtreport \"" << expected[r][c] << "\"";
            }
        }
    }
    return testing::AssertionSuccess();
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// How far a process has read a file: its descriptor's offset, none while it
// holds no descriptor of the file.
std::optional<long long> ReadingOffset(pid_t pid, const fs::path& file)
{
    const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    std::error_code error;
    for (fs::directory_iterator it(fds, error), end; !error && it != end; it.increment(error)) {
        std::error_code gone;
        if (fs::read_symlink(it->path(), gone) != file || gone) continue;
        std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + it->path().filename().string());
        for (std::string word; info >> word;) {
            if (word == "pos:" && info >> word) return std::stoll(word);
        }
    }
    return std::nullopt;
}

// A trial log of the fixture's participants and conditions, `megabytes`
// long: a reading of seconds.
void WriteBigTrialLog(const fs::path& path, int megabytes)
{
    std::string block;
    for (int p = 1; p <= 10; ++p) {
        for (const char* condition : {"quiet", "noisy"}) {
            for (const char* trial : {"signal,yes", "signal,no", "noise,yes", "noise,no"}) {
                block += (p < 10 ? "P0" : "P") + std::to_string(p) + "," + condition + "," + trial + "\n";
            }
        }
    }
    std::string chunk;
    while (chunk.size() < (1u << 20)) chunk += block;
    std::ofstream out(path, std::ios::binary);
    out << "participant,condition,stimulus,response\n";
    for (int i = 0; i < megabytes; ++i) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
}

class StudyRealWindow : public testing::TestWithParam<WindowManager> {
protected:
    // One X server for the suite; sdtreport's results for the trial log,
    // computed once.
    static void SetUpTestSuite()
    {
        if (!Shell("command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xclip >/dev/null"))
            return;
        xserver_ = StartXvfb(kScreenWidth, kScreenHeight);
        expected_ = fs::temp_directory_path() / ("sdt-study-window-expected-" + std::to_string(getpid()));
        fs::create_directories(expected_ / "group");
        const std::string tool = Quote(SDTREPORT_PATH);
        // Exit status 1: two cells have a rate of 0 or 1, as the fixture means.
        for (const std::string& command :
             {tool + " cells " + Quote(kTrialLog) + " >" + Quote(expected_ / "cells.csv") + " 2>/dev/null",
              tool + " group " + Quote(kTrialLog) + " --csv " + Quote(expected_ / "group") + " --plot " +
                  Quote(expected_ / "plot.png") + " >/dev/null 2>&1"}) {
            const int status = std::system(command.c_str());
            if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) toolProblem_ += command + " failed\n";
        }
    }

    static void TearDownTestSuite()
    {
        Stop(xserver_.pid);
        fs::remove_all(expected_);
    }

    void SetUp() override
    {
        if (xserver_.display.empty()) GTEST_SKIP() << "Xvfb, xdotool or xclip is missing";
        ASSERT_TRUE(toolProblem_.empty()) << toolProblem_;
        dir_ = fs::temp_directory_path() / ("sdt-study-window-" + std::to_string(getpid()));
        fs::create_directories(dir_ / "config");
        fs::create_directories(dir_ / "runtime");
        fs::permissions(dir_ / "runtime", fs::perms::owner_all);
        setenv("HOME", dir_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (dir_ / "runtime").c_str(), 1);
        if (GetParam() == WindowManager::Openbox) {
            ASSERT_TRUE(Shell("command -v openbox >/dev/null")) << "openbox is missing";
            wm_ = StartOpenbox(dir_);
            ASSERT_GT(wm_, 0) << "openbox did not start";
        }
    }

    void TearDown() override
    {
        int status = 0;
        if (app_ > 0 && waitpid(app_, &status, WNOHANG) == app_) {
            app_ = -1;
            ADD_FAILURE() << "sdtstudy ended during the test, "
                          << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                                  : "with status " + std::to_string(WEXITSTATUS(status)));
        }
        if (HasFailure() && !xserver_.display.empty()) {
            const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(test->test_suite_name()) + "." + test->name();
            std::replace(name.begin(), name.end(), '/', '-');
            Shell("import -window root " + Quote(std::string(SCREENSHOT_DIR) + "/" + name + ".png") + " 2>/dev/null");
        }
        Stop(app_);
        for (pid_t& server : clipboardServers_) Stop(server);
        Stop(wm_);
        fs::remove_all(dir_);
    }

    // Starts sdtstudy in English and waits for its window to have the keyboard.
    void Launch(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> line = {SDTSTUDY_PATH, "--lang", "en"};
        line.insert(line.end(), arguments.begin(), arguments.end());
        app_ = Spawn(line);
        ASSERT_GT(app_, 0);
        ASSERT_TRUE(WaitUntil(
            [&] {
                main_ = Trimmed(
                    Output("xdotool search --onlyvisible --pid " + std::to_string(app_) + " 2>/dev/null | head -n 1"));
                return !main_.empty();
            },
            15s))
            << "the window did not appear";
        ASSERT_TRUE(WaitUntil([&] { return FocusedWindow() == main_; }, 10s)) << "the window did not get the keyboard";
    }

    std::string Title() const { return WindowName(main_); }

    bool WaitForTitle(const std::string& title, std::chrono::milliseconds limit = 20s) const
    {
        return WaitUntil([&] { return Title() == title; }, limit);
    }

    static std::string Clipboard() { return Output("timeout 5 xclip -o -selection clipboard 2>/dev/null"); }

    // A process of ours holds `text` as the clipboard, as a spreadsheet would.
    void SetClipboard(const std::string& text)
    {
        const fs::path file = dir_ / ("clipboard-" + std::to_string(clipboardServers_.size()));
        std::ofstream(file, std::ios::binary) << text;
        clipboardServers_.push_back(
            Spawn({"sh", "-c", "exec xclip -quiet -selection clipboard -i " + Quote(file) + " >/dev/null 2>&1"}));
        ASSERT_TRUE(WaitUntil([&] { return Clipboard() == text; }, 5s)) << "xclip did not take the clipboard";
    }

    // Ctrl+A and Ctrl+C on the tab shown, read back from the clipboard.
    std::string Copy()
    {
        SetClipboard("-");
        Key("ctrl+a");
        Key("ctrl+c");
        std::string text;
        WaitUntil([&] { return (text = Clipboard()) != "-"; }, 5s);
        return text == "-" ? std::string() : text;
    }

    // The tab's table copied whole. Copy takes the table only with the
    // keyboard in it (the report above the tests table takes it otherwise);
    // Tab moves the keyboard on, as a person would.
    std::string CopyTable(std::string_view firstColumn)
    {
        std::string text;
        for (int tabs = 0; tabs < 4; ++tabs) {
            if (tabs) Key("Tab");
            text = Copy();
            if (text.starts_with(std::string(firstColumn) + '\t')) break;
        }
        return text;
    }

    // The cells and the group tests on the tabs are sdtreport's for the trial
    // log; the tests include the paired test of the two conditions.
    void ExpectTheToolsResults()
    {
        const Table expectedCells = ParseCsv(Bytes(expected_ / "cells.csv"));
        const Table expectedTests = ParseCsv(Bytes(expected_ / "group" / "tests.csv"));
        ASSERT_TRUE(std::any_of(expectedTests.begin(), expectedTests.end(), [](const auto& row) {
            return row.size() > 1 && row[1] == "paired_t";
        })) << "the fixture no longer makes a paired test";
        EXPECT_TRUE(SameTable(ParseCopied(CopyTable("participant")), expectedCells)) << "on the Cells tab";
        Key("alt+t");
        EXPECT_TRUE(SameTable(ParseCopied(CopyTable("index")), expectedTests)) << "on the Tests tab";
    }

    // Waits for the dialog titled `title` to take the keyboard.
    std::string AwaitDialog(const std::string& title)
    {
        std::string dialog;
        WaitUntil([&] { return !(dialog = WindowNamed("^" + title)).empty() && FocusedWindow() == dialog; }, 10s);
        return dialog;
    }

    // Once a dialog has closed, the keyboard is back in the main window:
    // without a window manager nothing else gives it back, and openbox now
    // and then leaves it nowhere after the question whether to replace a file.
    void BackToMainWindow()
    {
        ASSERT_TRUE(WaitUntil([&] { return FocusedWindow() == main_; }, 5s))
            << "the main window did not get the keyboard back from the dialog";
    }

    // Names `path` in the file dialog titled `title` that `key` opens, typed
    // as a person would; a save dialog asks whether to replace a file, and
    // is told yes.
    void ChooseFile(const std::string& key, const std::string& title, const fs::path& path)
    {
        Key(key);
        ASSERT_FALSE(AwaitDialog(title).empty()) << "no dialog \"" << title << "\"";
        const bool replacing = key == "ctrl+s" && fs::exists(path);
        Key("ctrl+a");
        Type(path.string());
        Key("Return");
        if (replacing) {
            ASSERT_TRUE(WaitUntil([&] { return WindowsNamed("^" + title).size() == 2; }, 5s))
                << "no question whether to replace " << path;
            Key("alt+y");
        }
        ASSERT_TRUE(WaitUntil([&] { return WindowsNamed("^" + title).empty(); }, 5s)) << "the dialog stays open";
        BackToMainWindow();
    }

    // Exports the tab shown to `path` and waits for the file to hold other bytes.
    std::string Export(const std::string& title, const fs::path& path)
    {
        const std::string before = Bytes(path);
        ChooseFile("ctrl+s", title, path);
        std::string bytes;
        WaitUntil([&] { return fs::exists(path) && (bytes = Bytes(path)) != before; }, 10s);
        return bytes;
    }

    static inline XServer xserver_;
    static inline fs::path expected_;  // sdtreport's cells.csv, group/*.csv and plot.png
    static inline std::string toolProblem_;
    pid_t wm_ = -1;
    pid_t app_ = -1;
    std::string main_;  // the main window
    std::vector<pid_t> clipboardServers_;
    fs::path dir_;
};

TEST_P(StudyRealWindow, TrialLogOnTheCommandLineShowsTheToolsCellsAndPairedTest)
{
    ASSERT_NO_FATAL_FAILURE(Launch({kTrialLog.string()}));
    ASSERT_TRUE(WaitForTitle(kTitle)) << "shown: " << Title();
    ExpectTheToolsResults();
}

// The same cells as a count table copied from a spreadsheet: its own column
// names, tab-separated.
TEST_P(StudyRealWindow, PastedCountTableGivesTheSameResults)
{
    ASSERT_NO_FATAL_FAILURE(Launch({}));
    ASSERT_EQ(Title(), "sdtstudy");
    ASSERT_NO_FATAL_FAILURE(SetClipboard(Bytes(kCountTable)));
    Key("ctrl+v");
    ASSERT_TRUE(WaitForTitle(kPastedTitle)) << "shown: " << Title();
    ExpectTheToolsResults();
}

// The exports are the bytes sdtreport writes, each replacing what was there
// at once, with nothing left beside it; the table read is never written.
TEST_P(StudyRealWindow, ExportsAreTheToolsFiles)
{
    const fs::path input = dir_ / kTrialLog.filename();
    fs::copy_file(kTrialLog, input);
    const fs::path out = dir_ / "out";
    fs::create_directories(out);
    // Longer than the table: a writer that does not truncate leaves its tail.
    std::ofstream(out / "cells.csv") << std::string(20000, 'x');
    ASSERT_NO_FATAL_FAILURE(Launch({input.string()}));
    ASSERT_TRUE(WaitForTitle(kTitle)) << "shown: " << Title();

    ASSERT_NO_FATAL_FAILURE(ChooseFile("ctrl+s", "Export a table", input));
    std::string cells, tests, png;
    ASSERT_NO_FATAL_FAILURE(cells = Export("Export a table", out / "cells.csv"));
    EXPECT_EQ(cells, Bytes(expected_ / "group" / "cells.csv"));
    // Handled before the export that followed it.
    EXPECT_EQ(Bytes(input), Bytes(kTrialLog)) << "the table read was written";
    Key("alt+t");
    ASSERT_NO_FATAL_FAILURE(tests = Export("Export a table", out / "tests.csv"));
    EXPECT_EQ(tests, Bytes(expected_ / "group" / "tests.csv"));
    Key("alt+p");
    ASSERT_NO_FATAL_FAILURE(png = Export("Export the picture", out / "plot.png"));
    EXPECT_TRUE(png == Bytes(expected_ / "plot.png"))
        << "plot.png differs from sdtreport's (" << png.size() << " bytes, " << Bytes(expected_ / "plot.png").size()
        << " expected)";
    std::set<std::string> written;
    for (const fs::directory_entry& entry : fs::directory_iterator(out))
        written.insert(entry.path().filename().string());
    EXPECT_EQ(written, (std::set<std::string>{"cells.csv", "plot.png", "tests.csv"}));
}

// An analysis saved with the keyboard, and opened by a new window from the
// command line, gives the same exports byte for byte.
TEST_P(StudyRealWindow, AnAnalysisSavedOpensToTheSameExports)
{
    const fs::path input = dir_ / kTrialLog.filename();
    fs::copy_file(kTrialLog, input);
    fs::create_directories(dir_ / "analyses");
    fs::create_directories(dir_ / "out");
    const fs::path analysis = dir_ / "analyses" / "two_conditions.sdtstudy";
    ASSERT_NO_FATAL_FAILURE(Launch({input.string()}));
    ASSERT_TRUE(WaitForTitle(kTitle)) << "shown: " << Title();
    // The Analysis box's first control is the correction.
    Key("alt+a");
    Key("Down");
    Key("alt+t");
    std::string corrected;
    ASSERT_NO_FATAL_FAILURE(corrected = Export("Export a table", dir_ / "out" / "tests.csv"));
    ASSERT_NE(corrected, Bytes(expected_ / "group" / "tests.csv")) << "the correction was not chosen";
    ASSERT_NO_FATAL_FAILURE(ChooseFile("ctrl+shift+s", "Save the analysis", analysis));
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(analysis); }, 5s)) << "no analysis written";

    Stop(app_);
    ASSERT_NO_FATAL_FAILURE(Launch({analysis.string()}));
    ASSERT_TRUE(WaitForTitle(kTitle)) << "shown: " << Title();
    Key("alt+t");
    std::string reopened;
    ASSERT_NO_FATAL_FAILURE(reopened = Export("Export a table", dir_ / "out" / "reopened.csv"));
    EXPECT_EQ(reopened, corrected);
}

// Esc stops a long reading: the file is let go before its end, the table
// shown before stays, and the window takes the next table.
TEST_P(StudyRealWindow, CancelledReadingKeepsTheTableShown)
{
    WriteBigTrialLog(dir_ / "big.csv", 400);
    const fs::path big = fs::canonical(dir_ / "big.csv");  // as the program's descriptor names it
    const auto size = static_cast<long long>(fs::file_size(big));
    ASSERT_NO_FATAL_FAILURE(Launch({kTrialLog.string()}));
    ASSERT_TRUE(WaitForTitle(kTitle)) << "shown: " << Title();
    const Table cells = ParseCsv(Bytes(expected_ / "cells.csv"));
    ASSERT_TRUE(SameTable(ParseCopied(CopyTable("participant")), cells)) << "before the reading";

    ASSERT_NO_FATAL_FAILURE(ChooseFile("ctrl+o", "Open a table", big));
    long long read = 0;
    ASSERT_TRUE(WaitUntil([&] { return (read = ReadingOffset(app_, big).value_or(0)) > 0; }, 10s)) << "no reading";
    Key("Escape");
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::optional<long long> offset = ReadingOffset(app_, big);
            read = offset.value_or(read);
            return !offset;
        },
        3s))
        << "the file is still being read after Esc";
    EXPECT_LT(read, size) << "the reading ended before Esc: a bigger file is needed";
    EXPECT_EQ(Title(), kTitle);
    EXPECT_TRUE(SameTable(ParseCopied(CopyTable("participant")), cells)) << "after Esc";

    ASSERT_NO_FATAL_FAILURE(SetClipboard(Bytes(kCountTable)));
    Key("ctrl+v");
    ASSERT_TRUE(WaitForTitle(kPastedTitle)) << "shown: " << Title();
    EXPECT_TRUE(SameTable(ParseCopied(CopyTable("participant")), cells)) << "pasted after Esc";
}

INSTANTIATE_TEST_SUITE_P(BareX, StudyRealWindow, testing::Values(WindowManager::None));
INSTANTIATE_TEST_SUITE_P(Openbox, StudyRealWindow, testing::Values(WindowManager::Openbox));

}  // namespace
