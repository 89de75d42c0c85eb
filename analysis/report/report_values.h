#pragma once

#include <array>
#include <cstddef>

#include "analysis/report/session_indices.h"

// The computed values of a comparison, one row each, in report order: the
// report's label, the batch column, and where the value lives. The report,
// the batch table and their tests all read these rows.
namespace sdt::report {

inline constexpr int kRatePrecision = 15;   // the rates as read, written anew
inline constexpr int kResultPrecision = 5;  // every computed value in the report

struct SessionValue {
    IndexStep step;
    const char* label;   // report line label, ending in its space
    const char* column;  // batch column, before the session's digit
    long double SessionIndices::*field;
};

inline constexpr std::array kSessionValues = {
    SessionValue{IndexStep::Lambda, "Lambda = ", "lambda", &SessionIndices::Lambda},
    SessionValue{IndexStep::LambdaSE, "SE(Lambda) = ", "se_lambda", &SessionIndices::LambdaSE},
    SessionValue{IndexStep::DPrime, "d' = ", "dprime", &SessionIndices::DPrime},
    SessionValue{IndexStep::DPrimeSE, "SE(d') = ", "se_dprime", &SessionIndices::DPrimeSE},
    SessionValue{IndexStep::LogB, "LogB = ", "logb", &SessionIndices::LogB},
    SessionValue{IndexStep::LogBSE, "SE(LogB) = ", "se_logb", &SessionIndices::LogBSE},
};

// One z test: its heading line, then one line with z and p.
struct TestValues {
    TestStep zStep;
    TestStep pStep;
    const char* heading;
    const char* column;  // batch columns {column}_z and {column}_p
    long double ComparisonResult::*z;
    long double ComparisonResult::*p;
};

inline constexpr std::array kTestValues = {
    TestValues{TestStep::LambdaZ, TestStep::LambdaP, "H0: Lambda1 = Lambda2", "lambda", &ComparisonResult::LambdaZ,
               &ComparisonResult::LambdaP},
    TestValues{TestStep::DPrimeZ, TestStep::DPrimeP, "H0: d1 = d2", "dprime", &ComparisonResult::DPrimeZ,
               &ComparisonResult::DPrimeP},
    TestValues{TestStep::LogBZ, TestStep::LogBP, "H0: LogB1 = LogB2", "logb", &ComparisonResult::LogBZ,
               &ComparisonResult::LogBP},
};

inline constexpr std::size_t kSessionValueCount = kSessionValues.size();
inline constexpr std::size_t kTestValueCount = 2 * kTestValues.size();
inline constexpr std::size_t kComputedValueCount = 2 * kSessionValueCount + kTestValueCount;

// Where the value of a step stands among the computed values: session 1's,
// then session 2's, then z and p of each test.
constexpr std::size_t ComputedValuePosition(IndexStep step, int session)
{
    for (std::size_t i = 0; i < kSessionValues.size(); ++i) {
        if (kSessionValues[i].step == step) return session * kSessionValueCount + i;
    }
    return kComputedValueCount;
}

constexpr std::size_t ComputedValuePosition(TestStep step)
{
    for (std::size_t i = 0; i < kTestValues.size(); ++i) {
        if (kTestValues[i].zStep == step) return 2 * kSessionValueCount + 2 * i;
        if (kTestValues[i].pStep == step) return 2 * kSessionValueCount + 2 * i + 1;
    }
    return kComputedValueCount;
}

constexpr const TestValues& TestOf(TestStep step)
{
    return kTestValues[(ComputedValuePosition(step) - 2 * kSessionValueCount) / 2];
}

constexpr const SessionValue& SessionValueOf(IndexStep step) { return kSessionValues[ComputedValuePosition(step, 0)]; }

}  // namespace sdt::report
