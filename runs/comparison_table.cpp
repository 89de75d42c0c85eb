#include "runs/comparison_table.h"

#include <array>
#include <string>
#include <vector>

#include "analysis/report/comparison_input.h"
#include "analysis/report/number_text.h"
#include "analysis/report/report_values.h"
#include "io/texts.h"
#include "numerics/report/calculation_error.h"
#include "table/row_pipeline.h"
#include "table/table_reader.h"

namespace sdt::runs {

using namespace report;

namespace {

// Result columns after the pass-through ones: the inputs as read, the
// computed values, then the error.
std::vector<std::string> ResultColumnNames()
{
    std::vector<std::string> names(kComparisonFieldNames.begin(), kComparisonFieldNames.end());
    for (const char* session : {"1", "2"}) {
        for (const SessionValue& value : kSessionValues) names.push_back(std::string(value.column) + session);
    }
    for (const TestValues& test : kTestValues) {
        names.push_back(std::string(test.column) + "_z");
        names.push_back(std::string(test.column) + "_p");
    }
    names.push_back("error");
    return names;
}

table::TableShape ComparisonTable()
{
    table::TableShape shape;
    shape.required.assign(kComparisonFieldNames.begin(), kComparisonFieldNames.end());
    shape.results = ResultColumnNames();
    return shape;
}

// The texts of one result row, filled in as the values are computed.
class ResultRow final : public StepObserver {
public:
    ResultRow(int digits, char32_t separator) : digits_(digits), separator_(separator) {}

    std::array<std::string, kComparisonFieldCount> inputs;
    std::array<std::string, kComputedValueCount> results;
    std::string error;

    int session = 0;  // 0 or 1: which session's indices come next

    void Reached(IndexStep step, const SessionIndices& s) override
    {
        results[ComputedValuePosition(step, session)] = Number(s.*SessionValueOf(step).field);
    }

    void Reached(TestStep step, const ComparisonResult& r) override
    {
        const TestValues& test = TestOf(step);
        results[ComputedValuePosition(step)] = Number(r.*(step == test.zStep ? test.z : test.p));
    }

    void SetInputs(const ComparisonInput& input, std::size_t count)
    {
        const long double rates[] = {input.first.f, input.first.h, input.second.f, input.second.h};
        for (std::size_t i = 0; i < count && i < 4; ++i) {
            inputs[i] = GeneralNumberText(rates[i], kRatePrecision, separator_);
        }
        if (count == kComparisonFieldCount) inputs[4] = IntegerText(input.n);
    }

private:
    std::string Number(long double value) const { return GeneralNumberText(value, digits_, separator_); }

    int digits_;
    char32_t separator_;
};

// Computes one row the way the window does, stopping where it stops.
void Compute(const ComparisonTexts& fields, char32_t separator, ResultRow& row)
{
    ComparisonInput input;
    try {
        input = ReadComparisonInput(fields, separator);
    } catch (const ComparisonFieldRefused& refused) {
        row.SetInputs(refused.readSoFar(), refused.field());
        row.error = texts::ErrorText(refused) + " (" + kComparisonFieldNames[refused.field()] + ")";
        return;
    }
    row.SetInputs(input, kComparisonFieldCount);
    try {
        row.session = 0;
        const SessionIndices first = ComputeSessionIndices(input.first, input.n, &row);
        row.session = 1;
        const SessionIndices second = ComputeSessionIndices(input.second, input.n, &row);
        CompareSessions(first, second, &row);
    } catch (const CalculationError& stopped) {
        row.error = texts::ErrorText(stopped);
    }
}

}  // namespace

RowTally WriteComparisonTable(table::ByteSource& in, std::ostream& out, const Options& options)
{
    table::TableReader table(in, ComparisonTable(), options.dialect);
    const table::CsvDialect dialect = table.dialect();
    const char32_t separator = static_cast<unsigned char>(dialect.decimal);
    std::array<std::size_t, kComparisonFieldCount> fieldColumns;
    for (std::size_t k = 0; k < kComparisonFieldCount; ++k)
        fieldColumns[k] = table.columns().At(kComparisonFieldNames[k]);

    out << table.OutputHeader();
    const table::RowWriter row = [&](const table::CsvRecord& record, std::string& line) {
        ComparisonTexts fields;
        for (std::size_t k = 0; k < kComparisonFieldCount; ++k) fields[k] = record[fieldColumns[k]];
        ResultRow result(options.digits, separator);
        Compute(fields, separator, result);

        table.AppendPassThrough(line, record);
        for (const std::string& text : result.inputs) table::AppendNumberField(line, text, dialect);
        for (const std::string& text : result.results) table::AppendNumberField(line, text, dialect);
        table::AppendCsvField(line, result.error, dialect.delimiter);
        line += "\r\n";
        return static_cast<std::size_t>(result.error.empty() ? RowResult::Complete : RowResult::Refused);
    };
    return {table::RunRowPipeline(table.records(), table.columns().width(), row, out, options.jobs)};
}

}  // namespace sdt::runs
