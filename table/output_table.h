#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "table/dialect.h"

namespace sdt::table {

// One field of a table a program writes: a text, or a number with the text
// it is written as ('.' its decimal point), so that a display sorts on the
// number and every writer gives the same digits.
struct Field {
    std::string text;
    std::optional<long double> number;

    bool operator==(const Field&) const = default;
};
using FieldRow = std::vector<Field>;

// A table a program writes, made row by row as it is asked for, so that a
// table of many rows is never held whole as text.
struct OutputTable {
    std::vector<std::string> columns;
    std::size_t rows = 0;
    std::function<void(std::size_t i, FieldRow& row)> row;  // the ith row's fields
};

// The fields as a CSV line in the dialect, CR LF ended.
void AppendCsvRow(std::string& line, const FieldRow& fields, const CsvDialect& dialect);

void WriteCsv(const OutputTable& table, const CsvDialect& dialect, std::ostream& out);
std::string CsvText(const OutputTable& table, const CsvDialect& dialect);

// Every row, for a display that sorts them.
std::vector<FieldRow> AllRows(const OutputTable& table);

}  // namespace sdt::table
