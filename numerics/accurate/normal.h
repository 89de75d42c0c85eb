#pragma once

#include <cstdint>

namespace sdt::accurate {

// A probability in three forms, each accurate on its own, so that neither
// tail nor the centre loses digits to 1 - p or 2p - 1 rounded after the fact.
struct Probability {
    long double p;  // the probability
    long double q;  // 1 - p
    long double d;  // p - q = 2p - 1
};

// (k + a) / (n + b) with its complement and centred form from exact numerators.
// a and b are multiples of one half; k, n and the results of k + a, n + b,
// 2k + 2a - n - b must be exact in long double (counts below 2^62).
Probability ProbabilityFromCounts(long double k, long double n, long double a, long double b);

// A rate given as a number: q and d are rounded once from p.
Probability ProbabilityFromRate(long double p);

// Phi^-1, finite for every p strictly between 0 and 1 (down to the smallest
// denormal); throws std::domain_error at p = 0 or q = 0.
long double NormalQuantile(const Probability& probability);

// phi(x), accurate to a few ulp for the x given (x^2 is carried exactly).
long double NormalDensity(long double x);

// Q(x) = 1 - Phi(x), accurate to a few ulp relative for the x given, down to
// the smallest denormal.
long double UpperTail(long double x);

// phi(Phi^-1(p)) given z = NormalQuantile(probability): well-conditioned in
// p, unlike phi(z), whose relative error is z^2 times that of z.
long double DensityAtQuantile(const Probability& probability, long double z);

// A rate's deviate with its density and its binomial standard error, each
// evaluated once.
struct RateDeviate {
    long double z;        // NormalQuantile(rate)
    long double density;  // DensityAtQuantile(rate, z)
    long double se;       // sqrt(p q / trials) / phi(z), may be infinite
};

// Throws std::domain_error where the rate is 0 or 1, as NormalQuantile does.
RateDeviate DeviateOfRate(const Probability& rate, long double trials);

// Phi^-1((1 + level) / 2), the two-sided normal multiplier for a confidence level.
long double TwoSidedMultiplier(long double level);

}  // namespace sdt::accurate
