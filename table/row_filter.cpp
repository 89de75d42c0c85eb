#include "table/row_filter.h"

#include "table/columns.h"
#include "table/table_error.h"
#include "table/text.h"

namespace sdt::table {

bool ReadWhereClause(std::string_view text, WhereClause& clause)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    clause.equal = text[equals - 1] != '!';
    const std::string_view column = text.substr(0, clause.equal ? equals : equals - 1);
    if (Trimmed(column).empty()) return false;
    clause.column = std::string(column);
    clause.value = std::string(Trimmed(text.substr(equals + 1)));
    return true;
}

RowFilter::RowFilter(const std::vector<WhereClause>& clauses, const CsvRecord& header)
{
    for (const WhereClause& clause : clauses) {
        const std::string key = NameKey(clause.column);
        std::size_t column = 0;
        while (column < header.size() && NameKey(header[column]) != key) ++column;
        if (column == header.size()) {
            TableFault fault{TableProblem::MissingFilterColumn, header.line(), clause.column};
            for (std::size_t i = 0; i < header.size(); ++i) fault.header.columns.emplace_back(header[i]);
            throw TableError(std::move(fault));
        }
        tests_.push_back({column, clause.value, clause.equal});
    }
}

bool RowFilter::Keeps(const CsvRecord& record) const
{
    for (const Test& test : tests_) {
        if ((Trimmed(record[test.column]) == test.value) != test.equal) return false;
    }
    return true;
}

}  // namespace sdt::table
