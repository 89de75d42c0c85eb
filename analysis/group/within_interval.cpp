#include "analysis/group/within_interval.h"

#include <cmath>

#include "analysis/group/describe.h"
#include "analysis/group/sums.h"

namespace sdt::group {

std::vector<std::optional<Interval>> WithinIntervals(const Rows& rows, std::size_t conditions, long double level)
{
    const std::size_t n = rows.size(), k = conditions;
    std::vector<std::optional<Interval>> out(k);
    if (n < 2 || k < 2) return out;
    std::vector<long double> own(n);
    CompensatedSum all;
    for (std::size_t i = 0; i < n; ++i) {
        own[i] = Mean(rows[i]);
        all.Add(Sum(rows[i]));
    }
    const long double grand = all.Value() / static_cast<long double>(n * k);
    const long double morey = std::sqrt(static_cast<long double>(k) / (k - 1.0L));
    const long double t = TwoSidedT(n - 1.0L, level);
    std::vector<long double> normalised(n);
    for (std::size_t j = 0; j < k; ++j) {
        for (std::size_t i = 0; i < n; ++i) normalised[i] = rows[i][j] - own[i] + grand;
        const long double mean = Mean(normalised);
        const long double sd = std::sqrt(SquaredDeviations(normalised, mean) / (n - 1.0L));
        const long double margin = t * morey * sd / std::sqrt(static_cast<long double>(n));
        out[j] = Interval{mean - margin, mean + margin};
    }
    return out;
}

}  // namespace sdt::group
