#include "table/row_filter.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "table/columns.h"
#include "table/table_error.h"
#include "table/text.h"

namespace sdt::table {

namespace {

bool Holds(Comparison comparison, long double x, long double bound)
{
    switch (comparison) {
    case Comparison::Less: return x < bound;
    case Comparison::LessOrEqual: return x <= bound;
    case Comparison::Greater: return x > bound;
    case Comparison::GreaterOrEqual: return x >= bound;
    case Comparison::Equal:
    case Comparison::NotEqual: break;
    }
    return false;
}

bool ComparesText(Comparison comparison)
{
    return comparison == Comparison::Equal || comparison == Comparison::NotEqual;
}

struct ReadText {
    std::optional<long double> number;
    bool outOfRange = false;  // a number, too large or too small for a long double
};

ReadText ReadNumberText(std::string_view text, char decimal)
{
    text = Trimmed(text);
    std::string point(text);
    for (char& c : point) {
        if (c == decimal)
            c = '.';
        else if (c == '.' && decimal != '.')
            return {};
    }
    if (!point.empty() && point.front() == '+') point.erase(0, 1);
    long double value = 0;
    const auto [end, error] = std::from_chars(point.data(), point.data() + point.size(), value);
    if (point.empty() || end != point.data() + point.size()) return {};
    if (error == std::errc::result_out_of_range) return {std::nullopt, true};
    if (error != std::errc() || !std::isfinite(value)) return {};
    return {value};
}

}  // namespace

std::optional<long double> ReadNumber(std::string_view text, char decimal)
{
    return ReadNumberText(text, decimal).number;
}

std::optional<WhereFault> ReadWhereClause(std::string_view text, WhereClause& clause)
{
    const std::size_t at = text.find_first_of("<>!=");
    if (at == std::string_view::npos) return WhereFault::NoComparison;
    const std::string_view rest = text.substr(at);
    struct Operator {
        std::string_view text;
        Comparison comparison;
    };
    constexpr Operator kOperators[] = {{"!=", Comparison::NotEqual},       {"<=", Comparison::LessOrEqual},
                                       {">=", Comparison::GreaterOrEqual}, {"<", Comparison::Less},
                                       {">", Comparison::Greater},         {"=", Comparison::Equal}};
    const Operator* found = nullptr;
    for (const Operator& op : kOperators) {
        if (rest.starts_with(op.text)) {
            found = &op;
            break;
        }
    }
    if (!found) return WhereFault::NoComparison;
    const std::string_view column = text.substr(0, at);
    if (Trimmed(column).empty()) return WhereFault::NoColumn;
    WhereClause read{std::string(column), std::string(Trimmed(text.substr(at + found->text.size()))),
                     found->comparison};
    if (!ComparesText(read.comparison)) {
        const ReadText number = ReadNumberText(read.value, '.');
        if (number.outOfRange || (number.number && std::fabs(*number.number) > std::numeric_limits<double>::max())) {
            return WhereFault::OutOfRange;
        }
        if (!number.number) return WhereFault::NotANumber;
        read.number = *number.number;
    }
    clause = std::move(read);
    return std::nullopt;
}

RowFilter::RowFilter(const std::vector<WhereClause>& clauses, const CsvRecord& header, char decimal) : decimal_(decimal)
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
        tests_.push_back({column, clause});
        names_.emplace_back(header[column]);
    }
}

bool RowFilter::Keeps(const CsvRecord& record)
{
    for (std::size_t i = 0; i < tests_.size(); ++i) {
        const Test& test = tests_[i];
        const std::string_view field = Trimmed(record[test.column]);
        const Comparison comparison = test.clause.comparison;
        if (ComparesText(comparison)) {
            if ((field == test.clause.value) != (comparison == Comparison::Equal)) return false;
            continue;
        }
        const std::optional<long double> x = ReadNumber(field, decimal_);
        if (!x) {
            if (notNumbers_++ == 0) firstNotNumber_ = NotANumberRow{record.line(), names_[i], std::string(field)};
            return false;
        }
        if (!Holds(comparison, *x, test.clause.number)) return false;
    }
    return true;
}

}  // namespace sdt::table
