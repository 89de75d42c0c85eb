#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "analysis/study/columns.h"
#include "analysis/study/row.h"
#include "tests/ulp_error.h"

namespace sdt::study {
namespace {

// Worst error accepted against the high-precision reference, in ulp of the
// larger of the exact value and the operands that cancel in it.
constexpr long double kToleranceUlp = 8;

long double Number(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

SessionInput Session(const std::string& kind, const std::string* fields)
{
    if (kind == "counts") {
        return CountSession{Number(fields[0]), Number(fields[1]), Number(fields[2]), Number(fields[3])};
    }
    return RateSession{Number(fields[0]), Number(fields[1]), Number(fields[2]), Number(fields[3])};
}

Correction CorrectionNamed(const std::string& code)
{
    for (Correction c : {Correction::None, Correction::Half, Correction::LogLinear}) {
        if (CorrectionCode(c) == code) return c;
    }
    ADD_FAILURE() << "unknown correction " << code;
    return Correction::None;
}

std::map<std::string, Row> ComputeReferenceCases()
{
    std::map<std::string, Row> rows;
    for (const auto& c : ReadCsvRows(STUDY_REFERENCE_DIR "/study_cases.csv")) {
        const RowInput input{Session(c[1], &c[4]), Session(c[1], &c[8]), CorrectionNamed(c[2]), Number(c[3])};
        rows.emplace(c[0], ComputeRow(input));
    }
    return rows;
}

const Column* ColumnNamed(const std::string& name)
{
    for (const Column& column : Columns()) {
        if (column.name == name) return &column;
    }
    return nullptr;
}

// A session column's name without its session number, to report one worst
// error per quantity.
std::string Quantity(const std::string& name)
{
    const bool perSession = name.find('_') == std::string::npos || name.rfind("se_", 0) == 0;
    return perSession ? name.substr(0, name.size() - 1) : name;
}

TEST(StudyReference, EveryValueAgreesWithHighPrecisionReference)
{
    const std::map<std::string, Row> rows = ComputeReferenceCases();
    const auto reference = ReadCsvRows(STUDY_REFERENCE_DIR "/study_reference.csv");
    ASSERT_GT(reference.size(), 1000u);
    // Also kept, for the record: the error in ulp of the value itself, which
    // for a value that cancels, or a p value far out, is larger.
    std::map<std::string, std::pair<long double, std::string>> worst, worstOfValue;
    for (const auto& line : reference) {
        const std::string& name = line[0];
        const std::string& columnName = line[1];
        SCOPED_TRACE(name + " " + columnName);
        ASSERT_TRUE(rows.count(name));
        const Column* column = ColumnNamed(columnName);
        ASSERT_NE(column, nullptr);
        const std::optional<long double> actual = column->value(rows.at(name));
        // Undefined, or beyond the range of long double: an empty cell.
        if (line[2].empty() || std::isinf(Number(line[2]))) {
            EXPECT_FALSE(actual.has_value());
            continue;
        }
        ASSERT_TRUE(actual.has_value());
        const long double error = UlpError(*actual, Number(line[2]), Number(line[3]));
        EXPECT_LE(error, kToleranceUlp) << "expected " << line[2] << " scale " << line[3];
        auto& w = worst[Quantity(columnName)];
        if (error > w.first) w = {error, name};
        if (Number(line[2]) != 0) {
            const long double ofValue = UlpError(*actual, Number(line[2]));
            auto& v = worstOfValue[Quantity(columnName)];
            if (ofValue > v.first) v = {ofValue, name};
        }
    }
    for (const auto& [quantity, w] : worst) {
        const auto& v = worstOfValue[quantity];
        std::printf("worst %-16s %7.2Lf ulp (%s); of the value alone %.3Lg ulp (%s)\n", quantity.c_str(), w.first,
                    w.second.c_str(), v.first, v.second.c_str());
    }
}

}  // namespace
}  // namespace sdt::study
