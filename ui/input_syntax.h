#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "analysis/decimal_separator.h"
#include "numerics/extended.h"

namespace sdt {

inline constexpr char kInvalidInputMessage[] = "設定されている値が不適切です。";

// A text that is not a well-formed rate or count; what() is kInvalidInputMessage.
class InputRefused : public std::runtime_error {
public:
    InputRefused();
};

// Texts are UTF-8. Both throw InputRefused.
long double ParseRate(std::string_view text, char32_t separator = DecimalSeparator());
std::int32_t ParseTrialCount(std::string_view text);

}  // namespace sdt
