#include "plot/study_figures.h"

#include <cmath>
#include <cstdio>

#include "analysis/study/number_text.h"
#include "runs/fill_places.h"

namespace sdt::plot {

namespace {

std::string Short(long double x) { return study::NumberText(x, 3); }

std::string PText(long double p) { return p < 0.001L ? "p < 0.001" : "p = " + Short(p); }

std::string Df(const std::optional<long double>& df) { return study::DegreesOfFreedomText(*df); }

// p as APA style has it: three decimals without the leading zero, "p < .001" below.
std::string ApaP(long double p)
{
    if (p < 0.001L) return "p < .001";
    const long long thousandths = std::llround(p * 1000);
    if (thousandths >= 1000) return "p > .999";
    char digits[24];
    std::snprintf(digits, sizeof digits, "%03lld", thousandths);
    return std::string("p = .") + digits;
}

// With groups, the split-plot ANOVA's within terms, of the participants
// with a group and every condition; empty without it.
std::string MixedText(const group::IndexAnalysis& analysis, std::size_t participants,
                      const FigureWords::Conditions& words)
{
    const group::TestResult *condition = nullptr, *interaction = nullptr;
    for (const group::NamedTest& t : analysis.mixed) {
        if (t.kind != group::TestKind::MixedAnova || !t.term) continue;
        if (*t.term == group::Term::Condition) condition = &t.result;
        if (*t.term == group::Term::Interaction) interaction = &t.result;
    }
    if (!condition || !interaction) return {};
    const std::string taken = analysis.mixedComplete < participants
                                  ? runs::FillPlaces(words.mixedTaken, {std::to_string(analysis.mixedComplete)})
                                  : "";
    const auto defined = [](const group::TestResult& r) {
        return !r.undefined && r.p && r.statistic && std::isfinite(*r.p) && std::isfinite(*r.statistic);
    };
    if (!defined(*condition) || !defined(*interaction)) return words.mixedAnovaUndefined + taken;
    const group::TestResult &c = *condition, &i = *interaction;
    const std::string conditionDf1 = Df(c.df1), conditionDf2 = Df(c.df2), conditionF = Short(*c.statistic),
                      conditionP = ApaP(*c.p), interactionDf1 = Df(i.df1), interactionDf2 = Df(i.df2),
                      interactionF = Short(*i.statistic), interactionP = ApaP(*i.p);
    if (!c.epsilon) {
        return runs::FillPlaces(words.mixedAnova, {conditionDf1, conditionDf2, conditionF, conditionP, interactionDf1,
                                                   interactionDf2, interactionF, interactionP}) +
               taken;
    }
    return runs::FillPlaces(words.mixedAnovaEpsilon,
                            {conditionDf1, conditionDf2, conditionF, conditionP, interactionDf1, interactionDf2,
                             interactionF, interactionP, Short(*c.epsilon)}) +
           taken;
}

// The within test in one line, as a paper's figure caption gives it; where
// participants lacked a condition, the number it took.
std::string WithinText(const group::IndexAnalysis& analysis, const FigureWords::Conditions& words)
{
    const std::string taken = analysis.leftOut.empty()
                                  ? ""
                                  : runs::FillPlaces(words.taken, {std::to_string(analysis.complete)});
    for (const group::NamedTest& t : analysis.within) {
        const group::TestResult& r = t.result;
        const bool paired = t.kind == group::TestKind::PairedT;
        const bool anova = t.kind == group::TestKind::RepeatedAnova;
        if (!paired && !anova) continue;
        if (r.undefined || !r.p) return (paired ? words.pairedTUndefined : words.repeatedAnovaUndefined) + taken;
        if (paired) {
            return runs::FillPlaces(words.pairedT, {Df(r.df1), Short(*r.statistic), PText(*r.p), Short(*r.effect)}) +
                   taken;
        }
        if (!r.epsilon) {
            return runs::FillPlaces(words.repeatedAnovaUncorrected,
                                    {Df(r.df1), Df(r.df2), Short(*r.statistic), PText(*r.p)}) +
                   taken;
        }
        return runs::FillPlaces(words.repeatedAnova,
                                {Df(r.df1), Df(r.df2), Short(*r.statistic), PText(*r.p), Short(*r.epsilon)}) +
               taken;
    }
    return {};
}

std::string LevelText(long double level) { return study::PercentText(level) + "%"; }

// The caption's words, the same for either conditions picture.
void SetCaptionWords(ConditionsFigure& figure, const FigureWords::Conditions& words)
{
    figure.legend = words.legend;
    figure.drawnNote = words.drawnNote;
    figure.notDrawnNote = words.notDrawnNote;
}

}  // namespace

std::string IndexSymbol(group::GroupIndex index, const FigureWords& words)
{
    switch (index) {
    case group::GroupIndex::DPrime: return "d\u2032";
    case group::GroupIndex::C: return "c";
    case group::GroupIndex::LnBeta: return "ln \u03b2";
    case group::GroupIndex::Lambda: return words.lambda;
    case group::GroupIndex::APrime: return "A\u2032";
    case group::GroupIndex::BDoublePrime: return "B\u2033";
    case group::GroupIndex::H: return words.hitRate;
    case group::GroupIndex::F: return words.falseAlarmRate;
    }
    return {};
}

RocFigure RocOf(const runs::StudyCells& study, const FigureWords& words)
{
    RocFigure figure;
    figure.title = words.roc.title;
    figure.hitName = words.roc.hitName;
    figure.falseAlarmName = words.roc.falseAlarmName;
    for (std::size_t c = 0; c < study.conditions.size(); ++c) figure.series.push_back(Elided(study.ConditionLabel(c)));
    for (std::size_t i = 0; i < study.results.size(); ++i) {
        if (!study.results[i].indices) continue;
        const study::SessionIndices& s = *study.results[i].indices;
        figure.points.push_back({static_cast<double>(s.f), static_cast<double>(s.h), study.conditionOf[i]});
    }
    return figure;
}

Intervals DefaultIntervals(const runs::IndexResult& result)
{
    for (const group::SummaryRow& s : result.analysis.summaries) {
        if (s.summary.loWithin) return Intervals::Within;
    }
    return Intervals::Between;
}

ConditionsFigure ConditionsOf(const runs::StudyCells& study, const runs::IndexResult& result, long double level,
                              Intervals intervals, const FigureWords& words)
{
    const group::IndexData& data = result.data;
    ConditionsFigure figure;
    figure.axisLabel = IndexSymbol(result.index, words);
    figure.title = runs::FillPlaces(words.conditions.title, {figure.axisLabel});
    // Panels by group show the groups' conditions: the test of them is the split-plot ANOVA's.
    figure.subtitle = MixedText(result.analysis, data.participants.size(), words.conditions);
    if (figure.subtitle.empty()) figure.subtitle = WithinText(result.analysis, words.conditions);
    figure.level = LevelText(level);
    const bool within = intervals == Intervals::Within;
    figure.interval = within ? words.conditions.withinInterval : words.conditions.betweenInterval;
    figure.estimate = words.conditions.mean;
    figure.participant = words.conditions.eachParticipant;
    SetCaptionWords(figure, words.conditions);
    for (std::size_t c = 0; c < data.conditions.size(); ++c)
        figure.conditions.push_back(Elided(study.ConditionLabel(c)));
    figure.participantCount = data.participants.size();
    figure.participantsDrawn = data.participants.size() <= kMaxParticipantLines;
    const std::size_t groups = std::max<std::size_t>(1, data.groups.size());
    for (std::size_t g = 0; g < groups; ++g) {
        ConditionsFigure::Panel panel;
        if (!data.groups.empty()) panel.name = Elided(data.groups[g]);
        for (std::size_t p = 0; p < data.participants.size() && figure.participantsDrawn; ++p) {
            if (!data.groups.empty() && data.groupOf[p] != g) continue;
            std::vector<std::optional<double>> row(data.conditions.size());
            for (const group::IndexData::Entry& e : data.values[p]) row[e.condition] = static_cast<double>(e.value.x);
            panel.participants.push_back(std::move(row));
        }
        panel.means.resize(data.conditions.size());
        for (const group::SummaryRow& s : result.analysis.summaries) {
            const bool mine = data.groups.empty() ? !s.group : s.group == g;
            if (!mine || !s.summary.mean) continue;
            ConditionsFigure::Mean mean{static_cast<double>(*s.summary.mean), {}, {}};
            const auto& lo = within ? s.summary.loWithin : s.summary.lo;
            const auto& hi = within ? s.summary.hiWithin : s.summary.hi;
            if (lo) mean.lo = static_cast<double>(*lo);
            if (hi) mean.hi = static_cast<double>(*hi);
            // Within intervals are about the mean of the participants with
            // every condition, which the picture then shows.
            if (within && lo && hi) mean.value = static_cast<double>((*lo + *hi) / 2);
            panel.means[s.condition] = mean;
        }
        figure.panels.push_back(std::move(panel));
    }
    return figure;
}

ConditionsFigure ModelConditionsOf(const runs::ModelRun& run, model::Parameter parameter, const FigureWords& words)
{
    ConditionsFigure figure;
    const bool sensitivity = parameter == model::Parameter::Sensitivity;
    figure.axisLabel = sensitivity ? "d\u2032" : "c";
    figure.title = runs::FillPlaces(words.model.title, {figure.axisLabel});
    for (const model::LikelihoodRatio& t : run.analysis.tests) {
        if (t.parameter != parameter || t.term != model::ModelTerm::Condition || !t.chiSquare || !t.p) continue;
        figure.subtitle = runs::FillPlaces(words.model.test,
                                           {study::ShortestText(t.df), study::NumberText(*t.chiSquare, 3),
                                            *t.p < 0.001L ? "p < 0.001" : "p = " + study::NumberText(*t.p, 2)});
    }
    figure.level = LevelText(run.level);
    figure.interval = words.model.interval;
    figure.estimate = sensitivity ? "d\u2032" : "c";
    figure.participant = words.model.eachParticipant;
    SetCaptionWords(figure, words.conditions);
    const model::ModelData& d = run.data;
    for (std::size_t c = 0; c < d.conditions; ++c) figure.conditions.push_back(Elided(run.study.ConditionLabel(c)));
    figure.participantCount = d.participants;
    figure.participantsDrawn = d.participants <= kMaxParticipantLines;
    const std::vector<runs::FixedEstimate> fixed = runs::FixedEstimates(run);
    const model::ModelFit& fit = run.analysis.fit;
    std::vector<std::optional<std::size_t>> groupOf(d.participants);
    std::vector<std::vector<bool>> seen(d.participants, std::vector<bool>(d.conditions, false));
    for (const model::Unit& u : d.units) {
        groupOf[u.participant] = u.group;
        seen[u.participant][u.condition] = true;
    }
    for (std::size_t g = 0; g < d.groups; ++g) {
        ConditionsFigure::Panel panel;
        if (run.study.cells.grouped) panel.name = Elided(run.study.groups[g]);
        panel.means.resize(d.conditions);
        std::vector<std::optional<double>> cell(d.conditions);
        for (const runs::FixedEstimate& e : fixed) {
            if (e.parameter != parameter || e.group != g) continue;
            ConditionsFigure::Mean mean{static_cast<double>(e.estimate), {}, {}};
            if (e.lo) mean.lo = static_cast<double>(*e.lo);
            if (e.hi) mean.hi = static_cast<double>(*e.hi);
            panel.means[e.condition] = mean;
            cell[e.condition] = static_cast<double>(e.estimate);
        }
        for (std::size_t p = 0; p < d.participants && figure.participantsDrawn && p < fit.modes.participants.size();
             ++p) {
            if (groupOf[p] != g) continue;
            // The predictor's intercept is -c: a participant's c is the cell's less its intercept's deviation.
            const double own = static_cast<double>(sensitivity ? fit.modes.participants[p][1]
                                                               : -fit.modes.participants[p][0]);
            std::vector<std::optional<double>> row(d.conditions);
            for (std::size_t c = 0; c < d.conditions; ++c) {
                if (cell[c] && seen[p][c]) row[c] = *cell[c] + own;
            }
            panel.participants.push_back(std::move(row));
        }
        figure.panels.push_back(std::move(panel));
    }
    return figure;
}

ForestFigure ForestOf(const std::vector<runs::StudyRowResult>& rows, group::GroupIndex index, long double level,
                      const std::string& labelColumn, std::size_t tableRows, const FigureWords& words)
{
    const std::string symbol = IndexSymbol(index, words);
    ForestFigure figure;
    figure.title = labelColumn.empty() ? runs::FillPlaces(words.forest.title, {symbol})
                                       : runs::FillPlaces(words.forest.titleBy, {symbol, Elided(labelColumn)});
    figure.axisLabel = runs::FillPlaces(words.forest.axis, {symbol});
    figure.axisWithLevel = words.forest.axisWithLevel;
    figure.level = LevelText(level);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const runs::StudyRowResult& r = rows[i];
        ForestFigure::Row row;
        row.label = r.Label().empty() ? runs::FillPlaces(words.forest.row, {std::to_string(i + 1)}) : Elided(r.Label());
        const study::IndexComparison* comparison = nullptr;
        if (r.row) {
            switch (index) {
            case group::GroupIndex::DPrime: comparison = &r.row->dprime; break;
            case group::GroupIndex::C: comparison = &r.row->c; break;
            case group::GroupIndex::Lambda: comparison = &r.row->lambda; break;
            case group::GroupIndex::LnBeta: comparison = &r.row->lnBeta; break;
            default: break;
            }
        }
        if (comparison && comparison->diff) {
            row.value = static_cast<double>(*comparison->diff);
            if (comparison->lo) row.lo = static_cast<double>(*comparison->lo);
            if (comparison->hi) row.hi = static_cast<double>(*comparison->hi);
        } else {
            row.error = r.verdict.code.empty()
                            ? words.forest.noDifference
                            : runs::FillPlaces(words.forest.error, {words.forest.verdict(r.verdict)});
        }
        figure.rows.push_back(std::move(row));
    }
    figure.rowsNotHeld = tableRows > rows.size() ? tableRows - rows.size() : 0;
    return figure;
}

namespace {

double UpperTail(double z) { return 0.5 * std::erfc(z / std::sqrt(2.0)); }

std::string ModelName(ratings::RatingModel model, const FigureWords::Ratings& words)
{
    switch (model) {
    case ratings::RatingModel::EqualVariance: return words.equalVariance;
    case ratings::RatingModel::UnequalVariance: return words.unequalVariance;
    case ratings::RatingModel::DualProcess: return words.dualProcess;
    }
    return {};
}

// A fitted model's ROC, from the strictest criterion to the most lenient.
RatingRocFigure::Curve CurveOf(const ratings::RatingFit& fit, const FigureWords::Ratings& words)
{
    RatingRocFigure::Curve curve{ModelName(fit.model, words), {}};
    const auto shape = [&](std::size_t i) { return static_cast<double>(fit.shapes[i]); };
    for (double t = 6; t >= -6; t -= 0.04) {
        double h = 0;
        switch (fit.model) {
        case ratings::RatingModel::EqualVariance: h = UpperTail(t - shape(0)); break;
        case ratings::RatingModel::UnequalVariance: h = UpperTail((t - shape(0)) / shape(1)); break;
        case ratings::RatingModel::DualProcess: h = shape(0) + (1 - shape(0)) * UpperTail(t - shape(1)); break;
        }
        curve.points.push_back({UpperTail(t), h});
    }
    return curve;
}

}  // namespace

RatingRocFigure RatingRocOf(const runs::RocRun& run, const FigureWords& words)
{
    RatingRocFigure figure;
    figure.title = words.ratings.title;
    figure.pointsName = words.ratings.points;
    figure.hitName = words.ratings.hitName;
    figure.falseAlarmName = words.ratings.falseAlarmName;
    const runs::StudyCells& study = run.study;
    const std::size_t levels = study.cells.ratingLevels.size();
    for (std::size_t c = 0; c < study.conditions.size(); ++c) {
        RatingRocFigure::Panel panel;
        panel.name = study.ConditionLabel(c);
        std::vector<double> f(levels > 0 ? levels - 1 : 0, 0), h(f.size(), 0);
        ratings::RatingCounts pooled{std::vector<long double>(levels, 0), std::vector<long double>(levels, 0)};
        std::size_t cells = 0;
        for (const runs::RatingCell& r : run.results) {
            if (study.conditionOf[r.cell] != c || !r.bothKinds) continue;
            ++cells;
            const std::vector<ratings::RocPoint> points = run.PointsOf(r);
            for (std::size_t j = 0; j < points.size(); ++j) {
                f[j] += static_cast<double>(points[j].falseAlarmRate);
                h[j] += static_cast<double>(points[j].hitRate);
            }
            const ratings::RatingCounts counts = run.CountsOf(r);
            for (std::size_t k = 0; k < levels; ++k) {
                pooled.noise[k] += counts.noise[k];
                pooled.signal[k] += counts.signal[k];
            }
        }
        if (cells > 0) {
            for (std::size_t j = 0; j < f.size(); ++j) {
                panel.points.push_back({f[j] / static_cast<double>(cells), h[j] / static_cast<double>(cells)});
            }
            for (ratings::RatingModel model : ratings::kRatingModels) {
                const ratings::RatingFit fit = ratings::FitRatingModel(model, pooled);
                if (fit.Estimated()) panel.curves.push_back(CurveOf(fit, words.ratings));
            }
        }
        figure.panels.push_back(std::move(panel));
    }
    figure.caption = words.ratings.caption;
    return figure;
}

}  // namespace sdt::plot
