#include "runs/model_report.h"

#include <algorithm>

#include "analysis/study/number_text.h"
#include "runs/fill_places.h"
#include "runs/model_run.h"
#include "runs/report_words.h"
#include "runs/text_columns.h"

namespace sdt::runs {

namespace {

std::string RandomText(model::RandomEffects random, const ReportWords::Model& w)
{
    switch (random) {
    case model::RandomEffects::Correlated: return w.correlated;
    case model::RandomEffects::Uncorrelated: return w.uncorrelated;
    case model::RandomEffects::Intercept: return w.intercept;
    }
    return {};
}

std::string ParameterName(model::Parameter parameter)
{
    return parameter == model::Parameter::Sensitivity ? "d'" : "c";
}

std::string TermText(model::ModelTerm term, const ReportWords::Model& w)
{
    switch (term) {
    case model::ModelTerm::Condition: return w.acrossConditions;
    case model::ModelTerm::Group: return w.acrossGroups;
    case model::ModelTerm::Interaction: return w.interaction;
    }
    return {};
}

std::string GroupingText(std::string_view grouping, const ReportWords::Model& w)
{
    if (grouping == "participant") return w.participant;
    if (grouping == "item") return w.item;
    return std::string(grouping);
}

// What makes a fit less than a clean optimum, in words.
std::vector<std::string> ConcernLines(const model::FitConcerns& c, const ReportWords& words)
{
    const ReportWords::Model& w = words.model;
    std::vector<std::string> lines;
    if (c.stopped) lines.push_back(w.stopped);
    if (c.singular) lines.push_back(FillPlaces(w.singular, {words.simplerRandomEffects}));
    if (c.separated) lines.push_back(w.separated);
    if (c.unboundedVariance) lines.push_back(w.unboundedVariance);
    if (c.notPositiveDefinite) lines.push_back(w.hessianNotPositive);
    if (c.startsDisagree) lines.push_back(w.startsDisagree);
    return lines;
}

// Whether the Laplace approximation's error may decide a test: it grows as
// a participant's trials in a cell fall, and a shift of a few tenths in a
// log likelihood moves a chi-square by about a unit.
bool LaplaceMatters(const ModelRun& run)
{
    if (MethodText(run) != "laplace" || run.data.items > 0) return false;
    // Each participant is in one group: their cells are the conditions.
    const long double perCell = run.trials / static_cast<long double>(run.data.participants * run.data.conditions);
    if (!(perCell < 100)) return false;
    for (const model::LikelihoodRatio& t : run.analysis.tests) {
        if (t.p && *t.p >= 0.01L && *t.p <= 0.1L) return true;
    }
    return false;
}

std::string CellLabel(const ModelRun& run, std::size_t condition, std::size_t group, const ReportWords& words)
{
    const StudyCells& study = run.study;
    std::string label = study.conditions[condition];
    if (label.empty()) label = study.conditionColumn ? words.conditionEmpty : words.conditionAll;
    if (study.cells.grouped) label += ", " + study.groups[group];
    return label;
}

}  // namespace

std::vector<std::string> ModelReportLines(const ModelRun& run, int digits, const ReportWords& words)
{
    const ReportWords::Model& w = words.model;
    const auto number = [digits](long double x) { return study::NumberText(x, digits); };
    const auto optional = [&](const std::optional<long double>& x) { return x ? number(*x) : std::string("-"); };
    std::vector<std::string> lines;
    const StudyCells& s = run.study;
    const auto counted = [](const Counted& phrase, std::size_t n) {
        return FillPlaces(phrase.Of(n), {std::to_string(n)});
    };
    std::string heading = FillPlaces(
        run.trials == 1 ? w.heading.one : w.heading.many,
        {counted(w.participantsOf, run.data.participants), std::to_string(static_cast<unsigned long long>(run.trials)),
         counted(words.conditions, s.conditions.size())});
    if (s.cells.grouped) heading += counted(w.groups, run.data.groups);
    if (run.data.items > 0) heading += counted(w.items, run.data.items);
    lines.push_back(heading);
    if (!run.withoutGroup.empty()) {
        std::string names;
        for (std::size_t i = 0; i < run.withoutGroup.size() && i < 20; ++i) {
            names += (names.empty() ? "" : ", ") + s.participants[run.withoutGroup[i]];
        }
        if (run.withoutGroup.size() > 20)
            names += ", " + FillPlaces(words.andMore, {std::to_string(run.withoutGroup.size() - 20)});
        lines.push_back(FillPlaces(w.leftOut, {names}));
    }
    if (run.problem) return lines;
    const model::ModelFit& fit = run.analysis.fit;
    lines.push_back(FillPlaces(
        w.formula,
        {run.data.items > 0 ? w.byParticipantAndItem : w.byParticipant, RandomText(run.options.random, w),
         MethodText(run) == "laplace" ? w.laplace : FillPlaces(w.quadrature, {std::to_string(run.options.points)})}));
    const FitSummary summary = SummaryOf(run);
    if (!fit.evaluated) {
        // The start values are no estimates, nor is anything said of them.
        lines.push_back(w.notEvaluated);
    } else {
        lines.push_back(FillPlaces(w.fitLine, {number(fit.logLikelihood), number(summary.aic), number(summary.bic),
                                               std::to_string(fit.parameters)}));
        const std::string said = fit.Converged() ? w.converged : w.notConverged;
        if (fit.maxGradient) {
            lines.push_back(FillPlaces(w.convergence,
                                       {said, number(*fit.maxGradient),
                                        fit.concerns.notPositiveDefinite ? w.notPositiveDefinite : w.positiveDefinite,
                                        std::to_string(fit.evaluations)}));
        } else {
            lines.push_back(FillPlaces(w.convergenceStopped, {said, std::to_string(fit.evaluations)}));
        }
        for (const std::string& line : ConcernLines(fit.concerns, words)) lines.push_back(line);
        if (run.data.participants == 1) lines.push_back(FillPlaces(w.oneLevel, {w.participant}));
        if (run.data.items == 1) lines.push_back(FillPlaces(w.oneLevel, {w.item}));
    }

    lines.push_back("");
    std::vector<std::vector<std::string>> rows = {{w.fixedEffects, w.estimate, words.se, "z", "p",
                                                   FillPlaces(words.intervalHeading, {study::PercentText(run.level)})}};
    for (const FixedEstimate& e : FixedEstimates(run)) {
        std::string cell = CellLabel(run, e.condition, e.group, words);
        rows.push_back({ParameterName(e.parameter) + " " + cell, number(e.estimate), optional(e.se), optional(e.z),
                        optional(e.p), e.lo ? FillPlaces(words.range, {number(*e.lo), number(*e.hi)}) : "-"});
    }
    AppendTable(lines, rows, "  ", words.width);

    lines.push_back("");
    // A table for each grouping, its rows in the order RandomTerms gives them.
    std::vector<std::vector<std::string>> random;
    const auto flush = [&] {
        if (!random.empty()) AppendTable(lines, random, "  ", words.width);
        random.clear();
    };
    for (const RandomTerm& t : RandomTerms(run)) {
        const std::string heading = FillPlaces(w.randomEffects, {GroupingText(t.grouping, w)});
        if (random.empty() || random[0][0] != heading) {
            if (!random.empty()) {
                flush();
                lines.push_back("");
            }
            random.push_back({heading, words.sd});
        }
        if (t.isCorrelation)
            random.push_back({w.correlation, optional(t.correlation)});
        else
            random.push_back({ParameterName(t.term), optional(t.sd)});
    }
    flush();

    if (!run.analysis.tests.empty()) {
        lines.push_back("");
        lines.push_back(w.tests);
        for (const model::LikelihoodRatio& t : run.analysis.tests) {
            std::string line = "  " + ParameterName(t.parameter) + " " + TermText(t.term, w) + ": ";
            if (t.state != model::TestState::Computed) {
                lines.push_back(line + (t.state == model::TestState::Separated ? w.testSeparated : w.testStopped));
                continue;
            }
            line += words.chiSquare + "(" + study::ShortestText(t.df) + ") = " + number(*t.chiSquare) + ", p " +
                    (*t.p < 0.001L ? "< 0.001 (" + number(*t.p) + ")" : "= " + number(*t.p));
            // Said where it differs from the full model's, which is said above.
            if (t.reducedConcerns.singular && !fit.concerns.singular) line += w.reducedSingular;
            if (t.reducedConcerns.stopped) line += w.reducedStopped;
            lines.push_back(line);
        }
        if (LaplaceMatters(run)) lines.push_back(FillPlaces(w.laplaceAccuracy, {words.checkQuadrature}));
    }
    return lines;
}

}  // namespace sdt::runs
