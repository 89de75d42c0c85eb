#pragma once

#include <optional>
#include <utility>

namespace sdt::group {

// The interval of the noncentrality parameter of a t statistic `t` with df
// degrees of freedom at `level`: the deltas at which t falls at the upper
// and the lower (1 - level)/2 tail of the noncentral t distribution. Empty
// where the distribution cannot be evaluated to its precision there (a |t| of
// about 1e5 and more: values that differ only by rounding).
std::optional<std::pair<long double, long double>> NoncentralInterval(long double t, long double df, long double level);

}  // namespace sdt::group
