#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

namespace sdt::report {

// A text that is not a well-formed rate or count.
class InputRefused : public std::exception {
public:
    const char* what() const noexcept override { return "input refused"; }
};

// Texts are UTF-8; the separator is the one character between the whole and
// the fractional digits. Both throw InputRefused.
long double ParseRate(std::string_view text, char32_t separator);
std::int32_t ParseTrialCount(std::string_view text);

}  // namespace sdt::report
