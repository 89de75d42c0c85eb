#include "analysis/ratings/counts.h"

#include <cmath>
#include <numeric>

namespace sdt::ratings {

long double Total(const std::vector<long double>& counts)
{
    return std::accumulate(counts.begin(), counts.end(), 0.0L);
}

long double MultinomialConstant(const std::vector<long double>& counts)
{
    long double c = std::lgamma(Total(counts) + 1);
    for (long double n : counts) c -= std::lgamma(n + 1);
    return c;
}

std::vector<std::size_t> UsedLevels(const RatingCounts& counts)
{
    std::vector<std::size_t> used;
    for (std::size_t k = 0; k < counts.Levels(); ++k) {
        if (counts.noise[k] > 0 || counts.signal[k] > 0) used.push_back(k);
    }
    return used;
}

}  // namespace sdt::ratings
