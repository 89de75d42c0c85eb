/*
 * Fits the probit mixed model to a study's yes/no trials and turns the result into rows for four
 * tables and a text report. RunModel drives it in a fixed order: the cells become a StudyCells,
 * TakeData flattens those into units, ProblemOf decides whether a fit can be tried, and then come
 * the analysis and the report, all kept in one ModelRun. FixedEstimates and RandomTerms turn the
 * fit's own signs and layout into d' and c for the tables. The tables format their rows on demand
 * from the ModelRun they were asked of, so it has to stay alive and in place while they are used.
 */
#include "runs/model_run.h"

#include <cmath>
#include <memory>

#include <boost/math/distributions/normal.hpp>

#include "analysis/study/number_text.h"
#include "runs/fields.h"
#include "runs/model_report.h"

namespace sdt::runs {

namespace {

// The model's data: each participant's hits of its signal trials and false
// alarms of its noise trials in each condition, and with items of each
// item; participants without a group are left out where there are groups,
// and items are numbered among the trials kept.
void TakeData(ModelRun& run)
{
    const StudyCells& s = run.study;
    model::ModelData& d = run.data;
    d.conditions = s.conditions.size();
    // A study without groups counts as one group, so the cell index, condition * groups + group,
    // works the same either way.
    d.groups = s.cells.grouped ? std::max<std::size_t>(1, s.groups.size()) : 1;
    // The model's numbers by study index, empty until a participant or item first turns up in a
    // kept cell. If participant 0 has no group, participants 1 and 2 become 0 and 1, which leaves
    // no gap.
    std::vector<std::optional<std::size_t>> number(s.participants.size()), itemNumber(s.cells.items.size());
    const auto add = [&](std::size_t participant, std::optional<std::size_t> item, std::size_t condition,
                         std::size_t group, long double hits, long double signalTrials, long double falseAlarms,
                         long double noiseTrials) {
        for (const bool signal : {true, false}) {
            const long double yes = signal ? hits : falseAlarms;
            const long double trials = signal ? signalTrials : noiseTrials;
            // A kind of trial that was not run gives no unit, and ProblemOf relies on this to find
            // empty cells. With 15 hits in 20 signal trials and no noise trials, one unit is
            // added, 15 of 20, and run.trials grows by 20.
            if (trials <= 0) continue;
            d.units.push_back({participant, item, condition, group, signal, yes, trials});
            run.trials += trials;
        }
    };
    for (std::size_t i = 0; i < s.cells.cells.size(); ++i) {
        const Cell& cell = s.cells.cells[i];
        if (cell.refused) continue;
        const std::size_t p = cell.participantNumber;
        std::size_t group = 0;
        if (s.cells.grouped) {
            // Left before a number is given, so that a participant without a group does not count
            // towards d.participants.
            if (!s.groupOf[p]) continue;
            group = *s.groupOf[p];
        }
        if (!number[p]) number[p] = d.participants++;
        // Without items the cell's totals make the units; with them the counts come item by item,
        // and the totals are not added as well.
        if (s.cells.items.empty()) {
            add(*number[p], std::nullopt, s.conditionOf[i], group, cell.hits, cell.signalTrials, cell.falseAlarms,
                cell.noiseTrials);
            continue;
        }
        for (const ItemCounts& item : cell.items) {
            if (!itemNumber[item.item]) {
                itemNumber[item.item] = d.items++;
                // The name is stored as the number is given, which keeps itemNames in the order of
                // the model's item numbers.
                run.itemNames.push_back(s.cells.items[item.item]);
            }
            add(*number[p], itemNumber[item.item], s.conditionOf[i], group, item.hits, item.signalTrials,
                item.falseAlarms, item.noiseTrials);
        }
    }
    // A pass of its own over the participants, since one of them can have several cells and is to
    // be listed once.
    if (s.cells.grouped) {
        for (std::size_t p = 0; p < s.participants.size(); ++p) {
            if (!s.groupOf[p]) run.withoutGroup.push_back(p);
        }
    }
}

// Every cell of the design needs trials of both kinds: a d' and a c of no
// data are no estimates.
std::optional<ModelProblem> ProblemOf(const ModelRun& run)
{
    const model::ModelData& d = run.data;
    // Asked first, or a study without any trials would be reported as having an empty first cell.
    if (d.units.empty()) return ModelProblem{ModelProblemKind::NoTrials, {}, {}};
    std::vector<int> kinds(d.conditions * d.groups, 0);
    // Two bits for each cell: 1 for signal trials seen, 2 for noise trials. Only 3 means both, so
    // a cell left at 1 has hits but no false-alarm rate, and is reported as empty below.
    for (const model::Unit& u : d.units) kinds[u.condition * d.groups + u.group] |= u.signal ? 1 : 2;
    for (std::size_t c = 0; c < d.conditions; ++c) {
        for (std::size_t g = 0; g < d.groups; ++g) {
            if (kinds[c * d.groups + g] != 3) {
                return ModelProblem{ModelProblemKind::EmptyCell, run.study.ConditionLabel(c),
                                    run.study.cells.grouped ? run.study.groups[g] : std::string()};
            }
        }
    }
    // Before any of the fits' matrices, which grow with its square.
    if (const std::size_t n = model::ParameterCount(d, run.options.random); n > model::kMaxParameters) {
        return ModelProblem{ModelProblemKind::TooManyParameters, {}, {}, n, model::kMaxParameters};
    }
    return std::nullopt;
}

}  // namespace

std::string_view RandomCode(model::RandomEffects random)
{
    switch (random) {
    case model::RandomEffects::Correlated: return "correlated";
    case model::RandomEffects::Uncorrelated: return "uncorrelated";
    case model::RandomEffects::Intercept: return "intercept";
    }
    return {};
}

std::optional<model::RandomEffects> RandomNamed(std::string_view code)
{
    // Compares with RandomCode's own texts, so the two directions cannot disagree. A new kind of
    // random effects has to be added to this list too, or its code is not recognised.
    for (const auto random :
         {model::RandomEffects::Correlated, model::RandomEffects::Uncorrelated, model::RandomEffects::Intercept}) {
        if (RandomCode(random) == code) return random;
    }
    return std::nullopt;
}

bool ModelRun::Complete() const
{
    // A problem means the analysis was never run, so its fit is not asked.
    if (problem || !analysis.fit.Converged()) return false;
    for (const model::LikelihoodRatio& t : analysis.tests) {
        // A test that ran to separation does not make the run incomplete; only a stop at the
        // limits does, in either of the two fits compared.
        if (t.state == model::TestState::Stopped || t.fullConcerns.stopped || t.reducedConcerns.stopped) return false;
    }
    return true;
}

std::string ModelRun::CellLabel(std::size_t condition, std::size_t group) const
{
    std::string label = study.ConditionLabel(condition);
    if (study.cells.grouped) label += ", " + study.groups[group];
    return label;
}

ModelRun RunModel(Cells cells, const ModelRequest& request)
{
    ModelRun run;
    // No correction is applied to rates of 0 or 1: the model is fitted to the counts themselves.
    run.study = ComputeStudyCells(std::move(cells), study::Correction::None);
    run.options = request.fit;
    run.level = request.level;
    run.tableDigits = request.tableDigits;
    TakeData(run);
    // Needs the data from TakeData and the options set above, because the number of parameters
    // depends on the kind of random effects.
    run.problem = ProblemOf(run);
    if (!run.problem) run.analysis = model::AnalyzeModel(run.data, request.fit);
    // Comes last because it reads the whole run, and is made even where a problem prevented the
    // fit.
    run.report = ModelReportLines(run, request.reportDigits, request.words);
    return run;
}

std::vector<FixedEstimate> FixedEstimates(const ModelRun& run)
{
    std::vector<FixedEstimate> out;
    const model::ModelFit& fit = run.analysis.fit;
    const std::size_t cells = run.data.conditions * run.data.groups;
    // The size check protects the indexing below: beta has to hold one criterion and one
    // sensitivity for each cell.
    if (run.problem || !fit.evaluated || fit.beta.size() != 2 * cells) return out;
    // The normal quantile for a two-sided interval: a level of 0.95 leaves 0.025 in the upper
    // tail, which gives 1.96.
    const long double z = boost::math::quantile(
        boost::math::complement(boost::math::normal_distribution<long double>(), (1 - run.level) / 2));
    for (const model::Parameter parameter : {model::Parameter::Sensitivity, model::Parameter::Criterion}) {
        for (std::size_t c = 0; c < run.data.conditions; ++c) {
            for (std::size_t g = 0; g < run.data.groups; ++g) {
                const std::size_t cell = c * run.data.groups + g;
                // beta holds the criteria of all cells first, then the sensitivities. With 2
                // conditions and 3 groups there are 6 cells; condition 1 in group 2 is cell 5, so
                // its criterion is at 5 and its d' at 11.
                const std::size_t at = parameter == model::Parameter::Sensitivity ? cells + cell : cell;
                // The criterion's column is -c.
                const long double sign = parameter == model::Parameter::Sensitivity ? 1 : -1;
                FixedEstimate e{.parameter = parameter, .condition = c, .group = g, .estimate = sign * fit.beta[at]};
                // Without a positive variance the optional fields stay empty and the estimate is
                // still listed. The sign change for c does not matter here, as a variance is the
                // same for -c and c.
                if (!fit.betaCovariance.empty() && fit.betaCovariance[at][at] > 0) {
                    const long double se = std::sqrt(fit.betaCovariance[at][at]);
                    e.se = se;
                    e.z = e.estimate / se;
                    // Taken from the upper tail directly: 1 - cdf would round to 0 for a large z.
                    // A z of -1.96 gives 0.05, like 1.96.
                    e.p = 2 * boost::math::cdf(boost::math::complement(boost::math::normal_distribution<long double>(),
                                                                       std::fabs(*e.z)));
                    e.lo = e.estimate - z * se;
                    e.hi = e.estimate + z * se;
                }
                out.push_back(e);
            }
        }
    }
    return out;
}

table::OutputTable ModelRun::FixedTable() const
{
    // Computed once and held by a shared pointer, so that copies of the row function share the
    // rows. The function also keeps `this` for the names and digits.
    auto rows = std::make_shared<std::vector<FixedEstimate>>(FixedEstimates(*this));
    return {{"parameter", "condition", "group", "estimate", "se", "z", "p", "lo", "hi"},
            rows->size(),
            [this, rows](std::size_t i, table::FieldRow& out) {
                const FixedEstimate& e = (*rows)[i];
                Fields line(tableDigits, out);
                line.Text(model::ParameterCode(e.parameter)).Text(study.conditions[e.condition]);
                line.Text(study.cells.grouped ? study.groups[e.group] : std::string());
                line.Number(e.estimate).Number(e.se).Number(e.z).Number(e.p).Number(e.lo).Number(e.hi);
            }};
}

std::vector<RandomTerm> RandomTerms(const ModelRun& run)
{
    std::vector<RandomTerm> out;
    const model::ModelFit& fit = run.analysis.fit;
    if (run.problem || !fit.evaluated) return out;
    // A grouping of one level: its variation is not there to be estimated, so the rows are left empty.
    const auto add = [&](std::string_view grouping, const model::Covariance& cov, bool estimable) {
        // Keeps the row and empties its value, so a grouping of one level still shows which terms
        // the model has.
        const auto given = [&](long double x) { return estimable ? std::optional(x) : std::nullopt; };
        out.push_back({grouping, model::Parameter::Criterion, given(cov.criterionSd)});
        // With random intercepts only, d' does not vary between levels, so it gets no row.
        if (run.options.random != model::RandomEffects::Intercept) {
            out.push_back({grouping, model::Parameter::Sensitivity, given(cov.sensitivitySd)});
        }
        // The predictor's intercept is -c: the correlation of c with d' is its opposite.
        if (cov.correlation) {
            out.push_back({grouping, model::Parameter::Criterion, {}, given(-*cov.correlation), true});
        }
    };
    // The participants' terms come before the items', and the items' only where the fit has them.
    add("participant", fit.participants, run.data.participants > 1);
    if (fit.items) add("item", *fit.items, run.data.items > 1);
    return out;
}

table::OutputTable ModelRun::RandomTable() const
{
    auto rows = std::make_shared<std::vector<RandomTerm>>(RandomTerms(*this));
    return {{"grouping", "term", "sd", "correlation_with", "correlation"},
            rows->size(),
            [this, rows](std::size_t i, table::FieldRow& out) {
                const RandomTerm& t = (*rows)[i];
                Fields line(tableDigits, out);
                line.Text(t.grouping).Text(model::ParameterCode(t.term));
                // Both kinds of row fill the same five columns: a correlation leaves the SD blank,
                // and an SD leaves the last two.
                if (t.isCorrelation) {
                    line.Text("").Text(model::ParameterCode(model::Parameter::Sensitivity)).Number(t.correlation);
                } else {
                    line.Number(t.sd).Text("").Text("");
                }
            }};
}

table::OutputTable ModelRun::TestsTable() const
{
    // One row for each test, whatever its state; the note says why a statistic is missing, and is
    // empty for a computed test.
    return {{"test", "parameter", "chisq", "df", "p", "loglik_full", "loglik_reduced", "note"},
            problem ? std::size_t{0} : analysis.tests.size(),
            [this](std::size_t i, table::FieldRow& out) {
                const model::LikelihoodRatio& t = analysis.tests[i];
                Fields line(tableDigits, out);
                line.Text(model::TermCode(t.term)).Text(model::ParameterCode(t.parameter));
                line.Number(t.chiSquare).Number(t.df).Number(t.p).Number(t.logLikelihoodFull);
                line.Number(t.logLikelihoodReduced).Text(TestStateText(t.state));
            }};
}

table::OutputTable ModelRun::FitTable() const
{
    return {{"loglik", "aic", "bic", "trials", "participants", "items", "max_gradient", "converged", "method"},
            problem ? std::size_t{0} : std::size_t{1},
            [this](std::size_t, table::FieldRow& out) {
                const model::ModelFit& fit = analysis.fit;
                const FitSummary s = SummaryOf(*this);
                // A fit stopped before its first evaluation has no likelihood, so the three values
                // derived from it are left blank instead of showing a number.
                const auto evaluated = [&](long double x) { return fit.evaluated ? std::optional(x) : std::nullopt; };
                Fields line(tableDigits, out);
                line.Number(evaluated(fit.logLikelihood)).Number(evaluated(s.aic)).Number(evaluated(s.bic));
                line.Number(trials);
                line.Number(static_cast<long double>(data.participants));
                // Blank, not 0, for a model without items.
                if (data.items > 0)
                    line.Number(static_cast<long double>(data.items));
                else
                    line.Text("");
                line.Number(fit.maxGradient).Text(fit.Converged() ? "yes" : "no").Text(MethodText(*this));
            }};
}

FitSummary SummaryOf(const ModelRun& run)
{
    const model::ModelFit& fit = run.analysis.fit;
    const long double k = static_cast<long double>(fit.parameters);
    // With a log likelihood of -100, 5 parameters and 1000 trials, AIC is 200 + 10 = 210 and BIC
    // is 200 + 5 * 6.91 = 234.5. The logarithm needs trials above 0, which a run without a problem
    // has.
    return {-2 * fit.logLikelihood + 2 * k, -2 * fit.logLikelihood + k * std::log(run.trials)};
}

std::string TestStateText(model::TestState state)
{
    // Takes no ReportWords, so the table's notes stay in English while the report's wording can be
    // changed. The two texts match the defaults of testSeparated and testStopped there.
    switch (state) {
    case model::TestState::Computed: return {};
    case model::TestState::Separated:
        return "not identified: a fit it compares ran to separation, so its likelihood has no maximum";
    case model::TestState::Stopped: return "not computed: the limit of evaluations or time stopped the fits first";
    }
    return {};
}

std::string MethodText(const ModelRun& run)
{
    // Quadrature with one point is the Laplace approximation. With items the answer is also
    // "laplace", whatever number of points was asked for.
    if (run.options.points <= 1 || run.data.items > 0) return "laplace";
    return "agq" + std::to_string(run.options.points);
}

}  // namespace sdt::runs
