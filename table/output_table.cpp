#include "table/output_table.h"

#include <algorithm>
#include <sstream>

#include "table/csv.h"

namespace sdt::table {

void AppendCsvRow(std::string& line, const FieldRow& fields, const CsvDialect& dialect)
{
    for (const Field& field : fields) {
        if (field.number && dialect.decimal != '.') {
            std::string text = field.text;
            std::replace(text.begin(), text.end(), '.', dialect.decimal);
            AppendNumberField(line, text, dialect);
        } else {
            AppendCsvField(line, field.text, dialect.delimiter);
            line += dialect.delimiter;
        }
    }
    if (!fields.empty()) line.pop_back();
    line += "\r\n";
}

void WriteCsv(const OutputTable& table, const CsvDialect& dialect, std::ostream& out)
{
    FieldRow fields;
    for (const std::string& column : table.columns) fields.push_back({column, std::nullopt});
    std::string line;
    AppendCsvRow(line, fields, dialect);
    out << line;
    for (std::size_t i = 0; i < table.rows; ++i) {
        fields.clear();
        table.row(i, fields);
        line.clear();
        AppendCsvRow(line, fields, dialect);
        out << line;
    }
}

std::string CsvText(const OutputTable& table, const CsvDialect& dialect)
{
    std::ostringstream out;
    WriteCsv(table, dialect, out);
    return out.str();
}

std::vector<FieldRow> AllRows(const OutputTable& table)
{
    std::vector<FieldRow> rows(table.rows);
    for (std::size_t i = 0; i < table.rows; ++i) table.row(i, rows[i]);
    return rows;
}

}  // namespace sdt::table
