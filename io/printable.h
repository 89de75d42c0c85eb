#pragma once

#include <string>
#include <string_view>

namespace sdt::io {

// Text from a table as a message may show it: control characters, which a
// terminal would obey (or a C string would end at), written as escapes:
// NUL as \0, tab as \t, line breaks as \n and \r, the others as \xNN (C1
// controls as \u0080 to \u009F); so are the bidirectional controls
// (\u061C, \u200E, \u200F, \u202A to \u202E, \u2066 to \u2069), which
// would reorder the rest of the line. Everything else is left as it is.
std::string Printable(std::string_view text);

}  // namespace sdt::io
