#pragma once

#include <ostream>

#include "runs/options.h"
#include "runs/row_result.h"
#include "table/byte_source.h"

namespace sdt::runs {

// Reads a CSV table with the columns f1, h1, f2, h2 and n (any others are
// passed through in front) and writes one result row for each input row, in
// order, as the rows arrive, in the dialect the table was read in. Rates
// and counts use the window's syntax with the dialect's decimal separator.
// A row that is refused or stops keeps its place, with what was computed and
// the reason in its error column. Returns how the rows came out; an
// unreadable table throws table::TableError naming the line.
RowTally WriteComparisonTable(table::ByteSource& in, std::ostream& out, const Options& options);

}  // namespace sdt::runs
