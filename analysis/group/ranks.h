#pragma once

#include <span>
#include <vector>

#include "analysis/group/rounding.h"

namespace sdt::group {

// Ranks 1 to n, ties given the mean of the ranks they share, with the sum
// over tie groups of t^3 - t that the rank tests' variances are corrected by.
// Values that differ by their rounding alone (theirs, or that of the operands
// they are differences of) tie.
struct Ranking {
    std::vector<long double> ranks;  // in the order of the values
    long double ties = 0;            // sum of t^3 - t
};

Ranking Rank(std::span<const long double> values, const Tolerance& operands = Tolerance());

}  // namespace sdt::group
