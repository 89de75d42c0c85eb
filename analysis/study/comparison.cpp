#include "analysis/study/comparison.h"

#include <cmath>

#include "numerics/accurate/normal.h"

namespace sdt::study {

IndexComparison CompareIndex(const IndexEstimate& first, const IndexEstimate& second, long double multiplier)
{
    IndexComparison out;
    if (!first.value || !second.value) return out;
    const long double diff = *first.value - *second.value;
    out.diff = diff;
    if (!first.se || !second.se) return out;
    // hypot, not the sum of variances: a far-tail rate's variance overflows
    // where its standard error does not.
    const long double se = std::hypot(*first.se, *second.se);
    if (!std::isfinite(se) || !(se > 0)) {
        out.empty = se == 0 ? EmptyTest::ZeroStandardError : EmptyTest::Overflow;
        return out;
    }
    const long double z = diff / se;
    out.z = z;
    const long double tail = accurate::UpperTail(std::fabs(z));
    out.p1 = tail;
    out.p2 = 2 * tail;
    const long double margin = multiplier * se;
    if (std::isfinite(margin)) {
        out.lo = diff - margin;
        out.hi = diff + margin;
    } else {
        out.empty = EmptyTest::Overflow;
    }
    return out;
}

}  // namespace sdt::study
