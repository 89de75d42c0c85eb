#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

// actual agrees with the decimal `expected` to the digits written there
// (within half a unit of its last digit).
inline testing::AssertionResult AgreesTo(long double actual, const std::string& expected)
{
    const long double value = std::strtold(expected.c_str(), nullptr);
    std::string mantissa = expected.substr(0, expected.find_first_of("eE"));
    const auto point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
    const int exponent = expected.find_first_of("eE") == std::string::npos
                             ? 0
                             : std::atoi(expected.c_str() + expected.find_first_of("eE") + 1);
    const long double halfUnit = 0.5L * std::pow(10.0L, exponent - decimals);
    if (std::fabs(actual - value) <= halfUnit * (1 + 1e-12L)) return testing::AssertionSuccess();
    char text[64];
    std::snprintf(text, sizeof text, "%.20Lg", actual);
    return testing::AssertionFailure() << text << " is not " << expected;
}
