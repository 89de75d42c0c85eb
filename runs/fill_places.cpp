#include "runs/fill_places.h"

namespace sdt::runs {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FillPlaces(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] != '%' || i + 1 == pattern.size() || !IsDigit(pattern[i + 1])) {
            text += pattern[i++];
            continue;
        }
        std::size_t end = i + 2;
        std::size_t place = static_cast<std::size_t>(pattern[i + 1] - '0');
        if (end < pattern.size() && IsDigit(pattern[end]))
            place = place * 10 + static_cast<std::size_t>(pattern[end++] - '0');
        if (place >= 1 && place <= values.size()) {
            text += *(values.begin() + (place - 1));
        } else {
            text.append(pattern.substr(i, end - i));
        }
        i = end;
    }
    return text;
}

}  // namespace sdt::runs
