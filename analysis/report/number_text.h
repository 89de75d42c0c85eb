#pragma once

#include <cstdint>
#include <string>

namespace sdt::report {

// At most `precision` (2 to 18) significant digits, in fixed notation from
// 0.0001 up to 10^precision and in scientific notation elsewhere.
std::string GeneralNumberText(long double x, int precision, char32_t separator);

std::string IntegerText(std::int32_t n);

}  // namespace sdt::report
