#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "table/csv.h"

namespace sdt::table {

// How a table writes its fields and its numbers. A ';'-separated table is
// what spreadsheet programs write where the decimal separator is ','.
struct CsvDialect {
    char delimiter = ',';
    char decimal = '.';
};

// What the user chose; 0 leaves it to the header line.
struct DialectChoice {
    char delimiter = 0;
    char decimal = 0;
};

// The dialect of a table from the bytes of its header: the first of ',',
// ';' and tab that splits it into a header that `fits` (',' when none does),
// then ',' as decimal separator after ';' and '.' otherwise; a choice
// overrides.
CsvDialect SettleDialect(std::string_view headerBytes, const std::function<bool(const CsvRecord& header)>& fits,
                         DialectChoice choice);

// What the user may make of a header without the required columns: that
// another delimiter splits it into more columns, or the columns it has.
HeaderLook HeaderLooks(std::string_view headerBytes, const CsvRecord& header, char delimiter);

// Appends a number, written with the dialect's decimal separator, and the
// delimiter after it; quoted only where the decimal separator is the delimiter.
void AppendNumberField(std::string& line, std::string_view number, const CsvDialect& dialect);

}  // namespace sdt::table
