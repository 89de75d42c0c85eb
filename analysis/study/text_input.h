#pragma once

#include <span>
#include <string>
#include <string_view>

#include "analysis/study/input.h"

namespace sdt::study {

// The texts of a study's inputs, as a terminal argument or a table cell
// gives them. Each throws InputError naming the session and field.

// How statistics programs and spreadsheets write a value that is not there:
// an empty cell, NA, N/A, NaN, null, "." or "-" in any case, or one of
// `extra` (the user's own words, compared the same way).
bool IsMissingValue(std::string_view text, std::span<const std::string> extra = {});

// Throws InputError (MissingValue, with the text as written, without its
// blanks) where the text is a missing value (IsMissingValue).
void RefuseMissingValue(std::string_view text, std::span<const std::string> extra, int session, InputField field);

// How a table writes its counts: the decimal mark, after which a count may
// have zeros as spreadsheets write it ("38.0"), and the user's own words for
// a missing value.
struct CountSyntax {
    char decimal = '.';
    std::span<const std::string> missing;
};

// Decimal digits, blanks around them allowed, optionally followed by the
// decimal mark and zeros; the engine checks the range. "1,000" or "1.000" with
// a thousands separator is not a count. A missing value (IsMissingValue) is
// refused as one.
long double ReadCount(std::string_view text, const CountSyntax& syntax, int session, InputField field);

// A rate from 0 to 1: digits with `decimal` as the decimal separator, an
// optional sign and exponent, blanks around them allowed.
long double ReadRate(std::string_view text, char decimal, int session, InputField field);

// "none", "loglinear" or "half"; false for anything else.
bool ReadCorrection(std::string_view text, Correction& correction);

// A confidence level strictly between 0 and 1, with "." as separator: a
// text that is no number is refused as NotANumber, a number outside as
// LevelOutOfRange.
long double ReadLevel(std::string_view text);

// Significant digits of the study's numbers, 2 to 21.
int ReadDigits(std::string_view text);

}  // namespace sdt::study
