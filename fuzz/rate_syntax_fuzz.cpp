// Any text is either refused by ParseRate or read as the value that a
// separately written description of the grammar gives it.
#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/report/input_syntax.h"

namespace {

bool AllDigits(std::string_view s)
{
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The grammar, told a second way: trim the blanks, split at the exponent
// letter, check each part. The normal form is what strtold reads.
std::optional<std::string> Describe(std::string_view text, char separator)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view core = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::string normal;
    if (core[0] == '+' || core[0] == '-') {
        if (core[0] == '-') normal += '-';
        core.remove_prefix(1);
    }
    const auto e = core.find_first_of("eE");
    const std::string_view mantissa = core.substr(0, e);
    const auto point = mantissa.find(separator);
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);
    if (mantissa.empty() || !AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;
    normal += (whole.empty() ? "0" : std::string(whole)) + "." + (fraction.empty() ? "0" : std::string(fraction));
    if (e != std::string_view::npos) {
        std::string_view exponent = core.substr(e + 1);
        bool negative = false;
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            negative = exponent[0] == '-';
            exponent.remove_prefix(1);
        }
        if (!AllDigits(exponent)) return std::nullopt;
        // Digits are taken while the value so far is below 500: all of them
        // are taken when the value of all but the last is below 500.
        long allButLast = 0, value = 0;
        for (std::size_t i = 0; i < exponent.size(); ++i) {
            if (i + 1 == exponent.size()) allButLast = value;
            value = std::min(value * 10 + (exponent[i] - '0'), 100000L);
        }
        if (allButLast >= 500) return std::nullopt;
        normal += std::string(negative ? "e-" : "e") + std::to_string(value);
    }
    return normal;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const char separator = data[0] & 1 ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::optional<long double> parsed;
    try {
        parsed = sdt::report::ParseRate(text, static_cast<char32_t>(separator));
    } catch (const sdt::report::InputRefused&) {
    }

    const std::optional<std::string> normal = Describe(text, separator);
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    const long double expected = normal ? strtold_l(normal->c_str(), nullptr, c) : 0;
    const bool accept = normal && !std::isinf(expected);
    if (accept != parsed.has_value()) std::abort();
    if (accept && (expected != *parsed || std::signbit(expected) != std::signbit(*parsed))) std::abort();
    return 0;
}
