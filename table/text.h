#pragma once

#include <string_view>

namespace sdt::table {

// A field's text without the blanks around it, as a value is compared or read.
inline std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace sdt::table
