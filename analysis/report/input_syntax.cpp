#include "analysis/report/input_syntax.h"

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "analysis/report/utf8.h"

namespace sdt::report {

namespace {

// Digits of an exponent are taken while its running value is below this.
constexpr int kExponentDigitLimit = 500;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c)
{
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }
    char Peek(std::size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }
    void Advance(std::size_t count = 1) { at_ += count; }

    bool Take(char c)
    {
        if (AtEnd() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool Take(std::string_view s)
    {
        if (text_.substr(at_).substr(0, s.size()) != s) return false;
        at_ += s.size();
        return true;
    }
    std::string_view TakeDigits()
    {
        const std::size_t from = at_;
        while (!AtEnd() && IsDigit(text_[at_])) ++at_;
        return text_.substr(from, at_ - from);
    }
    void SkipBlanks()
    {
        while (Take(' ')) {}
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

[[noreturn]] void Refuse() { throw InputRefused(); }

std::int32_t ParseHexCount(Cursor& in)
{
    std::uint64_t value = 0;
    bool any = false;
    for (int digit; (digit = HexDigitValue(in.Peek())) >= 0; in.Advance()) {
        value = value * 16 + static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFULL) Refuse();
        any = true;
    }
    if (!any || !in.AtEnd()) Refuse();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::int32_t ParseDecimalCount(Cursor& in)
{
    const bool negative = in.Take('-');
    if (!negative) in.Take('+');
    constexpr std::int64_t kMagnitudeLimit = 2147483648LL;
    std::int64_t magnitude = 0;
    const std::string_view digits = in.TakeDigits();
    for (const char c : digits) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kMagnitudeLimit) Refuse();
    }
    if (digits.empty() || !in.AtEnd()) Refuse();
    if (!negative && magnitude == kMagnitudeLimit) Refuse();
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

long double ParseRate(std::string_view text, char32_t separator)
{
    std::string separatorText;
    AppendUtf8(separatorText, separator);

    Cursor in(text);
    in.SkipBlanks();
    std::string normal;
    if (in.Take('-')) {
        normal += '-';
    } else {
        in.Take('+');
    }
    const std::string_view whole = in.TakeDigits();
    const bool hasSeparator = in.Take(separatorText);
    const std::string_view fraction = hasSeparator ? in.TakeDigits() : std::string_view{};
    if (whole.empty() && !hasSeparator) Refuse();
    normal.append(whole.empty() ? "0" : whole);
    normal += '.';
    normal.append(fraction.empty() ? "0" : fraction);

    if (in.Take('E') || in.Take('e')) {
        const bool negativeExponent = in.Take('-');
        if (!negativeExponent) in.Take('+');
        int exponent = 0;
        while (exponent < kExponentDigitLimit && IsDigit(in.Peek())) {
            exponent = exponent * 10 + (in.Peek() - '0');
            in.Advance();
        }
        normal += negativeExponent ? "e-" : "e";
        normal += std::to_string(exponent);
    }
    in.SkipBlanks();
    if (!in.AtEnd()) Refuse();

    const long double value = strtold_l(normal.c_str(), nullptr, CLocale());
    if (std::isinf(value)) Refuse();
    return value;
}

std::int32_t ParseTrialCount(std::string_view text)
{
    Cursor in(text);
    in.SkipBlanks();
    if (in.Take('$') || in.Take('x') || in.Take('X') || in.Take("0x") || in.Take("0X")) {
        return ParseHexCount(in);
    }
    return ParseDecimalCount(in);
}

}  // namespace sdt::report
