// The study window reading a 10-million-row trial log: whether it keeps
// answering while the log is read, and how fast and how big the reading is.
// Offscreen unless QT_QPA_PLATFORM says otherwise; the settings go to a
// temporary folder, so the user's recent files stay as they were.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMetaEnum>
#include <QProgressBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "study_window/application.h"
#include "study_window/main_window.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using sdt::study_window::StudyWindow;

// The shape scripts/bench-cells reads: 2,000 participants x 4 conditions x 1,250 trials.
constexpr int kParticipants = 2000;
constexpr int kConditions = 4;
constexpr int kTrials = 1250;
constexpr double kRows = double(kParticipants) * kConditions * kTrials;

// The timer that keeps an event always due, so that an idle loop shows no gap.
constexpr int kTickMs = 2;
// Watched on after the reading has ended, so that the results' first paints count.
constexpr int kTailMs = 500;
constexpr int kGiveUpMs = 10 * 60 * 1000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The log is made once and kept in the temporary folder, as making it takes
// far longer than reading it (delete it when make_trial_log.py changes).
std::string TrialLog(std::string& problem)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "sdtstudy-bench";
    const fs::path log = folder / ("trials-" + std::to_string(kParticipants) + "x" + std::to_string(kConditions) + "x" +
                                   std::to_string(kTrials) + ".csv");
    std::error_code error;
    if (fs::file_size(log, error) > 0 && !error) return log;
    fs::create_directories(folder, error);
    const std::string part = log.string() + ".part";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, part.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string p = std::to_string(kParticipants), c = std::to_string(kConditions), t = std::to_string(kTrials);
    char* argv[] = {const_cast<char*>("/usr/bin/python3"),
                    const_cast<char*>(MAKE_TRIAL_LOG),
                    p.data(),
                    c.data(),
                    t.data(),
                    nullptr};
    pid_t pid = -1;
    int status = -1;
    std::fprintf(stderr, "making %s once...\n", log.c_str());
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0) {
        problem = "bench/make_trial_log.py failed";
        return {};
    }
    fs::rename(part, log, error);
    if (error) problem = "cannot keep " + log.string() + ": " + error.message();
    return log;
}

// The process's resident memory (VmRSS), or its peak since it was last reset (VmHWM).
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double MemoryMiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ':', 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
}

// A gap is the wall time between two events that the GUI thread's event loop
// hands out: from the start of one to the start of the next, the first
// measured from the call that starts the reading and the last to the end of
// watching. Events sent while another is handled belong to that handling, so
// only the outermost count. A timer due every kTickMs keeps the loop from
// idling, so a gap well above kTickMs is time the thread spent away from its
// loop: what a user sees as a window that does not answer.
class WatchedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
        if (depth_ == 0) Stamp(receiver->metaObject()->className(), event->type());
        ++depth_;
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        return handled;
    }

    void StartWatching()
    {
        gaps_.clear();
        longest_ = longestCpuMs_ = 0;
        lastWhat_ = {"the call that starts the reading", QEvent::None};
        last_ = Clock::now();
        lastCpuMs_ = ThreadCpuMs();
        watching_ = true;
    }

    std::vector<double> StopWatching()
    {
        Stamp("", QEvent::None);
        watching_ = false;
        return std::move(gaps_);
    }

    // The GUI thread's own processor time within the longest gap: near the
    // gap where the window's code ran, far below it where the thread waited
    // (on a lock, or for a processor the machine's other work held).
    double LongestGapCpuMs() const { return longestCpuMs_; }

    // The receiver and the event whose handling the longest gap began with.
    std::string LongestGapEvent() const
    {
        const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(longestWhat_.second);
        return std::string(longestWhat_.first) + (type ? std::string(" ") + type : std::string());
    }

private:
    using What = std::pair<const char*, QEvent::Type>;

    void Stamp(const char* receiver, QEvent::Type type)
    {
        if (!watching_) return;
        const Clock::time_point now = Clock::now();
        const double cpu = ThreadCpuMs();
        const double gap = Ms(now - last_);
        if (gap > longest_) {
            longest_ = gap;
            longestCpuMs_ = cpu - lastCpuMs_;
            longestWhat_ = lastWhat_;
        }
        lastWhat_ = {receiver, type};
        gaps_.push_back(gap);
        last_ = now;
        lastCpuMs_ = cpu;
    }

    int depth_ = 0;
    bool watching_ = false;
    Clock::time_point last_;
    double lastCpuMs_ = 0;
    double longest_ = 0;
    double longestCpuMs_ = 0;
    What lastWhat_{"", QEvent::None};
    What longestWhat_{"", QEvent::None};
    std::vector<double> gaps_;
};

WatchedApplication* application = nullptr;

double Percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(i, values.size() - 1)];
}

double Median(const std::vector<double>& values) { return Percentile(values, 0.5); }

void SpinEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Watched {
    std::vector<double> gaps;
    double longestGapCpuMs = 0;
    std::string longestGapEvent;
    double readSeconds = 0;  // to workEnded, or to the reading thread's stop after a cancel
    double cancelToStopMs = 0;
    double peakMiB = 0;
    double beforeMiB = 0;
    int progressValues = 0;  // distinct values the progress bar showed
    bool ended = false;
};

// Opens the log in a shown window and runs its event loop, watching the gaps,
// until the reading has ended (or, where cancelAt is set, until the progress
// bar has passed it, the reading is cancelled and its thread has stopped), and
// kTailMs more.
Watched OpenAndWatch(StudyWindow& window, const std::string& log, int cancelAt = -1)
{
    auto* bar = window.findChild<QProgressBar*>();
    QAction* cancel = nullptr;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->shortcut() == QKeySequence(QKeySequence::Cancel)) cancel = action;
    }
    Watched watched;
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(kTickMs);
    std::vector<int> shown;
    Clock::time_point start, cancelledAt;
    bool cancelled = false;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (bar && bar->isVisible() && (shown.empty() || shown.back() != bar->value())) shown.push_back(bar->value());
        if (cancelAt >= 0 && !cancelled && cancel && bar && bar->value() >= cancelAt) {
            cancelled = true;
            cancelledAt = Clock::now();
            cancel->trigger();
        }
        if (cancelled && !watched.ended && QThreadPool::globalInstance()->activeThreadCount() == 0) {
            watched.ended = true;
            watched.readSeconds = Ms(Clock::now() - start) / 1e3;
            watched.cancelToStopMs = Ms(Clock::now() - cancelledAt);
            QTimer::singleShot(kTailMs, &loop, &QEventLoop::quit);
        }
    });
    const QMetaObject::Connection ended = QObject::connect(&window, &StudyWindow::workEnded, [&] {
        if (cancelAt >= 0) return;
        watched.ended = true;
        watched.readSeconds = Ms(Clock::now() - start) / 1e3;
        QTimer::singleShot(kTailMs, &loop, &QEventLoop::quit);
    });
    QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
    tick.start();
    ResetPeakMemory();
    watched.beforeMiB = MemoryMiB("VmRSS");
    application->StartWatching();
    start = Clock::now();
    window.OpenFile(QString::fromStdString(log));
    loop.exec();
    watched.gaps = application->StopWatching();
    watched.longestGapCpuMs = application->LongestGapCpuMs();
    watched.longestGapEvent = application->LongestGapEvent();
    watched.peakMiB = MemoryMiB("VmHWM");
    tick.stop();
    QObject::disconnect(ended);
    watched.progressValues = static_cast<int>(shown.size());
    return watched;
}

// Each iteration opens the log in a new window; the time is the reading's, to
// workEnded, and the counters are medians over the iterations.
void BM_OpenTrialLog(benchmark::State& state)
{
    std::string problem;
    const std::string log = TrialLog(problem);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const QString expectedTitle = QFileInfo(QString::fromStdString(log)).fileName() + QString::fromUtf8(" — sdtstudy");
    std::vector<double> maxGap, p99Gap, cpuInMaxGap, seconds, peak, before, over100;
    int progressValues = 0;
    std::string worstEvent;
    for (auto _ : state) {
        auto window = std::make_unique<StudyWindow>();
        window->show();
        SpinEvents(300);  // the first paints are start-up's, not the reading's
        const Watched watched = OpenAndWatch(*window, log);
        const auto* cells = window->findChild<QTableView*>("cells");
        const int rows = cells && cells->model() ? cells->model()->rowCount() : -1;
        if (!watched.ended || window->Busy() || window->windowTitle() != expectedTitle ||
            rows != kParticipants * kConditions) {
            state.SkipWithError(("the log was not read: title \"" + window->windowTitle().toStdString() + "\", " +
                                 std::to_string(rows) + " cells")
                                    .c_str());
            return;
        }
        state.SetIterationTime(watched.readSeconds);
        const double longest = *std::max_element(watched.gaps.begin(), watched.gaps.end());
        if (maxGap.empty() || longest > *std::max_element(maxGap.begin(), maxGap.end())) {
            worstEvent = watched.longestGapEvent;
        }
        maxGap.push_back(longest);
        p99Gap.push_back(Percentile(watched.gaps, 0.99));
        cpuInMaxGap.push_back(watched.longestGapCpuMs);
        seconds.push_back(watched.readSeconds);
        peak.push_back(watched.peakMiB);
        before.push_back(watched.beforeMiB);
        over100.push_back(static_cast<double>(
            std::count_if(watched.gaps.begin(), watched.gaps.end(), [](double g) { return g > 100; })));
        progressValues = std::max(progressValues, watched.progressValues);
        window.reset();
        SpinEvents(100);  // deferred deletions
    }
    state.counters["max_gap_ms"] = Median(maxGap);
    state.counters["max_gap_worst_ms"] = *std::max_element(maxGap.begin(), maxGap.end());
    state.counters["max_gap_gui_cpu_ms"] = Median(cpuInMaxGap);
    state.counters["p99_gap_ms"] = Median(p99Gap);
    state.counters["gaps_over_100ms"] = Median(over100);
    state.counters["load_s"] = Median(seconds);
    state.counters["rows_per_s"] = kRows / Median(seconds);
    // Memory freed after a load stays with the allocator, so only the first
    // load shows what a new window needs; the largest peak shows whether loads pile up.
    state.counters["before_MiB"] = before.front();
    state.counters["peak_MiB"] = peak.front();
    state.counters["peak_any_MiB"] = *std::max_element(peak.begin(), peak.end());
    state.counters["progress_steps"] = progressValues;
    state.SetLabel("worst gap in " + worstEvent);
}
BENCHMARK(BM_OpenTrialLog)->Iterations(5)->UseManualTime()->Unit(benchmark::kSecond);

// Cancel when the progress bar shows half: the table shown before stays, the
// window keeps answering, and the reading thread stops soon (polled every
// kTickMs). The time is from the start of the reading to the thread's stop.
void BM_CancelHalfway(benchmark::State& state)
{
    std::string problem;
    const std::string log = TrialLog(problem);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    std::vector<double> maxGap, toStop;
    for (auto _ : state) {
        auto window = std::make_unique<StudyWindow>();
        window->show();
        SpinEvents(300);
        const Watched watched = OpenAndWatch(*window, log, 500);
        const auto* bar = window->findChild<QProgressBar*>();
        if (!watched.ended || window->Busy() || window->windowTitle() != "sdtstudy" || !bar || bar->isVisible()) {
            state.SkipWithError(
                ("the reading was not cancelled: title \"" + window->windowTitle().toStdString() + "\"").c_str());
            return;
        }
        state.SetIterationTime(watched.readSeconds);
        maxGap.push_back(*std::max_element(watched.gaps.begin(), watched.gaps.end()));
        toStop.push_back(watched.cancelToStopMs);
        window.reset();
        SpinEvents(100);
    }
    state.counters["max_gap_ms"] = Median(maxGap);
    state.counters["cancel_to_stop_ms"] = Median(toStop);
}
BENCHMARK(BM_CancelHalfway)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    WatchedApplication app(argc, argv);
    application = &app;
    sdt::study_window::SetUpApplication(app, sdt::study_window::Language::English);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
