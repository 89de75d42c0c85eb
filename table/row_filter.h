#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/csv.h"

namespace sdt::table {

enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// One --where: COLUMN=VALUE keeps the rows whose column holds the value,
// COLUMN!=VALUE those whose column does not, values compared as written
// without surrounding blanks; COLUMN<NUMBER (<=, >, >=) the rows whose
// column holds a number that compares so.
struct WhereClause {
    std::string column;
    std::string value;
    Comparison comparison = Comparison::Equal;
    long double number = 0;  // the value, for <, <=, > and >=
};

// What a clause's text can be refused for. OutOfRange: a number past a
// double's (1e400), which every other part of the program takes for infinite.
enum class WhereFault { NoComparison, NoColumn, NotANumber, OutOfRange };

// "COL=VALUE", "COL!=VALUE", "COL<NUMBER", "COL<=NUMBER", "COL>NUMBER" or
// "COL>=NUMBER", the number with a decimal point and finite as a double; the
// fault where it is none.
std::optional<WhereFault> ReadWhereClause(std::string_view text, WhereClause& clause);

// A row that a comparison of numbers left out because its field is not a
// number (empty, a missing value, a word): the first such row.
struct NotANumberRow {
    long line = 0;
    std::string column;  // as the header names it
    std::string value;
};

// Keeps the rows for which every clause holds. Numbers in the table are read
// with its decimal mark.
class RowFilter {
public:
    // Finds each clause's column in the header as roles are found (TableError where one is missing).
    RowFilter(const std::vector<WhereClause>& clauses, const CsvRecord& header, char decimal = '.');
    bool Keeps(const CsvRecord& record);

    // The rows a comparison of numbers left out for a field not a number,
    // and the first of them.
    std::uint64_t notNumbers() const { return notNumbers_; }
    const std::optional<NotANumberRow>& firstNotNumber() const { return firstNotNumber_; }

private:
    struct Test {
        std::size_t column;
        WhereClause clause;
    };
    std::vector<Test> tests_;
    std::vector<std::string> names_;  // each test's column as the header names it
    char decimal_;
    std::uint64_t notNumbers_ = 0;
    std::optional<NotANumberRow> firstNotNumber_;
};

// A number as a table writes it with `decimal` as its decimal mark, without
// surrounding blanks; nothing for any other text.
std::optional<long double> ReadNumber(std::string_view text, char decimal = '.');

}  // namespace sdt::table
