#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace sdt::table {

// What makes a table unreadable as a whole.
enum class TableProblem {
    ReadFailed,           // reason: the system's words, or empty
    CarriageReturn,       // a carriage return outside quotes
    UnclosedQuote,        // a quoted field that the input ends in
    TextAfterQuote,       // text between a closing quote and the delimiter
    QuoteInField,         // a quote inside an unquoted field
    RecordTooLong,        // more than kMaxRecordBytes of field text
    TooManyFields,        // more than kMaxRecordFields fields
    NoHeader,             // the input is empty
    Utf16,                // the bytes look like UTF-16 (a byte order mark, or NULs among the header's letters)
    MissingColumn,        // column: as the table's shape names it; header: what the header looks like
    RepeatedColumn,       // column
    ResultColumnName,     // column: a passed-through column named like a result column
    FieldCount,           // fields: the row's; headerFields: the header's
    MissingFilterColumn,  // column: the one a filter names; header: the header's columns
};

// What a header looks like, for a table whose columns are not found.
struct HeaderLook {
    char delimiter = ',';
    char splitsBetter = 0;               // another delimiter that splits it into more columns, or 0
    std::vector<std::string> columns{};  // its columns
};

// Everything a face needs to put a problem into its own words.
struct TableFault {
    TableProblem problem = TableProblem::NoHeader;
    long line = 0;
    std::string column{};
    bool columnInHeader = false;  // the name as the header writes it, rather than as the shape names it
    std::size_t fields = 0, headerFields = 0;
    std::string reason{};
    HeaderLook header{};
};

// An unreadable table. It carries no words: each face writes its own.
class TableError : public std::exception {
public:
    explicit TableError(TableFault fault) : fault_(std::move(fault)) {}
    TableError(TableProblem problem, long line) : fault_{.problem = problem, .line = line} {}
    const TableFault& fault() const noexcept { return fault_; }
    TableProblem problem() const noexcept { return fault_.problem; }
    long line() const noexcept { return fault_.line; }
    const char* what() const noexcept override { return "unreadable table"; }

private:
    TableFault fault_;
};

}  // namespace sdt::table
