#include "analysis/study/columns.h"

#include <utility>
#include <vector>

#include "analysis/study/number_text.h"

namespace sdt::study {

const std::array<SessionValue, 13> kSessionValues = {{
    {"h", "h", [](const SessionIndices& s) -> Value { return s.h; }, [](const SessionIndices& s) { return s.hExact; }},
    {"f", "f", [](const SessionIndices& s) -> Value { return s.f; }, [](const SessionIndices& s) { return s.fExact; }},
    {"dprime", "d'", [](const SessionIndices& s) { return s.dprime; }},
    {"se_dprime", "SE(d')", [](const SessionIndices& s) { return s.seDprime; }},
    {"c", "c", [](const SessionIndices& s) { return s.c; }},
    {"se_c", "SE(c)", [](const SessionIndices& s) { return s.seC; }},
    {"lambda", "Lambda", [](const SessionIndices& s) { return s.lambda; }},
    {"se_lambda", "SE(Lambda)", [](const SessionIndices& s) { return s.seLambda; }},
    {"lnbeta", "ln beta", [](const SessionIndices& s) { return s.lnBeta; }},
    {"se_lnbeta", "SE(ln beta)", [](const SessionIndices& s) { return s.seLnBeta; }},
    {"beta", "beta", [](const SessionIndices& s) { return s.beta; }},
    {"aprime", "A'", [](const SessionIndices& s) { return s.aPrime; }},
    {"bdoubleprime", "B''", [](const SessionIndices& s) { return s.bDoublePrime; }},
}};

const std::array<ComparedIndex, 4> kComparedIndices = {{
    {"dprime", "d'", &Row::dprime},
    {"c", "c", &Row::c},
    {"lambda", "Lambda", &Row::lambda},
    {"lnbeta", "ln beta", &Row::lnBeta},
}};

const std::array<ComparisonValue, 6> kComparisonValues = {{
    {"_diff", "difference", &IndexComparison::diff},
    {"_z", "z", &IndexComparison::z},
    {"_p_one_sided", "p one-sided", &IndexComparison::p1},
    {"_p_two_sided", "p two-sided", &IndexComparison::p2},
    {"_lo", "interval from", &IndexComparison::lo},
    {"_hi", "interval to", &IndexComparison::hi},
}};

namespace {

std::vector<Column> BuildColumns()
{
    std::vector<Column> columns;
    for (int session : {1, 2}) {
        const std::string digit = std::to_string(session);
        for (const SessionValue& v : kSessionValues) {
            Column column{std::string(v.stem) + digit,
                          std::string(v.label) + digit,
                          [session, read = v.value](const Row& row) { return read(row.sessions[session - 1]); },
                          {}};
            if (v.exact) {
                column.exact = [session, read = v.exact](const Row& row) { return read(row.sessions[session - 1]); };
            }
            columns.push_back(std::move(column));
        }
    }
    for (const ComparedIndex& index : kComparedIndices) {
        for (const ComparisonValue& v : kComparisonValues) {
            columns.push_back(
                {std::string(index.stem) + std::string(v.suffix),
                 std::string(v.label) + " (" + std::string(index.label) + ")",
                 [comparison = index.comparison, field = v.field](const Row& row) { return (row.*comparison).*field; },
                 {}});
        }
    }
    return columns;
}

}  // namespace

std::optional<std::string> ValueText(const Value& value, const std::optional<Ratio>& exact, int digits, char decimal)
{
    if (!value) return std::nullopt;
    return exact ? RatioText(*exact, digits, decimal) : NumberText(*value, digits, decimal);
}

std::optional<std::string> Column::Text(const Row& row, int digits, char decimal) const
{
    return ValueText(value(row), exact ? exact(row) : std::nullopt, digits, decimal);
}

std::span<const Column> Columns()
{
    static const std::vector<Column> columns = BuildColumns();
    return columns;
}

}  // namespace sdt::study
