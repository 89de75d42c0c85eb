#include "runs/study_table.h"

#include "runs/data_error.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

#include "analysis/study/columns.h"
#include "analysis/study/row.h"
#include "analysis/study/text_input.h"
#include "runs/row_verdict.h"
#include "table/row_pipeline.h"
#include "table/table_reader.h"

namespace sdt::runs {

using namespace study;

namespace {

std::string Named(const char* stem, int session) { return stem + std::to_string(session); }

table::TableShape StudyTable()
{
    table::TableShape shape;
    for (int session : {1, 2}) {
        for (const char* stem : {"signal", "noise"}) shape.required.push_back(Named(stem, session));
        for (const char* stem : {"hits", "fas", "h", "f"}) shape.optional.push_back(Named(stem, session));
    }
    for (const Column& column : Columns()) shape.results.push_back(column.name);
    for (const char* name : {"correction", "error_code", "error"}) shape.results.emplace_back(name);
    return shape;
}

// Where a session's inputs stand in a record.
struct SessionColumns {
    std::size_t signal, noise;
    std::optional<std::size_t> hits, falseAlarms, hitRate, falseAlarmRate;
};

// Where a session's inputs stand: its trials, and either its counts or its
// rates, as the header gives one pair of them and nothing of the other.
SessionColumns ColumnsOf(const table::TableColumns& columns, int session, long line)
{
    const std::string hits = Named("hits", session), fas = Named("fas", session);
    const std::string h = Named("h", session), f = Named("f", session);
    const SessionColumns c{columns.At(Named("signal", session)),
                           columns.At(Named("noise", session)),
                           columns.Find(hits),
                           columns.Find(fas),
                           columns.Find(h),
                           columns.Find(f)};
    const bool counts = c.hits || c.falseAlarms, rates = c.hitRate || c.falseAlarmRate;
    if (counts && rates) {
        DataFault fault{.problem = DataProblem::CountsAndRates, .line = line, .session = session};
        for (const std::string* name : {&hits, &fas, &h, &f}) {
            if (columns.Find(*name)) fault.given.push_back(*name);
        }
        throw DataError(std::move(fault));
    }
    if (!counts && !rates) throw DataError({.problem = DataProblem::NoSessionRates, .line = line, .session = session});
    const auto pair = [&](const std::optional<std::size_t>& a, const std::string& nameA,
                          const std::optional<std::size_t>& b, const std::string& nameB) {
        const auto refuse = [&](const std::string& column, const std::string& partner) {
            throw DataError(
                {.problem = DataProblem::MissingPartner, .line = line, .column = column, .partner = partner});
        };
        if (a && !b) refuse(nameA, nameB);
        if (b && !a) refuse(nameB, nameA);
    };
    pair(c.hits, hits, c.falseAlarms, fas);
    pair(c.hitRate, h, c.falseAlarmRate, f);
    return c;
}

SessionInput ReadSession(const table::CsvRecord& record, const SessionColumns& columns, const CountSyntax& counts,
                         int session)
{
    const long double signal = ReadCount(record[columns.signal], counts, session, InputField::SignalTrials);
    const long double noise = ReadCount(record[columns.noise], counts, session, InputField::NoiseTrials);
    if (columns.hits) {
        return CountSession{ReadCount(record[*columns.hits], counts, session, InputField::Hits), signal,
                            ReadCount(record[*columns.falseAlarms], counts, session, InputField::FalseAlarms), noise};
    }
    const auto rate = [&](std::string_view text, InputField field) {
        RefuseMissingValue(text, counts.missing, session, field);
        return ReadRate(text, counts.decimal, session, field);
    };
    return RateSession{rate(record[*columns.hitRate], InputField::HitRate), signal,
                       rate(record[*columns.falseAlarmRate], InputField::FalseAlarmRate), noise};
}

// One row's values where its inputs were taken, and what it says of itself.
struct RowOutcome {
    std::optional<Row> row;
    RowVerdict verdict;
};

RowOutcome Compute(const table::CsvRecord& record, const SessionColumns (&sessions)[2], const CountSyntax& counts,
                   const Settings& settings)
{
    RowOutcome computed;
    try {
        computed.row = ComputeRow(
            {ReadSession(record, sessions[0], counts, 1), ReadSession(record, sessions[1], counts, 2), settings});
    } catch (const InputError& refused) {
        computed.verdict = Refused(refused, "");
        return computed;
    }
    computed.verdict = WithProblems(computed.row->problems);
    return computed;
}

// Every value of the row, empty where undefined or where the row was refused.
void AppendValues(std::string& line, const std::optional<Row>& row, int digits, const table::CsvDialect& dialect)
{
    for (const Column& column : Columns()) {
        const std::optional<std::string> text = row ? column.Text(*row, digits, dialect.decimal) : std::nullopt;
        if (text)
            table::AppendNumberField(line, *text, dialect);
        else
            line += dialect.delimiter;
    }
}

}  // namespace

RowTally WriteStudyTable(table::ByteSource& in, std::ostream& out, const Options& options, const Settings& settings,
                         std::vector<StudyRowResult>* results, std::vector<std::string>* passThroughNames,
                         std::size_t keepAtMost)
{
    std::mutex taken;
    table::TableReader table(in, StudyTable(), options.dialect);
    const long headerLine = table.header().line();
    const SessionColumns sessions[] = {ColumnsOf(table.columns(), 1, headerLine),
                                       ColumnsOf(table.columns(), 2, headerLine)};
    const table::CsvDialect dialect = table.dialect();

    if (passThroughNames) {
        for (std::size_t column : table.columns().passThrough()) passThroughNames->emplace_back(table.header()[column]);
    }
    out << table.OutputHeader();
    const table::RowWriter row = [&](const table::CsvRecord& record, std::string& line) {
        const RowOutcome computed = Compute(record, sessions, {dialect.decimal, options.naWords}, settings);
        table.AppendPassThrough(line, record);
        AppendValues(line, computed.row, options.digits, dialect);
        line.append(CorrectionCode(settings.correction)).append(1, dialect.delimiter);
        line.append(computed.verdict.code).append(1, dialect.delimiter);
        table::AppendCsvField(line, computed.verdict.error, dialect.delimiter);
        line += "\r\n";
        if (results) {
            const auto& passed = table.columns().passThrough();
            std::lock_guard lock(taken);
            if (results->size() < keepAtMost) {
                StudyRowResult& kept = results->emplace_back(
                    StudyRowResult{record.line(), {}, computed.row, computed.verdict});
                for (std::size_t column : passed) kept.passed.emplace_back(record[column]);
            }
        }
        return static_cast<std::size_t>(computed.verdict.result);
    };
    const RowTally tally{table::RunRowPipeline(table.records(), table.columns().width(), row, out, options.jobs)};
    if (results) {
        std::sort(results->begin(), results->end(),
                  [](const StudyRowResult& a, const StudyRowResult& b) { return a.line < b.line; });
    }
    return tally;
}

table::OutputTable StudyResultsTable(const std::vector<std::string>& passThroughNames,
                                     const std::vector<StudyRowResult>& rows, int digits, Correction correction)
{
    std::vector<std::string> columns = passThroughNames;
    for (const Column& column : Columns()) columns.push_back(column.name);
    for (const char* name : {"correction", "error_code", "error"}) columns.emplace_back(name);
    return {std::move(columns), rows.size(), [&rows, digits, correction](std::size_t i, table::FieldRow& out) {
                const StudyRowResult& r = rows[i];
                for (const std::string& text : r.passed) out.push_back({text, std::nullopt});
                for (const Column& column : Columns()) {
                    const Value value = r.row ? column.value(*r.row) : std::nullopt;
                    const std::optional<std::string> text = r.row ? column.Text(*r.row, digits) : std::nullopt;
                    out.push_back(text && value ? table::Field{*text, *value} : table::Field{});
                }
                out.push_back({std::string(CorrectionCode(correction)), std::nullopt});
                out.push_back({r.verdict.code, std::nullopt});
                out.push_back({r.verdict.error, std::nullopt});
            }};
}

}  // namespace sdt::runs
