/*
 * Settles how a table separates fields and writes decimals by trying delimiters on its header.
 * Each trial runs a real CsvReader, so a delimiter inside quotes does not mislead it.
 * SettleDialect takes the first split that fits, and HeaderLooks uses the same trials to describe
 * a header that lacks columns.
 */
#include "table/dialect.h"

#include <optional>

namespace sdt::table {

namespace {

constexpr char kCandidateDelimiters[] = {',', ';', '\t'};

// The header as `delimiter` splits it, or nothing where it is not CSV.
std::optional<CsvRecord> HeaderAs(std::string_view bytes, char delimiter)
{
    StringSource source(bytes);
    CsvReader reader(source, delimiter);
    CsvRecord header;
    // A header that is malformed under one delimiter only rules out that delimiter.
    try {
        if (reader.Next(header)) return header;
    } catch (const TableError&) {
    }
    return std::nullopt;
}

}  // namespace

CsvDialect SettleDialect(std::string_view headerBytes, const std::function<bool(const CsvRecord& header)>& fits,
                         DialectChoice choice)
{
    CsvDialect dialect;
    dialect.delimiter = choice.delimiter ? choice.delimiter : ',';
    if (!choice.delimiter) {
        // For "id;hits" the comma gives one field and the semicolon two, so a test for both names
        // settles on the semicolon.
        for (char candidate : kCandidateDelimiters) {
            const std::optional<CsvRecord> header = HeaderAs(headerBytes, candidate);
            if (header && fits(*header)) {
                dialect.delimiter = candidate;
                break;
            }
        }
    }
    // Follows the delimiter whether chosen or found: choosing ';' alone also gives ',' as decimal
    // separator.
    dialect.decimal = choice.decimal ? choice.decimal : dialect.delimiter == ';' ? ',' : '.';
    return dialect;
}

HeaderLook HeaderLooks(std::string_view headerBytes, const CsvRecord& header, char delimiter)
{
    HeaderLook look{delimiter};
    for (char other : kCandidateDelimiters) {
        if (other == delimiter) continue;
        const std::optional<CsvRecord> split = HeaderAs(headerBytes, other);
        // The first delimiter that gives more columns is named, not the one that gives the most,
        // and the list of columns then stays empty.
        if (split && split->size() > header.size()) {
            look.splitsBetter = other;
            return look;
        }
    }
    for (std::size_t i = 0; i < header.size(); ++i) look.columns.emplace_back(header[i]);
    return look;
}

// The number must already carry the dialect's separator: with ',' as both separator and delimiter,
// 1,5 is written "1,5" in quotes so that it stays one field.
void AppendNumberField(std::string& line, std::string_view number, const CsvDialect& dialect)
{
    // Numbers hold no quote or line break, and the delimiter only where it
    // is also the decimal separator.
    if (dialect.decimal == dialect.delimiter)
        AppendCsvField(line, number, dialect.delimiter);
    else
        line += number;
    line += dialect.delimiter;
}

}  // namespace sdt::table
