#include "analysis/study/number_text.h"

#include <locale.h>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "analysis/study/input.h"

namespace sdt::study {
namespace {

using U128 = unsigned __int128;

// Made once and never freed: the C locale object lives as long as the process.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) throw std::runtime_error("newlocale(C) failed");
    return locale;
}

// The calling thread's locale switched to C for one scope.
class CLocaleScope {
public:
    CLocaleScope() : previous_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

void CheckDigits(int digits)
{
    if (digits < kMinDigits || digits > kMaxDigits) {
        throw InputError(InputErrorKind::DigitsOutOfRange, 0, InputField::Digits);
    }
}

// Significant digits and the power of ten of the first: 0.76 is {"76", -1}.
struct Decimal {
    std::string digits;
    int exponent;
};

// As %Lg writes it: fixed from 1e-4 up to 10^digits, else with an exponent,
// trailing zeros dropped.
std::string GeneralText(Decimal d, int digits, char decimal)
{
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    std::string out;
    if (d.exponent < -4 || d.exponent >= digits) {
        out += d.digits[0];
        if (d.digits.size() > 1) out.append(1, decimal).append(d.digits, 1);
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
        return out + exponent;
    }
    if (d.exponent < 0) return "0" + std::string(1, decimal) + std::string(-d.exponent - 1, '0') + d.digits;
    const std::size_t whole = static_cast<std::size_t>(d.exponent) + 1;
    if (d.digits.size() <= whole) return d.digits + std::string(whole - d.digits.size(), '0');
    return d.digits.substr(0, whole) + decimal + d.digits.substr(whole);
}

// The digits of a scientific text "d.ddde±x" and its exponent.
Decimal FromScientific(const char* text)
{
    Decimal d{"", 0};
    const char* p = text;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d.digits += *p;
    }
    d.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    return d;
}

}  // namespace

std::string NumberText(long double x, int digits, char decimal)
{
    CheckDigits(digits);
    if (x == 0) x = 0;  // a zero that cancelled to -0 reads as 0
    CLocaleScope scope;
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.*Lg", digits, x);
    std::string out(text, static_cast<std::size_t>(length));
    if (decimal != '.') std::replace(out.begin(), out.end(), '.', decimal);
    return out;
}

std::string RatioText(const Ratio& ratio, int digits, char decimal)
{
    CheckDigits(digits);
    // Twice each part is a whole number below 2^64, and every remainder
    // times ten fits 128 bits.
    const U128 denominator = static_cast<U128>(2 * ratio.denominator);
    U128 remainder = static_cast<U128>(2 * ratio.numerator);
    if (remainder == 0) return "0";
    Decimal d{"", 0};
    U128 whole = remainder / denominator;
    remainder %= denominator;
    if (whole > 0) {
        d.digits = std::to_string(static_cast<unsigned long long>(whole));
        d.exponent = static_cast<int>(d.digits.size()) - 1;
    } else {
        d.exponent = -1;
        while (remainder * 10 < denominator) {
            remainder *= 10;
            --d.exponent;
        }
    }
    while (static_cast<int>(d.digits.size()) < digits) {
        remainder *= 10;
        d.digits += static_cast<char>('0' + static_cast<int>(remainder / denominator));
        remainder %= denominator;
    }
    const bool up = 2 * remainder > denominator || (2 * remainder == denominator && (d.digits.back() - '0') % 2);
    if (up) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exponent;
        } else {
            ++d.digits[i - 1];
        }
    }
    return GeneralText(d, digits, decimal);
}

std::string ShortestText(long double x)
{
    CLocaleScope scope;
    char text[64];
    for (int digits = 1; digits < kMaxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*Lg", digits, x);
        if (std::strtold(text, nullptr) == x) return text;
    }
    std::snprintf(text, sizeof text, "%.*Lg", kMaxDigits, x);
    return text;
}

std::string PercentText(long double x)
{
    CLocaleScope scope;
    char text[64];
    int digits = 1;
    for (; digits < kMaxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*Le", digits - 1, x);
        if (std::strtold(text, nullptr) == x) break;
    }
    Decimal d = FromScientific(text);
    d.exponent += 2;
    // Fixed notation always: a percentage reads as one.
    return GeneralText(d, std::max(d.exponent + 1, static_cast<int>(d.digits.size())) + 5, '.');
}

std::string DegreesOfFreedomText(long double df)
{
    CLocaleScope scope;
    char text[64];
    if (df == std::floor(df) && std::fabs(df) < 1e18L)
        std::snprintf(text, sizeof text, "%.0Lf", df);
    else
        std::snprintf(text, sizeof text, "%.2Lf", df);
    return text;
}

}  // namespace sdt::study
