/*
 * Keeps one process-wide set of counters for the run and turns them into the text of the progress
 * line. A ProgressShown gives its line a callback that reads the counters afresh at each call, so
 * the working code only updates atomics.
 */
#include "app/progress.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace sdt::terminal {

namespace {

std::string Megabytes(std::uint64_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

std::string Text(ProgressShown::Phase phase, std::chrono::steady_clock::time_point start)
{
    const RunProgress& p = Progress();
    switch (phase) {
    case ProgressShown::Phase::Reading: {
        // With 2500000 bytes read of 10000000 the text ends "2.5 MB of 10.0 MB"; a size of 0 drops
        // the second half.
        const std::uint64_t bytes = p.bytes;
        return "sdtreport: reading the table: " + Megabytes(p.bytesRead) +
               (bytes ? " of " + Megabytes(bytes) : std::string());
    }
    case ProgressShown::Phase::Analysing:
        return "sdtreport: analysing: " + std::to_string(p.done.load()) + " of " + std::to_string(p.steps.load()) +
               " cells";
    case ProgressShown::Phase::Fitting: {
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
        return "sdtreport: fitting: " + std::to_string(seconds) + " s";
    }
    }
    return {};
}

}  // namespace

RunProgress& Progress()
{
    static RunProgress progress;
    return progress;
}

std::size_t CountedSource::Read(char* buffer, std::size_t size)
{
    const std::size_t n = in_.Read(buffer, size);
    Progress().bytesRead += n;
    return n;
}

// The callback holds this, so line_ must stay the last member: phase_ and start_ are then set
// before it and outlive it.
ProgressShown::ProgressShown(Phase phase)
    : phase_(phase), start_(std::chrono::steady_clock::now()),
      line_(STDERR_FILENO, [this] { return Text(phase_, start_); })
{
}

}  // namespace sdt::terminal
