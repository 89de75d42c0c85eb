#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace sdt::io {

// A line that says how a long run goes, on a terminal only: written after
// `delay`, redrawn every `interval` from `text` over the line before, and
// wiped at the end, so that a run's own output and messages are never
// mixed with it and a file or pipe never receives it.
class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    ProgressLine(int fd, std::function<std::string()> text, Clock::duration delay = std::chrono::seconds(1),
                 Clock::duration interval = std::chrono::milliseconds(250));
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

private:
    void Draw();

    int fd_;
    std::function<std::string()> text_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    bool drawn_ = false;
    std::thread thread_;
};

}  // namespace sdt::io
