#include "runs/model_report.h"

#include <algorithm>

#include "analysis/study/number_text.h"
#include "runs/model_run.h"
#include "runs/text_columns.h"

namespace sdt::runs {

namespace {

std::string RandomText(model::RandomEffects random)
{
    switch (random) {
    case model::RandomEffects::Correlated: return "criterion and sensitivity, correlated";
    case model::RandomEffects::Uncorrelated: return "criterion and sensitivity, uncorrelated";
    case model::RandomEffects::Intercept: return "criterion only";
    }
    return {};
}

std::string ParameterName(model::Parameter parameter)
{
    return parameter == model::Parameter::Sensitivity ? "d'" : "c";
}

std::string TermText(model::ModelTerm term)
{
    switch (term) {
    case model::ModelTerm::Condition: return "equal across conditions";
    case model::ModelTerm::Group: return "equal across groups";
    case model::ModelTerm::Interaction: return "the same condition differences in every group";
    }
    return {};
}

// What makes a fit less than a clean optimum, in words.
std::vector<std::string> ConcernLines(const model::FitConcerns& c, const ReportHints& hints)
{
    std::vector<std::string> lines;
    if (c.stopped) lines.push_back("The fit stopped at its limit of evaluations or time before it converged.");
    if (c.singular) {
        lines.push_back(
            "Boundary (singular) fit: a random effect's SD is 0 or its correlation is +-1; the data "
            "do not tell that variation apart, and " +
            hints.simplerRandomEffects + ".");
    }
    if (c.separated) {
        lines.push_back(
            "Separation: a cell's hit or false-alarm rate is 0 or 1 over every participant, so its d' "
            "or c has no finite estimate; the value shown is where the fit stopped, and its standard "
            "error means nothing.");
    }
    if (c.unboundedVariance) {
        lines.push_back(
            "A random effect's SD ran to the bound of 20: some participants' or items' answers are all one way "
            "on a kind of trial, so that variation has no finite estimate, and nor do the standard errors.");
    }
    if (c.notPositiveDefinite) {
        lines.push_back(
            "The Hessian is not positive definite: the standard errors are conditional on the random "
            "effects' estimates.");
    }
    if (c.startsDisagree) lines.push_back("The starts reached different optima; the best is reported.");
    return lines;
}

}  // namespace

std::vector<std::string> ModelReportLines(const ModelRun& run, int digits, const ReportHints& hints)
{
    const auto number = [digits](long double x) { return study::NumberText(x, digits); };
    const auto optional = [&](const std::optional<long double>& x) { return x ? number(*x) : std::string("-"); };
    std::vector<std::string> lines;
    const StudyCells& s = run.study;
    std::string heading = "Probit mixed model of " + std::to_string(run.data.participants) +
                          (run.data.participants == 1 ? " participant's " : " participants' ") +
                          std::to_string(static_cast<unsigned long long>(run.trials)) + " trials in " +
                          std::to_string(s.conditions.size()) + " condition" + (s.conditions.size() == 1 ? "" : "s");
    if (s.cells.grouped) heading += " and " + std::to_string(run.data.groups) + " groups";
    if (run.data.items > 0)
        heading += ", of " + std::to_string(run.data.items) + (run.data.items == 1 ? " item" : " items");
    lines.push_back(heading);
    if (!run.withoutGroup.empty()) {
        std::string names;
        for (std::size_t i = 0; i < run.withoutGroup.size() && i < 20; ++i) {
            names += (names.empty() ? "" : ", ") + s.participants[run.withoutGroup[i]];
        }
        if (run.withoutGroup.size() > 20)
            names += ", ... and " + std::to_string(run.withoutGroup.size() - 20) + " more";
        lines.push_back("Left out, without a group: " + names);
    }
    if (run.problem) return lines;
    const model::ModelFit& fit = run.analysis.fit;
    lines.push_back(
        "P(yes) = Phi(-c + d' s), s = +1/2 for signal and -1/2 for noise trials; random effects by "
        "participant" +
        std::string(run.data.items > 0 ? " and by item, crossed" : "") + ": " + RandomText(run.options.random) + "; " +
        (MethodText(run) == "laplace"
             ? std::string("Laplace approximation")
             : "adaptive Gauss-Hermite quadrature, " + std::to_string(run.options.points) + " points"));
    const FitSummary summary = SummaryOf(run);
    lines.push_back("Log likelihood " + number(fit.logLikelihood) + ", AIC " + number(summary.aic) + ", BIC " +
                    number(summary.bic) + " (" + std::to_string(fit.parameters) + " parameters)");
    lines.push_back(std::string(fit.Converged() ? "Converged" : "Not converged") + ": largest gradient " +
                    number(fit.maxGradient) + ", Hessian " +
                    (fit.concerns.notPositiveDefinite ? "not positive definite" : "positive definite") + ", " +
                    std::to_string(fit.evaluations) + " evaluations");
    for (const std::string& line : ConcernLines(fit.concerns, hints)) lines.push_back(line);

    lines.push_back("");
    std::vector<std::vector<std::string>> rows = {
        {"Fixed effects", "estimate", "SE", "z", "p", study::PercentText(run.level) + "% interval"}};
    for (const FixedEstimate& e : FixedEstimates(run)) {
        rows.push_back({ParameterName(e.parameter) + " " + run.CellLabel(e.condition, e.group), number(e.estimate),
                        optional(e.se), optional(e.z), optional(e.p),
                        e.lo ? number(*e.lo) + " to " + number(*e.hi) : "-"});
    }
    AppendTable(lines, rows, "  ");

    lines.push_back("");
    // A table for each grouping, its rows in the order RandomTerms gives them.
    std::vector<std::vector<std::string>> random;
    const auto flush = [&] {
        if (!random.empty()) AppendTable(lines, random, "  ");
        random.clear();
    };
    for (const RandomTerm& t : RandomTerms(run)) {
        if (random.empty() || random[0][0] != "Random effects (" + std::string(t.grouping) + ")") {
            if (!random.empty()) {
                flush();
                lines.push_back("");
            }
            random.push_back({"Random effects (" + std::string(t.grouping) + ")", "SD"});
        }
        if (t.correlation)
            random.push_back({"correlation of c with d'", number(*t.correlation)});
        else
            random.push_back({ParameterName(t.term), number(t.sd)});
    }
    flush();

    if (!run.analysis.tests.empty()) {
        lines.push_back("");
        lines.push_back("Likelihood-ratio tests (each model against the one less the term):");
        for (const model::LikelihoodRatio& t : run.analysis.tests) {
            std::string line = "  " + ParameterName(t.parameter) + " " + TermText(t.term) + ": chi-square(" +
                               study::ShortestText(t.df) + ") = " + number(t.chiSquare) + ", p " +
                               (t.p < 0.001L ? "< 0.001 (" + number(t.p) + ")" : "= " + number(t.p));
            // Said where it differs from the full model's, which is said above.
            if (t.reducedConcerns.singular && !fit.concerns.singular) line += "; the reduced model's fit is singular";
            if (t.reducedConcerns.stopped) line += "; the reduced model's fit stopped before it converged";
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace sdt::runs
