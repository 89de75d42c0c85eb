#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "table/csv.h"

namespace sdt::table {

// One --where: COLUMN=VALUE keeps the rows whose column holds the value,
// COLUMN!=VALUE those whose column does not. Values are compared as written,
// without surrounding blanks.
struct WhereClause {
    std::string column;
    std::string value;
    bool equal = true;
};

// "COL=VALUE" or "COL!=VALUE"; false where the text is neither.
bool ReadWhereClause(std::string_view text, WhereClause& clause);

// Keeps the rows for which every clause holds.
class RowFilter {
public:
    // Finds each clause's column in the header as roles are found (TableError where one is missing).
    RowFilter(const std::vector<WhereClause>& clauses, const CsvRecord& header);
    bool Keeps(const CsvRecord& record) const;

private:
    struct Test {
        std::size_t column;
        std::string value;
        bool equal;
    };
    std::vector<Test> tests_;
};

}  // namespace sdt::table
