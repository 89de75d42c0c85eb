#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdt::table {

// A field's text without the blanks around it, as a value is compared or read.
inline std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "A,B,C" as its fields, each trimmed, their case kept; an empty field
// (a comma too many) stays, for the caller to refuse.
inline std::vector<std::string> CommaList(std::string_view text)
{
    std::vector<std::string> fields;
    for (;;) {
        const std::size_t comma = text.find(',');
        fields.emplace_back(Trimmed(text.substr(0, comma)));
        if (comma == std::string_view::npos) return fields;
        text.remove_prefix(comma + 1);
    }
}

// What makes a list unusable where each value names one thing: an empty
// value (a comma too many), or a value given twice; the first of either.
struct ListFault {
    enum class Kind { EmptyValue, Twice } kind;
    std::string value;  // the value given twice
};
inline std::optional<ListFault> FindListFault(const std::vector<std::string>& values)
{
    for (auto at = values.begin(); at != values.end(); ++at) {
        if (at->empty()) return ListFault{ListFault::Kind::EmptyValue, {}};
        if (std::find(values.begin(), at, *at) != at) return ListFault{ListFault::Kind::Twice, *at};
    }
    return std::nullopt;
}

}  // namespace sdt::table
