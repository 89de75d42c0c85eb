#include "numerics/accurate/normal.h"

#include <boost/math/special_functions/erf.hpp>

#include <cmath>
#include <stdexcept>

namespace sdt::accurate {
namespace {

// Each constant as its nearest long double plus the remainder, for products
// that must be rounded only once.
constexpr long double kSqrt2 = 1.41421356237309504880168872420969807857L;
constexpr long double kSqrt2Lo = 3.790065117786514159310124e-20L;
constexpr long double kInvSqrt2 = 0.7071067811865475244008443621048490392848L;
constexpr long double kInvSqrt2Lo = 1.895032558893257079655062e-20L;
constexpr long double kInvSqrtPi = 0.5641895835477562869480794515607725858441L;
constexpr long double kInvSqrt2Pi = 0.3989422804014326779399460599343818684759L;

// s * sqrt(2) rounded about once.
long double TimesSqrt2(long double s)
{
    const long double hi = s * kSqrt2;
    return hi + (std::fma(s, kSqrt2, -hi) + s * kSqrt2Lo);
}

// Beyond this, Q(x) and phi(x) approach the denormals and their ratio loses
// digits; the continued fraction needs few terms there.
constexpr long double kFarTail = 140;

// Q(x) / phi(x) for x >= kFarTail, evaluated from the bottom of its continued
// fraction x + 1/(x + 2/(x + 3/(x + ...))).
long double FarTailMillsRatio(long double x)
{
    long double t = x;
    for (int k = 24; k >= 1; --k) t = x + k / t;
    return 1 / t;
}

long double MillsRatio(long double x)
{
    if (x >= kFarTail) return FarTailMillsRatio(x);
    return UpperTail(x) / NormalDensity(x);
}

}  // namespace

Probability ProbabilityFromCounts(long double k, long double n, long double a, long double b)
{
    const long double total = n + b;
    return {(k + a) / total, (n - k + b - a) / total, (2 * k + 2 * a - n - b) / total};
}

Probability ProbabilityFromRate(long double p) { return {p, 1 - p, 2 * p - 1}; }

long double NormalQuantile(const Probability& probability)
{
    const auto [p, q, d] = probability;
    if (!(p > 0) || !(q > 0)) throw std::domain_error("no normal deviate for a probability of 0 or 1");
    // Each branch reads the form that carries the digits the quantile needs there.
    if (std::fabs(d) <= 0.5L) return TimesSqrt2(boost::math::erf_inv(d));
    const bool lower = p < q;
    const long double tail = lower ? p : q;
    const long double x = TimesSqrt2(boost::math::erfc_inv(2 * tail));
    // One Newton step on Q(x) = tail: Boost's tail approximations leave a few
    // ulp that the tail function, well-conditioned out here, takes back.
    const long double refined = x < kFarTail ? x + (UpperTail(x) - tail) / NormalDensity(x) : x;
    return lower ? -refined : refined;
}

long double NormalDensity(long double x)
{
    if (std::isnan(x)) return x;
    if (std::isinf(x)) return 0;
    const long double square = x * x;
    if (std::isinf(square)) return 0;
    const long double squareLo = std::fma(x, x, -square);
    return kInvSqrt2Pi * std::exp(-squareLo / 2) * std::exp(-square / 2);
}

long double UpperTail(long double x)
{
    if (std::isnan(x)) return x;
    if (std::isinf(x)) return x > 0 ? 0 : 1;
    // erfc(x / sqrt 2) with the quotient's rounding error put back to first order:
    // otherwise it costs x^2 ulp far out.
    const long double y = x * kInvSqrt2;
    const long double yLo = std::fma(x, kInvSqrt2, -y) + x * kInvSqrt2Lo;
    return boost::math::erfc(y) / 2 - yLo * std::exp(-y * y) * kInvSqrtPi;
}

RateDeviate DeviateOfRate(const Probability& rate, long double trials)
{
    const auto [p, q, d] = rate;
    const long double z = NormalQuantile(rate);
    const long double x = std::fabs(z);
    if (x < 1) {
        const long double density = NormalDensity(z);
        return {z, density, std::sqrt(p) * std::sqrt(q / trials) / density};
    }
    // phi(z) = tail / (Q(|z|) / phi(|z|)): the ratio R is well-conditioned in z
    // and the tail is known exactly as given. The standard error is then
    // sqrt(tail other / n) R / tail = R sqrt(other / n) / sqrt(tail), without
    // the denormal density of a far-tail rate in between.
    const long double mills = MillsRatio(x);
    const bool lower = z < 0;
    const long double tail = lower ? p : q;
    const long double other = lower ? q : p;
    return {z, tail / mills, mills * std::sqrt(other / trials) / std::sqrt(tail)};
}

long double DensityAtQuantile(const Probability& probability, long double z)
{
    const long double x = std::fabs(z);
    if (x < 1) return NormalDensity(z);
    return (z < 0 ? probability.p : probability.q) / MillsRatio(x);
}

long double TwoSidedMultiplier(long double level) { return TimesSqrt2(boost::math::erf_inv(level)); }

}  // namespace sdt::accurate
