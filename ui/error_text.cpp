#include "ui/error_text.h"

namespace sdt {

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

}  // namespace sdt
