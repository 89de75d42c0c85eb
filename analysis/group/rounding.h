#pragma once

#include <cmath>
#include <limits>

namespace sdt::group {

// Indices equal in the data (the hit rates 0.7 - 0.6 and 0.4 - 0.3) differ
// by their rounding. Within this many units in the last place of the larger
// magnitude, values tie, and a spread is no spread.
inline constexpr long double kRoundingUlps = 64;

inline long double RoundingOf(long double magnitude)
{
    return kRoundingUlps * std::numeric_limits<long double>::epsilon() * std::fabs(magnitude);
}

}  // namespace sdt::group
