#include "analysis/group/describe.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <boost/math/distributions/students_t.hpp>

#include "analysis/group/sums.h"

namespace sdt::group {

long double TwoSidedT(long double df, long double level)
{
    const boost::math::students_t_distribution<long double> t(df);
    return boost::math::quantile(boost::math::complement(t, (1 - level) / 2));
}

long double Median(std::span<const long double> values)
{
    std::vector<long double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

Summary Describe(std::span<const long double> values, long double level, const Tolerance& operands)
{
    Summary s;
    s.n = values.size();
    if (s.n == 0) return s;
    const Tolerance equal = Tolerance::Wider(operands, Tolerance::Of(values));
    const long double mean = equal.Snapped(Mean(values));
    s.mean = mean;
    s.median = equal.Snapped(Median(values));
    if (s.n < 2) return s;
    long double sd = std::sqrt(SquaredDeviations(values, mean) / (s.n - 1));
    if (sd <= equal.Spread()) sd = 0;
    const long double se = sd / std::sqrt(static_cast<long double>(s.n));
    s.sd = sd;
    s.se = se;
    const long double margin = TwoSidedT(s.n - 1, level) * se;
    s.lo = mean - margin;
    s.hi = mean + margin;
    return s;
}

}  // namespace sdt::group
