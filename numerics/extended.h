#pragma once

#include <limits>

// Every rate, deviate, index and probability is an x87 80-bit extended number.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended type (64-bit significand)");
static_assert(std::numeric_limits<long double>::max_exponent == 16384,
              "long double must have a 15-bit exponent");
