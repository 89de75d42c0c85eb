#include "analysis/study/text_input.h"

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "analysis/study/number_text.h"
#include "table/text.h"

namespace sdt::study {

using table::Trimmed;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number in digits; -1 for any other text. Values past the largest
// count are kept large enough for the engine to refuse them as too large.
long double WholeNumber(std::string_view text)
{
    text = Trimmed(text);
    if (text.empty()) return -1;
    long double value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return -1;
        if (value <= kMaxCount) value = value * 10 + (c - '0');
    }
    return value;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// "38.0" in a table with decimal points is 38: a count a spreadsheet wrote as
// a decimal. Only the table's own mark is taken, so that "1,000" is never 1.
std::string_view WithoutZeroFraction(std::string_view text, char decimal)
{
    text = Trimmed(text);
    const std::size_t point = text.find(decimal);
    if (point == std::string_view::npos || point == 0) return text;
    if (text.find_first_not_of('0', point + 1) != std::string_view::npos) return text;
    return text.substr(0, point);
}

std::string_view TakeDigits(std::string_view& text)
{
    std::size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    const std::string_view digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

bool Take(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

// What a text read as a decimal number gives.
struct Reading {
    std::optional<long double> value;
    InputErrorKind problem = InputErrorKind::NotANumber;  // where there is no value
};

// Digits with at most one decimal separator among them and at least one
// digit, an optional sign before, and an optional exponent of digits after;
// blanks around. Rewritten in C's syntax for the C library, which rounds it
// correctly.
std::optional<std::string> CSyntax(std::string_view text, char decimal)
{
    text = Trimmed(text);
    std::string normal;
    if (Take(text, '-'))
        normal += '-';
    else
        Take(text, '+');
    const std::string_view whole = TakeDigits(text);
    const bool hasDecimal = Take(text, decimal);
    const std::string_view fraction = hasDecimal ? TakeDigits(text) : std::string_view{};
    if (whole.empty() && fraction.empty()) return std::nullopt;
    normal.append(whole).append(".").append(fraction);
    if (Take(text, 'E') || Take(text, 'e')) {
        normal += 'e';
        if (Take(text, '-'))
            normal += '-';
        else
            Take(text, '+');
        const std::string_view exponent = TakeDigits(text);
        if (exponent.empty()) return std::nullopt;
        normal.append(exponent);
    }
    if (!text.empty()) return std::nullopt;
    return normal;
}

Reading DecimalNumber(std::string_view text, char decimal)
{
    const std::optional<std::string> normal = CSyntax(text, decimal);
    if (!normal) {
        const char other = decimal == '.' ? ',' : '.';
        return {std::nullopt, CSyntax(text, other) ? InputErrorKind::WrongDecimal : InputErrorKind::NotANumber};
    }
    const long double value = strtold_l(normal->c_str(), nullptr, CLocale());
    // A number that is not 0 but rounds to it would be taken as a rate on
    // its bound.
    if (value == 0 && normal->find_first_of("123456789") < normal->find('e')) {
        return {std::nullopt, InputErrorKind::TooSmall};
    }
    return {value};
}

}  // namespace

bool IsMissingValue(std::string_view text, std::span<const std::string> extra)
{
    text = Trimmed(text);
    for (std::string_view missing : {"", "na", "n/a", "nan", "null", ".", "-"}) {
        if (SameIgnoringAsciiCase(text, missing)) return true;
    }
    for (const std::string& missing : extra) {
        if (SameIgnoringAsciiCase(text, Trimmed(missing))) return true;
    }
    return false;
}

void RefuseMissingValue(std::string_view text, std::span<const std::string> extra, int session, InputField field)
{
    if (IsMissingValue(text, extra)) {
        throw InputError(InputErrorKind::MissingValue, session, field, std::string(Trimmed(text)));
    }
}

long double ReadCount(std::string_view text, const CountSyntax& syntax, int session, InputField field)
{
    RefuseMissingValue(text, syntax.missing, session, field);
    const long double value = WholeNumber(WithoutZeroFraction(text, syntax.decimal));
    if (value < 0) throw InputError(InputErrorKind::NotACount, session, field, std::string(Trimmed(text)));
    return value;
}

long double ReadRate(std::string_view text, char decimal, int session, InputField field)
{
    const Reading rate = DecimalNumber(text, decimal);
    if (!rate.value) throw InputError(rate.problem, session, field, std::string(Trimmed(text)));
    if (!(*rate.value >= 0 && *rate.value <= 1)) {
        throw InputError(InputErrorKind::RateOutOfRange, session, field, std::string(Trimmed(text)));
    }
    return *rate.value;
}

bool ReadCorrection(std::string_view text, Correction& correction)
{
    for (const Correction c : {Correction::None, Correction::LogLinear, Correction::Half}) {
        if (text == CorrectionCode(c)) {
            correction = c;
            return true;
        }
    }
    return false;
}

long double ReadLevel(std::string_view text)
{
    const Reading level = DecimalNumber(text, '.');
    if (!level.value) throw InputError(InputErrorKind::NotANumber, 0, InputField::Level, std::string(text));
    if (!(*level.value > 0 && *level.value < 1)) {
        throw InputError(InputErrorKind::LevelOutOfRange, 0, InputField::Level, std::string(text));
    }
    return *level.value;
}

int ReadDigits(std::string_view text)
{
    const long double digits = WholeNumber(text);
    if (digits < kMinDigits || digits > kMaxDigits) {
        throw InputError(InputErrorKind::DigitsOutOfRange, 0, InputField::Digits);
    }
    return static_cast<int>(digits);
}

}  // namespace sdt::study
