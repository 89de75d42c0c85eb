#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "io/progress_line.h"
#include "table/byte_source.h"

namespace sdt::terminal {

// How far this run has come: the table's bytes read, and the steps of the
// analysis (cells, rows) where it counts them.
struct RunProgress {
    std::atomic<std::uint64_t> bytesRead{0}, bytes{0};  // bytes 0: a pipe, of no known size
    std::atomic<std::uint64_t> done{0}, steps{0};
};
RunProgress& Progress();

// The table as read, each byte counted in Progress().
class CountedSource final : public table::ByteSource {
public:
    explicit CountedSource(table::ByteSource& in) : in_(in) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    table::ByteSource& in_;
};

// While in scope, a line on standard error, when it is a terminal, says
// what the run is doing: nothing else may be written there meanwhile.
class ProgressShown {
public:
    enum class Phase { Reading, Analysing, Fitting };
    explicit ProgressShown(Phase phase);

private:
    Phase phase_;
    std::chrono::steady_clock::time_point start_;
    io::ProgressLine line_;
};

}  // namespace sdt::terminal
