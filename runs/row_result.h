#pragma once

#include <cstddef>
#include <cstdint>

#include "table/row_pipeline.h"

namespace sdt::runs {

// What became of a row or a cell.
enum class RowResult {
    Complete,     // every value computed
    Refused,      // an input refused or a calculation stopped
    RateAtBound,  // values left empty by a rate of 0 or 1, which a correction fills
    Incomplete,   // values left empty for another reason
};
static_assert(static_cast<std::size_t>(RowResult::Incomplete) < table::kMaxRowOutcomes);

// How many rows came to each result.
struct RowTally {
    table::RowCounts counts;

    std::uint64_t& operator[](RowResult result) { return counts.counts[static_cast<std::size_t>(result)]; }
    std::uint64_t operator[](RowResult result) const { return counts.counts[static_cast<std::size_t>(result)]; }
    std::uint64_t rows() const { return counts.rows(); }
    bool AllComplete() const { return rows() == (*this)[RowResult::Complete]; }
    RowTally& operator+=(const RowTally& other)
    {
        counts += other.counts;
        return *this;
    }
};

}  // namespace sdt::runs
