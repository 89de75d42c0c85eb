#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sdt::runs {

// How a report's table measures a cell: by the columns it takes on a
// terminal once io::Printable has escaped its controls, as the terminal tool
// prints it, or by the columns a fixed-width font gives its characters as
// they are.
enum class TextWidth { Printed, Display };

// The columns UTF-8 text takes in a fixed-width font: two for each East
// Asian wide or fullwidth character, one for any other.
std::size_t DisplayWidth(std::string_view text);

// A table in a readable report: each row's cells padded to their column's
// widest, after `indent`, trailing spaces dropped.
void AppendTable(std::vector<std::string>& lines, const std::vector<std::vector<std::string>>& rows,
                 const std::string& indent, TextWidth measure = TextWidth::Printed);

}  // namespace sdt::runs
