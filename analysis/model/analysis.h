#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "analysis/model/fit.h"

namespace sdt::model {

enum class Parameter { Sensitivity, Criterion };
enum class ModelTerm { Condition, Group, Interaction };

// A likelihood-ratio test of one term of one parameter, the other
// parameter kept by cell: the model with the term against the model less
// it, by marginality (type 2): the interaction against the additive model,
// each main effect the additive model against it less that factor.
// A test has no statistic where a fit it compares ran to separation (its
// likelihood has a supremum, not a maximum, and the difference of two is no
// chi-square), or where the limits stopped the analysis before both fits
// had a likelihood.
enum class TestState { Computed, Separated, Stopped };

struct LikelihoodRatio {
    ModelTerm term = ModelTerm::Condition;
    Parameter parameter = Parameter::Sensitivity;
    TestState state = TestState::Computed;
    long double df = 0;
    std::optional<long double> chiSquare, p;  // where Computed
    std::optional<long double> logLikelihoodFull, logLikelihoodReduced;
    FitConcerns fullConcerns, reducedConcerns;
    std::size_t evaluations = 0;  // of the likelihood by the fits this test made
};

struct ModelAnalysis {
    ModelFit fit;  // a d' and a c for every cell
    std::vector<LikelihoodRatio> tests;
};

// The model with a cell for each condition by group, and the tests of its
// terms: the conditions' (with two or more), the groups' and their
// interaction (with two or more groups).
ModelAnalysis AnalyzeModel(const ModelData& data, const FitOptions& options);

// "dprime", "c"; "condition", "group", "group:condition".
std::string_view ParameterCode(Parameter parameter);
std::string_view TermCode(ModelTerm term);

}  // namespace sdt::model
