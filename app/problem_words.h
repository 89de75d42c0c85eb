#pragma once

#include <string>
#include <string_view>

#include "runs/data_error.h"
#include "runs/roles.h"
#include "table/row_filter.h"
#include "table/table_error.h"

// The terminal's words for what is wrong with a table, naming its options.
namespace sdt::terminal {

std::string_view RoleName(runs::Role role);        // "participant", "false alarms", ...
std::string RoleOption(runs::Role role);           // "--participant", "--fas", ...
std::string_view LayoutName(runs::Layout layout);  // "trials", "counts"

std::string Quoted(std::string_view text);  // "\"text\""

// Why a --where's text is refused.
std::string WhereFaultText(table::WhereFault fault, std::string_view text);

// "line 3: ...", as printable text.
std::string TableErrorText(const table::TableError& error);
std::string DataErrorText(const runs::DataError& error);
std::string SetAsideText(const runs::RowSetAside& problem);

}  // namespace sdt::terminal
