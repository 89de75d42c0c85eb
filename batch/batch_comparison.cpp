#include "batch/batch_comparison.h"

#include <array>
#include <string>
#include <vector>

#include "analysis/number_text.h"
#include "analysis/session_indices.h"
#include "batch/csv.h"
#include "numerics/calculation_error.h"
#include "ui/input_syntax.h"

namespace sdt {

namespace {

constexpr char32_t kSeparator = U'.';
constexpr int kRatePrecision = 15;  // as the report writes the rates

const std::array<const char*, 5> kInputColumns = {"f1", "h1", "f2", "h2", "n"};
const std::array<const char*, 18> kResultColumns = {
    "lambda1", "se_lambda1", "dprime1",  "se_dprime1", "logb1",    "se_logb1",
    "lambda2", "se_lambda2", "dprime2",  "se_dprime2", "logb2",    "se_logb2",
    "lambda_z", "lambda_p",  "dprime_z", "dprime_p",   "logb_z",   "logb_p"};

struct Layout {
    std::array<std::size_t, 5> inputs;
    std::vector<std::size_t> passThrough;
    std::size_t width;
};

Layout ReadHeader(const std::vector<std::string>& header, long line)
{
    Layout layout{};
    layout.width = header.size();
    std::array<bool, 5> found{};
    for (std::size_t i = 0; i < header.size(); ++i) {
        bool input = false;
        for (std::size_t k = 0; k < kInputColumns.size(); ++k) {
            if (header[i] != kInputColumns[k]) continue;
            if (found[k]) throw CsvError(line, std::string("the column ") + kInputColumns[k] + " appears twice");
            found[k] = true;
            layout.inputs[k] = i;
            input = true;
        }
        if (!input) layout.passThrough.push_back(i);
    }
    for (std::size_t k = 0; k < kInputColumns.size(); ++k) {
        if (!found[k]) throw CsvError(line, std::string("no column named ") + kInputColumns[k]);
    }
    return layout;
}

// The texts of one result row, filled in as the values are computed.
class ResultRow final : public StepObserver {
public:
    explicit ResultRow(int digits) : digits_(digits) {}

    std::array<std::string, 5> inputs;
    std::array<std::string, 18> results;
    std::string error;

    int session = 0;  // 0 or 1: which session's indices come next

    void Reached(IndexStep step, const SessionIndices& s) override
    {
        const long double values[] = {s.Lambda, s.LambdaSE, s.DPrime, s.DPrimeSE, s.LogB, s.LogBSE};
        const int index = static_cast<int>(step);
        results[session * 6 + index] = Number(values[index]);
    }

    void Reached(TestStep step, const ComparisonResult& r) override
    {
        const long double values[] = {r.LambdaZ, r.LambdaP, r.DPrimeZ, r.DPrimeP, r.LogBZ, r.LogBP};
        const int index = static_cast<int>(step);
        results[12 + index] = Number(values[index]);
    }

private:
    std::string Number(long double value) const { return GeneralNumberText(value, digits_, kSeparator); }

    int digits_;
};

// Computes one row the way the window does, stopping where it stops.
void Compute(const std::vector<std::string>& fields, const Layout& layout, ResultRow& row)
{
    long double rates[4];
    std::int32_t n = 0;
    std::size_t cell = 0;
    try {
        for (; cell < 4; ++cell) {
            rates[cell] = ParseRate(fields[layout.inputs[cell]], kSeparator);
            row.inputs[cell] = GeneralNumberText(rates[cell], kRatePrecision, kSeparator);
        }
        n = ParseTrialCount(fields[layout.inputs[4]]);
        row.inputs[4] = IntegerText(n);
    } catch (const InputRefused& refused) {
        row.error = std::string(refused.what()) + " (" + kInputColumns[cell] + ")";
        return;
    }
    try {
        row.session = 0;
        const SessionIndices first = ComputeSessionIndices({rates[0], rates[1]}, n, &row);
        row.session = 1;
        const SessionIndices second = ComputeSessionIndices({rates[2], rates[3]}, n, &row);
        CompareSessions(first, second, &row);
    } catch (const CalculationError& stopped) {
        row.error = stopped.what();
    }
}

void AppendPassThrough(std::string& line, const Layout& layout, const std::vector<std::string>& fields)
{
    for (std::size_t i : layout.passThrough) {
        AppendCsvField(line, fields[i]);
        line += ',';
    }
}

bool WriteRows(std::istream& in, std::ostream& out, int digits)
{
    CsvReader reader(in);
    std::vector<std::string> fields;
    if (!reader.Next(fields)) throw CsvError(1, "the input has no header row");
    if (!fields.empty() && fields[0].starts_with("\xEF\xBB\xBF")) fields[0].erase(0, 3);
    const Layout layout = ReadHeader(fields, reader.RecordLine());

    std::string line;
    AppendPassThrough(line, layout, fields);
    for (const char* name : kInputColumns) line.append(name).append(",");
    for (const char* name : kResultColumns) line.append(name).append(",");
    line += "error\r\n";
    out << line;

    bool allSucceeded = true;
    while (reader.Next(fields)) {
        if (fields.size() != layout.width) {
            throw CsvError(reader.RecordLine(), "the row has " + std::to_string(fields.size()) +
                                                    " fields, the header " + std::to_string(layout.width));
        }
        ResultRow row(digits);
        Compute(fields, layout, row);
        allSucceeded = allSucceeded && row.error.empty();

        line.clear();
        AppendPassThrough(line, layout, fields);
        for (const std::string& text : row.inputs) line.append(text).append(",");
        for (const std::string& text : row.results) line.append(text).append(",");
        AppendCsvField(line, row.error);
        line += "\r\n";
        out << line;
    }
    return allSucceeded;
}

}  // namespace

bool WriteBatchComparison(std::istream& in, std::ostream& out, int digits)
{
    try {
        return WriteRows(in, out, digits);
    } catch (const CsvError& malformed) {
        throw BatchInputError(malformed.what());
    }
}

}  // namespace sdt
