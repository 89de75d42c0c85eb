#pragma once

#include <span>

#include "analysis/group/outcome.h"
#include "analysis/group/rounding.h"

namespace sdt::group {

// n, mean, SD (n - 1), SE, the t interval of the mean at `level`, median.
// SD, SE and the interval need two values, the rest one. A spread of rounding
// alone (of the values, or of the operands they are differences of) is an SD
// of 0, and a mean of rounding alone is 0.
Summary Describe(std::span<const long double> values, long double level, const Tolerance& operands = Tolerance());

// The quantile of Student's t with df degrees of freedom at (1 + level) / 2.
long double TwoSidedT(long double df, long double level);

// The median: the middle value, or the mean of the two middle values.
long double Median(std::span<const long double> values);

}  // namespace sdt::group
