#include "analysis/group/noncentral.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/tools/roots.hpp>

namespace sdt::group {

namespace {

// The delta at which P(T <= t) = target; P falls as delta grows.
long double DeltaWhere(long double t, long double df, long double target)
{
    const auto gap = [&](long double delta) {
        return boost::math::cdf(boost::math::non_central_t_distribution<long double>(df, delta), t) - target;
    };
    // A bracket around t, doubled outwards until it holds the root: with few
    // degrees of freedom the root lies far from t.
    long double step = 2 + std::fabs(t);
    long double low = t - step, high = t + step;
    while (gap(low) < 0) low -= (step *= 2);
    while (gap(high) > 0) high += (step *= 2);
    std::uintmax_t iterations = 200;
    const auto [a, b] = boost::math::tools::toms748_solve(
        gap, low, high, boost::math::tools::eps_tolerance<long double>(60), iterations);
    return (a + b) / 2;
}

}  // namespace

std::optional<std::pair<long double, long double>> NoncentralInterval(long double t, long double df, long double level)
{
    const long double tail = (1 - level) / 2;
    try {
        return std::pair{DeltaWhere(t, df, 1 - tail), DeltaWhere(t, df, tail)};
    } catch (const std::runtime_error&) {  // Boost's evaluation and rounding errors
        return std::nullopt;
    }
}

}  // namespace sdt::group
