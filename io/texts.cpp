#include "io/texts.h"

#include <cstdio>

#include "analysis/report/input_syntax.h"
#include "io/atomic_file.h"
#include "io/cp932.h"
#include "io/printable.h"

namespace sdt::texts {

std::string TooLongText(int maxCharacters)
{
    return "値が長すぎます。" + std::to_string(maxCharacters) + " 文字以内で設定して下さい。";
}

std::string FloatErrorText(report::FloatErrorKind kind)
{
    switch (kind) {
    case report::FloatErrorKind::DivisionByZero: return "Floating point division by zero";
    case report::FloatErrorKind::InvalidOperation: return "Invalid floating point operation";
    case report::FloatErrorKind::Overflow: return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

std::string FileErrorText(int code)
{
    switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
    }
}

std::string UnencodableCharacterText(std::string_view character, char32_t codePoint)
{
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
    return "文字「" + std::string(character) + "」(" + code +
           ") はシフトJIS (コードページ 932) で表せないため、ファイルに出力できません。";
}

std::string ErrorText(const std::exception& error)
{
    if (const auto* e = dynamic_cast<const report::FloatError*>(&error)) return FloatErrorText(e->kind());
    if (dynamic_cast<const report::NoDeviateError*>(&error)) return kNoDeviate;
    if (dynamic_cast<const report::InputRefused*>(&error)) return kInvalidInput;
    if (const auto* e = dynamic_cast<const io::FileError*>(&error)) return FileErrorText(e->code());
    if (const auto* e = dynamic_cast<const io::UnencodableCharacter*>(&error)) {
        return UnencodableCharacterText(e->utf8(), e->codePoint());
    }
    return error.what();
}

std::string ErrorReportText(std::string_view errorText)
{
    std::string text(errorText);
    // Every byte of a multibyte UTF-8 character sorts above '.', so a text
    // in Japanese would get a full stop after its own "。" without the check.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.' && !text.ends_with("。")) {
        text += '.';
    }
    return text;
}

}  // namespace sdt::texts
