#pragma once

#include <string>

#include "analysis/study/rates.h"

namespace sdt::study {

inline constexpr int kMinDigits = 2;
inline constexpr int kMaxDigits = 21;

// x correctly rounded to `digits` significant digits (2 to 21, else
// InputError), as printf's %Lg writes it in the C locale, with `decimal` as
// the decimal point whatever the process locale.
std::string NumberText(long double x, int digits, char decimal = '.');

// A rate numerator / denominator (at most 1, both below 2^63) written as
// NumberText writes a number, but rounded from the exact quotient (ties to
// even): 38/50 is "0.76" at any digits.
std::string RatioText(const Ratio& ratio, int digits, char decimal = '.');

// The fewest significant digits that read back as x: 0.975 typed gives "0.975".
std::string ShortestText(long double x);

// x times 100 from its shortest text, without rounding: 0.975 gives "97.5".
std::string PercentText(long double x);

// Degrees of freedom as papers print them: a whole number as one ("100000"),
// any other with two decimals ("35.998" gives "36.00").
std::string DegreesOfFreedomText(long double df);

}  // namespace sdt::study
