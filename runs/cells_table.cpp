#include "runs/cells_table.h"

#include <optional>
#include <string>
#include <vector>

#include "analysis/study/columns.h"
#include "analysis/study/number_text.h"
#include "analysis/study/row.h"
#include "runs/row_verdict.h"

namespace sdt::runs {

using namespace study;

namespace {

std::vector<std::string> Header(bool grouped)
{
    std::vector<std::string> names = {"participant"};
    if (grouped) names.push_back("group");
    for (const char* name : {"condition", "hits", "misses", "fas", "crs", "h_raw", "f_raw"}) names.emplace_back(name);
    for (const SessionValue& value : kSessionValues) names.emplace_back(value.stem);
    for (const char* name : {"correction", "error_code", "error"}) names.emplace_back(name);
    return names;
}

}  // namespace

CellResult ComputeCell(const Cell& cell, Correction correction)
{
    CellResult out;
    if (cell.refused) {
        out.verdict = Refused(*cell.refused,
                              "line " + std::to_string(cell.line) + ", column \"" + cell.refusedColumn + "\": ");
        return out;
    }
    try {
        const CountSession counts{cell.hits, cell.signalTrials, cell.falseAlarms, cell.noiseTrials};
        out.rates = CorrectedRates(counts, correction, 0);
    } catch (const InputError& refused) {
        out.verdict = Refused(refused, "");
        return out;
    }
    out.indices = ComputeSessionIndices(*out.rates);
    out.verdict = WithProblems(SessionProblems(*out.rates, *out.indices, 0));
    return out;
}

namespace {

table::Field Number(long double value, std::string text) { return {std::move(text), value}; }

void CellRow(const Cell& cell, const CellResult& computed, bool grouped, int digits, Correction correction,
             table::FieldRow& row)
{
    row.push_back({cell.participant, std::nullopt});
    if (grouped) row.push_back({cell.group, std::nullopt});
    row.push_back({cell.condition, std::nullopt});
    const bool counted = !cell.refused;
    const auto count = [&](long double k) {
        row.push_back(counted && k >= 0 ? Number(k, NumberText(k, kMaxDigits)) : table::Field{});
    };
    count(cell.hits);
    count(cell.signalTrials - cell.hits);
    count(cell.falseAlarms);
    count(cell.noiseTrials - cell.falseAlarms);
    const auto raw = [&](long double k, long double n) {
        row.push_back(counted && n > 0 && k >= 0 && k <= n ? Number(k / n, RatioText({k, n}, digits)) : table::Field{});
    };
    raw(cell.hits, cell.signalTrials);
    raw(cell.falseAlarms, cell.noiseTrials);
    for (const SessionValue& value : kSessionValues) {
        const Value x = computed.indices ? value.value(*computed.indices) : std::nullopt;
        const std::optional<std::string> text =
            computed.indices ? ValueText(x, value.exact ? value.exact(*computed.indices) : std::nullopt, digits)
                             : std::nullopt;
        row.push_back(text && x ? Number(*x, *text) : table::Field{});
    }
    row.push_back({std::string(CorrectionCode(correction)), std::nullopt});
    row.push_back({computed.verdict.code, std::nullopt});
    row.push_back({computed.verdict.error, std::nullopt});
}

}  // namespace

table::OutputTable CellsTable(const Cells& cells, const std::vector<CellResult>& results, int digits,
                              Correction correction)
{
    return {Header(cells.grouped), cells.cells.size(),
            [&cells, &results, digits, correction](std::size_t i, table::FieldRow& row) {
                CellRow(cells.cells[i], results[i], cells.grouped, digits, correction, row);
            }};
}

table::OutputTable CellsTable(const Cells& cells, int digits, Correction correction, RowTally& tally)
{
    return {Header(cells.grouped), cells.cells.size(),
            [&cells, &tally, digits, correction](std::size_t i, table::FieldRow& row) {
                const CellResult computed = ComputeCell(cells.cells[i], correction);
                ++tally[computed.verdict.result];
                CellRow(cells.cells[i], computed, cells.grouped, digits, correction, row);
            }};
}

}  // namespace sdt::runs
