#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "table/csv.h"

namespace sdt::table {

// How many rows came to each outcome, as the row writer numbers them.
inline constexpr std::size_t kMaxRowOutcomes = 4;
struct RowCounts {
    std::uint64_t counts[kMaxRowOutcomes] = {};

    std::uint64_t rows() const;
    RowCounts& operator+=(const RowCounts& other);
};

// Turns one record into its output line, appended to `line` with its line
// end. Called on several threads at once, so it must not change shared state.
// Returns the row's outcome, below kMaxRowOutcomes.
using RowWriter = std::function<std::size_t(const CsvRecord& record, std::string& line)>;

// The number of cores this process may use, at least 1.
unsigned DefaultJobs();

// What the blocks of records and lines in flight may hold at once, whatever
// the number of threads.
inline constexpr std::size_t kBytesInFlight = 4 << 20;

// Reads every remaining record, checks that each has `width` fields, and
// writes each record's line to `out` in input order. With jobs > 1 a reader
// thread hands blocks of records to `jobs` worker threads while the calling
// thread writes finished blocks in order; the reader waits while the blocks
// not yet written hold kBytesInFlight, so memory stays flat for any number
// of rows and threads. Where the system starts fewer threads than asked, the
// rows are computed on those it starts (on the calling thread alone if none).
// Returns how the rows came out. An input error (TableError) is thrown
// after the lines of every record before it are written; nothing of the
// record it stopped in is. Stops early, returning, when `out` fails.
RowCounts RunRowPipeline(CsvReader& records, std::size_t width, const RowWriter& row, std::ostream& out, unsigned jobs);

}  // namespace sdt::table
