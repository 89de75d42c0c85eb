#include "numerics/report/normal.h"

#include <cmath>

#include "numerics/report/checked_arithmetic.h"

namespace sdt::report {

namespace {

constexpr long double kTwoPi = 6.283185307179586476925286766559005768L;
// Up to here the half integral is the power series below, which ends after
// at most 39 additions; beyond it the far-tail formula takes over. Either
// way Phi is held near 1 to steps of 2^-64, which bounds the upper tail's
// accuracy far more than the formulas do.
constexpr long double kSeriesLimit = 6.8L;
// Coefficients of the far-tail formula 0.5 - phi(x)/x (1 - 1/(x^2 + 3 -
// 1/(0.22 x^2 + 0.704))): a rational correction to the asymptotic series,
// within about 1e-5 of the exact tail at x = 7 (1.27982e-12 against
// 1.27981e-12) and closer further out.
constexpr long double kTailA = 0.22L;
constexpr long double kTailB = 0.704L;

// Both are rounded exactly as the formulas round them on every call, so
// forming them once changes no bit of any result.
const long double kSqrtTwoPi = std::sqrt(kTwoPi);
const long double kInvSqrtTwoPi = 1.0L / kSqrtTwoPi;

// The integral of phi from 0 to x as exp(-x^2/8) x S / sqrt(2 pi), where S
// adds t0/1 + t2/3 + t4/5 + ... of t0 = 1, t1 = q = x^2/4, tn = q (t(n-1) -
// t(n-2)) / n, until the sum stops changing.
long double HalfIntegralSeries(long double x)
{
    if (!(x > 0)) return 0;
    const long double q = x * x * 0.25L;
    long double a = 1;
    long double b = q;
    long double sum = 1;
    long double previous = 0;
    int n = 2;
    for (;;) {
        a = q * (b - a) / n;
        ++n;
        sum = sum + a / n;
        if (sum == previous) break;
        b = q * (a - b) / n;
        ++n;
        previous = sum;
    }
    return std::exp(q * -0.5L) * x * sum / kSqrtTwoPi;
}

long double HalfIntegralFarTail(long double x)
{
    const long double square = Product(x, x);
    const long double r = 1 / (kTailA * square + kTailB);
    const long double d = (square + 3) - r;
    const long double e = 1 - 1 / d;
    return 0.5L - (std::exp(square * -0.5L) * e) / (kSqrtTwoPi * x);
}

}  // namespace

long double NormalDensity(long double x) { return std::exp(Product(x, x) * -0.5L) * kInvSqrtTwoPi; }

long double NormalHalfIntegral(long double x)
{
    x = std::fabs(x);
    return x <= kSeriesLimit ? HalfIntegralSeries(x) : HalfIntegralFarTail(x);
}

long double NormalCdf(long double x)
{
    if (x < 0) {
        const long double r = 0.5L - NormalHalfIntegral(x);
        return r >= 0 ? r : 0;
    }
    if (x == 0) return 0.5L;
    const long double r = NormalHalfIntegral(x) + 0.5L;
    return r <= 1 ? r : 1;
}

long double NormalTailP(long double x) { return x < 0 ? NormalCdf(x) : 1 - NormalCdf(x); }

}  // namespace sdt::report
