#pragma once

#include <span>
#include <vector>

namespace sdt::group {

// Ranks 1 to n, ties given the mean of the ranks they share, with the sum
// over tie groups of t^3 - t that the rank tests' variances are corrected by.
// Values that differ by their rounding alone tie.
struct Ranking {
    std::vector<long double> ranks;  // in the order of the values
    long double ties = 0;            // sum of t^3 - t
};

Ranking Rank(std::span<const long double> values);

}  // namespace sdt::group
