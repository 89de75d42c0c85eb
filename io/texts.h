#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "analysis/study/input.h"
#include "numerics/report/calculation_error.h"

// The words of the classic window and of the thirty-line report's errors:
// the engine throws kinds, and these turn them into words, each kind in a
// switch, so that a kind without words does not compile (-Werror=switch).
namespace sdt::texts {

inline constexpr char kInvalidInput[] = "設定されている値が不適切です。";
inline constexpr char kNoDeviate[] = "率には 0 より大きく 1 より小さい値を設定して下さい。";
inline constexpr char kBadBracket[] = "上限と下限の組み合わせが不適切です。";

// The window.
inline constexpr char kWindowCaption[] = "Form1";
inline constexpr char kPrompt[] = "  値を設定して、「計算」ボタンをクリックして下さい。";
inline constexpr char kMemoPlaceholder[] = "Memo1";
inline constexpr char kEditPlaceholder[] = "Edit1";
inline constexpr char kTrialCountLabel[] = "N = ";
inline constexpr char kCloseCaption[] = "閉じる";
inline constexpr char kCalcCaption[] = "計\u3000算";
inline constexpr char kPrintCaption[] = "ファイルに出力";
inline constexpr char kSession1Header[] = "Session 1";
inline constexpr char kSession2Header[] = "Session 2";
inline constexpr char kFalseAlarmHeader[] = "   f";
inline constexpr char kHitHeader[] = "   h";

// A text longer than the window takes in one box.
std::string TooLongText(int maxCharacters);

std::string FloatErrorText(report::FloatErrorKind kind);

// code as FileError carries it (io::FileErrorCode): the table's words for
// its codes, "I/O error n" for any other.
std::string FileErrorText(int code);

// The character in UTF-8 and its code point.
std::string UnencodableCharacterText(std::string_view character, char32_t codePoint);

// What the user is told of any error a command did not handle.
std::string ErrorText(const std::exception& error);

// The text of the default error report: the error's text and a full stop,
// unless the text is empty or already ends in one.
std::string ErrorReportText(std::string_view errorText);

}  // namespace sdt::texts
