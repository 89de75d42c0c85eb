#include "analysis/group/ranks.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sdt::group {

Ranking Rank(std::span<const long double> values, const Tolerance& operands)
{
    const Tolerance equal = Tolerance::Wider(operands, Tolerance::Of(values));
    const std::size_t n = values.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    Ranking r;
    r.ranks.resize(n);
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j + 1 < n && equal.Same(values[order[j + 1]], values[order[i]])) ++j;
        const long double shared = (i + j + 2) / 2.0L;  // the mean of ranks i + 1 to j + 1
        for (std::size_t k = i; k <= j; ++k) r.ranks[order[k]] = shared;
        const long double t = j - i + 1;
        r.ties += t * t * t - t;
        i = j + 1;
    }
    return r;
}

}  // namespace sdt::group
