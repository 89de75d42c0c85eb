#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "table/csv.h"

namespace sdt::table {

// What a kind of table needs: the names of its required columns, of the
// input columns it may have, and of the columns its rows add after the
// passed-through ones (so that no passed-through column shares a name with
// one of them). A table whose columns are found otherwise says by `fits`
// which header is its own, for the delimiter to be settled by.
struct TableShape {
    std::vector<std::string> required;
    std::vector<std::string> optional;
    std::vector<std::string> results;
    std::function<bool(const CsvRecord& header)> fits;
};

// A column name as columns are matched: without surrounding blanks, ASCII
// letters in lower case.
std::string ColumnKey(std::string_view name);

// A column name as a user names it, loosely: ASCII letters in lower case, without
// blanks, '_' or '-' ("Participant ID" and "participant_id" are alike).
std::string NameKey(std::string_view name);

// Whether the header has a column of every name.
bool HasColumns(const CsvRecord& header, const std::vector<std::string>& names);

// Where the columns of a table stand.
class TableColumns {
public:
    // The field of a required column.
    std::size_t At(std::string_view name) const;
    // The field of a required or optional column, where the header has it.
    std::optional<std::size_t> Find(std::string_view name) const;
    // The other fields, in order.
    const std::vector<std::size_t>& passThrough() const { return passThrough_; }
    std::size_t width() const { return width_; }

private:
    friend TableColumns MatchColumns(const CsvRecord&, const TableShape&, const std::function<HeaderLook()>&);
    std::vector<std::pair<std::string, std::size_t>> named_;  // as the shape names them
    std::vector<std::size_t> passThrough_;
    std::size_t width_ = 0;
};

// Finds the shape's columns in the header. Throws TableError at the header's
// line where a column appears twice, a passed-through column takes a result
// column's name, or a required column is missing (with `describeHeader()`
// saying what the header looks like).
TableColumns MatchColumns(const CsvRecord& header, const TableShape& shape,
                          const std::function<HeaderLook()>& describeHeader);

}  // namespace sdt::table
