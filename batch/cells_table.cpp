#include "batch/cells_table.h"

#include <optional>
#include <string>
#include <vector>

#include "analysis/study/columns.h"
#include "analysis/study/number_text.h"
#include "analysis/study/row.h"
#include "batch/study_outcome.h"
#include "io/texts.h"

namespace sdt::batch {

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
        out.outcome = Refused(*cell.refused, "line " + std::to_string(cell.line) + ", column \"" +
                                                 cell.refusedColumn + "\": ");
        return out;
    }
    try {
        const CountSession counts{cell.hits, cell.signalTrials, cell.falseAlarms, cell.noiseTrials};
        out.rates = CorrectedRates(counts, correction, 0);
    } catch (const InputError& refused) {
        out.outcome = Refused(refused, "");
        return out;
    }
    out.indices = ComputeSessionIndices(*out.rates);
    out.outcome = WithProblems(SessionProblems(*out.rates, *out.indices, 0));
    return out;
}

namespace {

void AppendCount(std::string& line, long double count, bool shown, const CsvDialect& dialect)
{
    if (shown && count >= 0) AppendNumberField(line, NumberText(count, kMaxDigits), dialect);
    else line += dialect.delimiter;
}

void AppendRow(std::string& line, const Cell& cell, const CellResult& computed, bool grouped, int digits,
               Correction correction, const CsvDialect& dialect)
{
    const char delimiter = dialect.delimiter;
    const auto field = [&](const std::string& text) {
        AppendCsvField(line, text, delimiter);
        line += delimiter;
    };
    field(cell.participant);
    if (grouped) field(cell.group);
    field(cell.condition);
    const bool counted = !cell.refused;
    AppendCount(line, cell.hits, counted, dialect);
    AppendCount(line, cell.signalTrials - cell.hits, counted, dialect);
    AppendCount(line, cell.falseAlarms, counted, dialect);
    AppendCount(line, cell.noiseTrials - cell.falseAlarms, counted, dialect);
    const auto raw = [&](long double k, long double n) {
        if (counted && n > 0 && k >= 0 && k <= n) AppendNumberField(line, RatioText({k, n}, digits, dialect.decimal), dialect);
        else line += delimiter;
    };
    raw(cell.hits, cell.signalTrials);
    raw(cell.falseAlarms, cell.noiseTrials);
    for (const SessionValue& value : kSessionValues) {
        std::optional<std::string> text;
        if (computed.indices) {
            text = ValueText(value.value(*computed.indices),
                             value.exact ? value.exact(*computed.indices) : std::nullopt, digits, dialect.decimal);
        }
        if (text) AppendNumberField(line, *text, dialect);
        else line += delimiter;
    }
    line.append(CorrectionCode(correction)).append(1, delimiter);
    line.append(computed.outcome.code).append(1, delimiter);
    AppendCsvField(line, computed.outcome.error, delimiter);
    line += "\r\n";
}

// `resultOf(i)` gives the ith cell's result, computed there or before.
template <class ResultOf>
RowTally WriteRows(const Cells& cells, std::ostream& out, int digits, Correction correction, ResultOf&& resultOf)
{
    const CsvDialect& dialect = cells.dialect;
    std::string line;
    for (const std::string& name : Header(cells.grouped)) {
        AppendCsvField(line, name, dialect.delimiter);
        line += dialect.delimiter;
    }
    line.back() = '\r';
    line += '\n';
    out << line;
    RowTally tally;
    for (std::size_t i = 0; i < cells.cells.size(); ++i) {
        const CellResult& computed = resultOf(i);
        line.clear();
        AppendRow(line, cells.cells[i], computed, cells.grouped, digits, correction, dialect);
        out << line;
        ++tally[computed.outcome.result];
    }
    return tally;
}

}  // namespace

RowTally WriteCells(const Cells& cells, std::ostream& out, int digits, Correction correction)
{
    return WriteRows(cells, out, digits, correction,
                     [&](std::size_t i) { return ComputeCell(cells.cells[i], correction); });
}

RowTally WriteCells(const Cells& cells, const std::vector<CellResult>& results, std::ostream& out, int digits,
                    Correction correction)
{
    return WriteRows(cells, out, digits, correction, [&](std::size_t i) -> const CellResult& { return results[i]; });
}

RowTally WriteCellsTable(ByteSource& in, std::ostream& out, const Options& options, const CellsInput& input,
                         const Settings& settings)
{
    return WriteCells(ReadCells(in, input, options.dialect), out, options.digits, settings.correction);
}

}  // namespace sdt::batch
