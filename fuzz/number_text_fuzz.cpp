// GeneralNumberText of any finite value: reads back to within half a unit of
// its last digit, in scientific notation exactly where the rules ask for it,
// with no "+", no leading zeros in the exponent and no trailing zeros.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/report/input_syntax.h"
#include "analysis/report/number_text.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 12) return 0;
    std::uint64_t mantissa;
    std::int16_t exponent;
    std::memcpy(&mantissa, data, 8);
    std::memcpy(&exponent, data + 8, 2);
    const int precision = 2 + data[10] % 17;
    const char separator = data[11] & 1 ? ',' : '.';
    long double x = std::ldexp(static_cast<long double>(mantissa), exponent % 16446 - 63);
    if (data[11] & 2) x = -x;
    if (!std::isfinite(x)) return 0;

    const std::string text = sdt::report::GeneralNumberText(x, precision, static_cast<char32_t>(separator));
    if (x == 0 || std::fpclassify(x) == FP_SUBNORMAL) {
        if (text != "0") Fail("zero", text);
        return 0;
    }
    if (text.find('+') != std::string::npos) Fail("plus sign", text);
    if ((text[0] == '-') != (x < 0)) Fail("sign", text);

    const auto e = text.find('E');
    const std::string mantissaText = text.substr(x < 0 ? 1 : 0, e - (x < 0 ? 1 : 0));
    int scale = 0;  // the power of ten written after E
    if (e != std::string::npos) {
        std::string power = text.substr(e + 1);
        if (power.starts_with('-')) power.erase(0, 1);
        if (power.empty() || power[0] == '0') Fail("exponent digits", text);
        scale = std::atoi(text.c_str() + e + 1);
    }
    const auto point = mantissaText.find(separator);
    const int decimals = point == std::string::npos ? 0 : int(mantissaText.size() - point - 1);
    if (point != std::string::npos && mantissaText.back() == '0') Fail("trailing zero", text);

    // The rounded value's decimal exponent, from the text itself.
    int digits = 0, firstDigit = -1, leadingZeros = 0;
    for (std::size_t i = 0; i < mantissaText.size(); ++i) {
        const char c = mantissaText[i];
        if (!IsDigit(c)) continue;
        if (firstDigit < 0 && c != '0') firstDigit = int(i);
        if (firstDigit >= 0)
            ++digits;
        else if (point != std::string::npos && i > point)
            ++leadingZeros;
    }
    if (firstDigit < 0 || digits > precision) Fail("digit count", text);
    const int wholeDigits = int(point == std::string::npos ? mantissaText.size() : point);
    const int decimalExponent = e != std::string::npos   ? scale
                                : mantissaText[0] != '0' ? wholeDigits - 1
                                                         : -(leadingZeros + 1);
    const bool scientific = e != std::string::npos;
    if (scientific != (decimalExponent >= precision || decimalExponent < -4)) Fail("notation", text);
    if (scientific && (firstDigit != 0 || (point != std::string::npos && point != 1))) {
        Fail("scientific form", text);
    }

    long double back;
    try {
        back = sdt::report::ParseRate(text, static_cast<char32_t>(separator));
    } catch (const sdt::report::InputRefused&) {
        // Only a value rounded up past the largest extended number cannot be read back.
        if (decimalExponent == 4932) return 0;
        Fail("unreadable", text);
    }
    const long double unit = std::pow(10.0L, scale - decimals);
    const long double error = std::fabs(back - x);
    // Half a unit, plus what the 18-digit expansion and reading back may add.
    if (error > 0.5L * unit * (1 + 1e-15L) + std::fabs(x) * 1e-17L) Fail("value", text);
    return 0;
}
