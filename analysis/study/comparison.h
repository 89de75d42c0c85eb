#pragma once

#include <optional>

namespace sdt::study {

// Why a test's values are empty where both sessions' values and standard
// errors are there.
enum class EmptyTest {
    None,
    ZeroStandardError,  // z would be 0/0 or a difference over 0
    Overflow,           // the standard error or the interval's margin is beyond long double
};

// Session 1 against session 2 on one index.
struct IndexComparison {
    std::optional<long double> diff;  // x1 - x2
    std::optional<long double> z;     // diff / sqrt(se1^2 + se2^2)
    std::optional<long double> p1;    // Q(|z|)
    std::optional<long double> p2;    // 2 Q(|z|)
    std::optional<long double> lo;    // diff - multiplier * se
    std::optional<long double> hi;    // diff + multiplier * se
    EmptyTest empty = EmptyTest::None;
};

struct IndexEstimate {
    std::optional<long double> value;
    std::optional<long double> se;
};

// multiplier: TwoSidedMultiplier(level).
IndexComparison CompareIndex(const IndexEstimate& first, const IndexEstimate& second, long double multiplier);

}  // namespace sdt::study
