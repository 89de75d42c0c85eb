#include "io/progress_line.h"

#include <unistd.h>

#include "io/printable.h"

namespace sdt::io {

namespace {

void WriteAll(int fd, const std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;  // a line of progress is not worth a failure
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

ProgressLine::ProgressLine(int fd, std::function<std::string()> text, Clock::duration delay, Clock::duration interval)
    : fd_(fd), text_(std::move(text))
{
    if (!::isatty(fd_)) return;
    thread_ = std::thread([this, delay, interval] {
        std::unique_lock lock(mutex_);
        if (stop_.wait_for(lock, delay, [this] { return stopping_; })) return;
        do {
            Draw();
        } while (!stop_.wait_for(lock, interval, [this] { return stopping_; }));
    });
}

ProgressLine::~ProgressLine()
{
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    thread_.join();
    if (drawn_) WriteAll(fd_, "\r\x1b[K");
}

void ProgressLine::Draw()
{
    WriteAll(fd_, "\r" + Printable(text_()) + "\x1b[K");
    drawn_ = true;
}

}  // namespace sdt::io
