#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "analysis/decimal_separator.h"
#include "numerics/extended.h"

namespace sdt {

// A text that is not a well-formed rate or count; what() is the user's message.
class InputRefused : public std::runtime_error {
public:
    InputRefused();
};

// Texts are UTF-8. Both throw InputRefused.
long double ParseRate(std::string_view text, char32_t separator = DecimalSeparator());
std::int32_t ParseTrialCount(std::string_view text);

}  // namespace sdt
