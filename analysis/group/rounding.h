#pragma once

#include <cmath>
#include <limits>
#include <span>

namespace sdt::group {

// Indices equal in the data (the hit rates 0.7 - 0.6 and 0.4 - 0.3, a B''
// of -1 reached two ways) differ by their rounding. Two values, or a
// difference and 0, are equal within this many units in the last place of
// the largest magnitude among the values compared or subtracted: a
// difference of 0.001 between rates near 0.85 carries the rounding of 0.85,
// not of 0.001.
inline constexpr long double kRoundingUlps = 64;

// Equality decided once for a test: zeros, ties, spreads and variances.
class Tolerance {
public:
    // For values, and differences of values, of at most `magnitude`.
    explicit Tolerance(long double magnitude = 0)
        : limit_(kRoundingUlps * std::numeric_limits<long double>::epsilon() * std::fabs(magnitude))
    {
    }
    static Tolerance Of(std::span<const long double> values)
    {
        long double largest = 0;
        for (long double x : values) largest = std::fmax(largest, std::fabs(x));
        return Tolerance(largest);
    }

    // The larger of the two: values' own magnitude beside their operands'.
    static Tolerance Wider(const Tolerance& a, const Tolerance& b) { return a.limit_ >= b.limit_ ? a : b; }

    bool Zero(long double x) const { return std::fabs(x) <= limit_; }
    bool Same(long double a, long double b) const { return Zero(a - b); }
    // 0 for a value of rounding alone, so that no 1e-19 is printed as a result.
    long double Snapped(long double x) const { return Zero(x) ? 0 : x; }
    // The largest spread (SD, or root of a mean square) that is rounding alone.
    long double Spread() const { return limit_; }

private:
    long double limit_;
};

}  // namespace sdt::group
