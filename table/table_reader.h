#pragma once

#include <memory>
#include <string>
#include <vector>

#include "table/byte_source.h"
#include "table/columns.h"
#include "table/csv.h"
#include "table/dialect.h"

namespace sdt::table {

// Reads the header of a CSV table (after a UTF-8 byte order mark, if any),
// settles the dialect and finds the columns, then gives the data records.
// Throws TableError naming line and cause: the input has no header, a
// required column is missing (saying what the header looks like), a column
// name appears twice or is also a result column, or the CSV is malformed.
class TableReader {
public:
    TableReader(ByteSource& source, const TableShape& shape, DialectChoice choice = {});
    ~TableReader();

    const CsvDialect& dialect() const { return dialect_; }
    const CsvRecord& header() const { return header_; }
    const TableColumns& columns() const { return columns_; }
    // The data records, after the header.
    CsvReader& records() { return *reader_; }

    // How output is written in the table's dialect: the header line (the
    // passed-through names, then the result columns, ending in CR LF), and
    // the start of every row (its passed-through fields, each followed by
    // the delimiter).
    std::string OutputHeader() const;
    void AppendPassThrough(std::string& line, const CsvRecord& record) const;

private:
    class Replay;
    std::unique_ptr<Replay> replay_;
    std::unique_ptr<CsvReader> reader_;
    CsvDialect dialect_;
    CsvRecord header_;
    TableColumns columns_;
    std::vector<std::string> results_;
};

}  // namespace sdt::table
