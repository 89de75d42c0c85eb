#pragma once

#include <cstddef>
#include <vector>

namespace sdt::ratings {

// One cell's trials counted by rating level, level 0 the surest "noise"
// and the last the surest "signal", for noise and for signal trials.
struct RatingCounts {
    std::vector<long double> noise, signal;
    std::size_t Levels() const { return noise.size(); }
};

long double Total(const std::vector<long double>& counts);

// log(n! / (n_1! ... n_K!)): a multinomial likelihood's constant, which every
// log likelihood reported includes.
long double MultinomialConstant(const std::vector<long double>& counts);

// The levels some trial of the cell used, in order: the scale a model is fitted on.
std::vector<std::size_t> UsedLevels(const RatingCounts& counts);

}  // namespace sdt::ratings
