#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/model/analysis.h"

namespace sdt::runs {

struct ModelRun;
struct ReportWords;

// One fixed effect as a paper reports it: a cell's d' or c.
struct FixedEstimate {
    model::Parameter parameter = model::Parameter::Sensitivity;
    std::size_t condition = 0, group = 0;
    long double estimate = 0;
    std::optional<long double> se = {}, z = {}, p = {}, lo = {}, hi = {};  // Wald; none without a covariance
};
std::vector<FixedEstimate> FixedEstimates(const ModelRun& run);

// One row of the random effects: a term's SD, or the correlation of c with
// d' within a grouping.
struct RandomTerm {
    std::string_view grouping;  // "participant", "item"
    model::Parameter term = model::Parameter::Criterion;
    std::optional<long double> sd = {};  // none from a grouping of one
    std::optional<long double> correlation = {};
    bool isCorrelation = false;
};
std::vector<RandomTerm> RandomTerms(const ModelRun& run);

struct FitSummary {
    long double aic, bic;  // BIC counts trials, as lme4 does
};
FitSummary SummaryOf(const ModelRun& run);

// "laplace", or "agq7" for adaptive Gauss-Hermite quadrature of 7 points.
std::string MethodText(const ModelRun& run);

std::vector<std::string> ModelReportLines(const ModelRun& run, int digits, const ReportWords& words);

}  // namespace sdt::runs
