#include "analysis/model/analysis.h"

#include <algorithm>

#include <boost/math/distributions/chi_squared.hpp>

namespace sdt::model {

namespace {

struct Comparison {
    ModelTerm term;
    Structure full, reduced;
};

// The comparisons of one parameter's structures, by marginality.
std::vector<Comparison> Comparisons(const ModelData& data)
{
    const bool conditions = data.conditions >= 2, groups = data.groups >= 2;
    if (conditions && groups) {
        return {{ModelTerm::Condition, Structure::Additive, Structure::Group},
                {ModelTerm::Group, Structure::Additive, Structure::Condition},
                {ModelTerm::Interaction, Structure::Cell, Structure::Additive}};
    }
    if (conditions) return {{ModelTerm::Condition, Structure::Cell, Structure::Constant}};
    if (groups) return {{ModelTerm::Group, Structure::Cell, Structure::Constant}};
    return {};
}

Design With(Parameter parameter, Structure structure)
{
    Design design;
    (parameter == Parameter::Sensitivity ? design.sensitivity : design.criterion) = structure;
    return design;
}

}  // namespace

std::string_view ParameterCode(Parameter parameter)
{
    switch (parameter) {
    case Parameter::Sensitivity: return "dprime";
    case Parameter::Criterion: return "c";
    }
    return {};
}

std::string_view TermCode(ModelTerm term)
{
    switch (term) {
    case ModelTerm::Condition: return "condition";
    case ModelTerm::Group: return "group";
    case ModelTerm::Interaction: return "group:condition";
    }
    return {};
}

ModelAnalysis AnalyzeModel(const ModelData& data, const FitOptions& options)
{
    // One time for the whole analysis: every fit, its Hessian, and the tests' refits.
    const Limit limit = LimitOf(options);
    FitOptions shared = options;
    shared.deadline = limit.deadline;
    ModelAnalysis out;
    out.fit = Fit(data, Design{}, shared);
    for (const Parameter parameter : {Parameter::Sensitivity, Parameter::Criterion}) {
        for (const Comparison& c : Comparisons(data)) {
            LikelihoodRatio test;
            test.term = c.term;
            test.parameter = parameter;
            test.df = static_cast<long double>(ColumnCount(c.full, data) - ColumnCount(c.reduced, data));
            if (!out.fit.evaluated || limit.Passed()) {
                test.state = TestState::Stopped;
                out.tests.push_back(test);
                continue;
            }
            // The cell model is the one fitted already.
            const ModelFit full = c.full == Structure::Cell ? out.fit
                                                            : FitNested(data, With(parameter, c.full), shared, out.fit);
            const ModelFit reduced = FitNested(data, With(parameter, c.reduced), shared, out.fit);
            test.fullConcerns = full.concerns;
            test.reducedConcerns = reduced.concerns;
            test.evaluations = reduced.evaluations + (c.full == Structure::Cell ? 0 : full.evaluations);
            if (!full.evaluated || !reduced.evaluated) {
                test.state = TestState::Stopped;
                out.tests.push_back(test);
                continue;
            }
            test.logLikelihoodFull = full.logLikelihood;
            test.logLikelihoodReduced = reduced.logLikelihood;
            if (full.concerns.separated || reduced.concerns.separated) {
                test.state = TestState::Separated;
                out.tests.push_back(test);
                continue;
            }
            // A reduced model found a hair above the full one is no evidence against it.
            test.chiSquare = std::max(0.0L, 2 * (full.logLikelihood - reduced.logLikelihood));
            test.p = boost::math::cdf(
                boost::math::complement(boost::math::chi_squared_distribution<long double>(test.df), *test.chiSquare));
            out.tests.push_back(test);
        }
    }
    return out;
}

}  // namespace sdt::model
