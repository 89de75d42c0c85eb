#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/study/comparison.h"
#include "analysis/study/input.h"
#include "analysis/study/session_indices.h"

namespace sdt::study {

// Why values of a row are empty; everything else is filled in.
enum class RowProblemKind {
    RateAtBound,  // a rate left on 0 or 1 (no correction): the values needing its deviate
    OutOfRange,   // a value beyond the range of long double
    Undefined,    // a value that is 0/0
};

// Stable codes, for scripts: "rate_at_bound", "out_of_range", "undefined".
std::string_view RowProblemCode(RowProblemKind kind);

enum class RateCell { HitRate, FalseAlarmRate };

inline InputField RateCellField(RateCell cell)
{
    return cell == RateCell::HitRate ? InputField::HitRate : InputField::FalseAlarmRate;
}

struct RowProblem {
    RowProblemKind kind;
    int session;              // 1 or 2; 0 for the only session, or a comparison
    std::string value;        // what is empty: "beta", "SE(d')", "ln beta test", ...
    bool comparison = false;  // the value compares the two sessions
    RateCell cell = {};       // RateAtBound: which rate
    bool atOne = false;       // RateAtBound: the rate is 1 (else 0)
    Correction remedy = {};   // RateAtBound: the correction that moves only this rate
};

struct Row {
    Correction correction;
    std::array<SessionIndices, 2> sessions;
    IndexComparison dprime, c, lambda, lnBeta;
    std::vector<RowProblem> problems;
};

// What is empty in one session's indices, and why: its rates left on a
// bound, then the values its arithmetic leaves empty.
std::vector<RowProblem> SessionProblems(const SessionRates& rates, const SessionIndices& indices, int session);

// Throws InputError for an input refused as a whole; a rate on a bound, and
// every empty value it does not explain, is a problem of the row instead.
Row ComputeRow(const RowInput& input);

}  // namespace sdt::study
