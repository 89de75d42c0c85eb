#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace sdt::group {

// Why a statistic is not given: the data leave it undefined.
enum class Undefined {
    TooFew,         // fewer participants than the statistic needs
    NoVariation,    // the values, or the differences, are all the same
    NoDifferences,  // every difference is 0, so no rank test remains
    GroupOfOne,     // a group with one participant has no variance
    // Of the sphericity corrections alone, the F test standing:
    FewAsConditions,     // no more participants than conditions: no Huynh-Feldt epsilon
    SingularCovariance,  // the conditions' covariance is singular: no epsilon at all
};

// How a test's p value was found, where there is a choice.
enum class Method {
    None,
    Exact,            // from the exact distribution of the rank statistic
    NormalCorrected,  // normal approximation with tie and continuity corrections
};

// The numbers of one test, each present where the test gives it.
struct TestResult {
    std::size_t n = 0;  // participants in the test
    std::optional<long double> statistic, df1, df2, p;
    std::optional<long double> estimate, lo, hi;            // a difference and its interval
    std::optional<long double> effect, effectLo, effectHi;  // an effect size and its interval
    std::optional<long double> epsilon, pCorrected;         // Greenhouse-Geisser
    std::optional<long double> epsilonHf, pHf;              // Huynh-Feldt, uncapped; p on min(1, epsilon)
    std::optional<long double> chiSquare;                   // Mauchly's test: W's chi-square
    Method method = Method::None;
    std::optional<Undefined> undefined;    // why the statistic is missing, where it is
    std::optional<Undefined> uncorrected;  // why an epsilon is missing from three conditions on
};

// One sample's description.
struct Summary {
    std::size_t n = 0;
    std::optional<long double> mean, sd, se, lo, hi, median;
    std::optional<long double> loWithin, hiWithin;  // Cousineau-Morey, about the complete participants' mean
};

}  // namespace sdt::group
