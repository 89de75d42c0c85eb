#pragma once

#include <optional>
#include <vector>

#include "analysis/group/repeated.h"

namespace sdt::group {

struct Interval {
    long double lo, hi;
};

// Within-participant intervals of each condition's mean: Cousineau's
// normalisation (each participant's values less the participant's mean plus
// the grand mean) with Morey's correction (the spread scaled by
// sqrt(k / (k - 1))), and t(n - 1) at `level`. Nothing for fewer than two
// participants or two conditions: one for each of the `conditions`, however
// few the rows.
std::vector<std::optional<Interval>> WithinIntervals(const Rows& rows, std::size_t conditions, long double level);

}  // namespace sdt::group
