#pragma once

#include <string>
#include <string_view>

namespace sdt {

// The text of the default error report: the error's text and a full stop,
// unless the text is empty or already ends in one.
std::string ErrorReportText(std::string_view errorText);

}  // namespace sdt
