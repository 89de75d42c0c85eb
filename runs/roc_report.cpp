/*
 * Turns a finished rating run into lines of text: a heading, a table with a row per cell, then
 * sentences about what the table cannot show. One pass over the results builds the rows and,
 * alongside them, files cell labels into lists by problem or fit state. Those lists become the
 * sentences after the table, so a new kind of note needs both a list filled in the loop and a line
 * written after it. Wording comes from ReportWords through FillPlaces, and nothing in the run is
 * changed.
 */
#include "runs/roc_report.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "analysis/study/number_text.h"
#include "runs/fill_places.h"
#include "runs/group_report.h"
#include "runs/report_words.h"
#include "runs/roc_run.h"
#include "runs/text_columns.h"

namespace sdt::runs {

namespace {

using ratings::FitState;
using ratings::MetaState;
using ratings::RatingModel;

using Words = ReportWords::Ratings;

// The full name, for sentences; the table uses the abbreviation from Short. With no default label,
// a compiler that warns about unhandled enumerators can point here when a model is added; the
// empty string after the switch covers values outside the enum.
std::string ModelName(RatingModel model, const Words& w)
{
    switch (model) {
    case RatingModel::EqualVariance: return w.equalVariance;
    case RatingModel::UnequalVariance: return w.unequalVariance;
    case RatingModel::DualProcess: return w.dualProcess;
    }
    return {};
}

std::string Short(RatingModel model, const Words& w)
{
    switch (model) {
    case RatingModel::EqualVariance: return w.ev;
    case RatingModel::UnequalVariance: return w.uv;
    case RatingModel::DualProcess: return w.dp;
    }
    return {};
}

// The cells by name, the first few of many.
std::string CellList(const std::vector<std::string>& cells, const Words& w)
{
    // Ten cells give eight names, then the "more" wording filled with 2, while the count in the
    // sentence stays 10. Exactly eight cells are named in full with nothing added.
    constexpr std::size_t kNamed = 8;
    std::string names;
    for (std::size_t i = 0; i < cells.size() && i < kNamed; ++i) names += (i ? ", " : "") + cells[i];
    if (cells.size() > kNamed) names += FillPlaces(w.moreCells, {std::to_string(cells.size() - kNamed)});
    return FillPlaces(w.cellList.Of(cells.size()), {std::to_string(cells.size()), names});
}

std::string StateText(FitState state, const Words& w)
{
    switch (state) {
    case FitState::Fitted: return w.fitted;
    case FitState::RecollectionAtZero: return w.recollectionAtZero;
    case FitState::RecollectionAlone: return w.recollectionAlone;
    case FitState::Unbounded: return w.unbounded;
    case FitState::NotIdentified: return w.notIdentified;
    case FitState::OneLevel: return w.oneLevel;
    }
    return {};
}

std::string MetaText(MetaState state, const Words& w)
{
    switch (state) {
    case MetaState::Fitted: return w.metaFitted;
    case MetaState::OddLevels: return w.oddLevelsState;
    case MetaState::RateAtBound: return w.metaRateAtBound;
    case MetaState::NoSensitivity: return w.noSensitivity;
    case MetaState::NoConfidence: return w.noConfidence;
    case MetaState::Unbounded: return w.metaUnbounded;
    }
    return {};
}

}  // namespace

std::vector<std::string> RocReportLines(const RocRun& run, int digits, const ReportWords& words)
{
    const Words& w = words.ratings;
    std::vector<std::string> lines;
    // Returning here also protects the heading below: RunRoc sets a problem when there are no
    // rating levels, and front() and back() need at least one.
    if (run.problem) return lines;  // each face says why in its own words
    // A missing value and an infinite or NaN one both print as a dash, so callers can pass an
    // optional straight through.
    const auto number = [&](std::optional<long double> x) {
        return x && std::isfinite(*x) ? study::NumberText(*x, digits) : std::string("-");
    };
    const std::vector<std::string>& levels = run.study.cells.ratingLevels;
    // Sets, because a participant recurs once per condition: 20 people in 2 conditions make 40
    // results but must be announced as 20 and 2.
    std::set<std::string> participants, conditions;
    for (const RatingCell& r : run.results) {
        participants.insert(run.study.cells.cells[r.cell].participant);
        conditions.insert(run.study.cells.cells[r.cell].condition);
    }
    // The inner phrases for conditions and levels are filled first, each with the wording for its
    // own count, and then placed whole into the heading.
    lines.push_back(FillPlaces(
        w.heading.Of(participants.size()),
        {std::to_string(participants.size()),
         FillPlaces(words.conditions.Of(conditions.size()), {std::to_string(conditions.size())}),
         FillPlaces(w.levels.Of(levels.size()), {std::to_string(levels.size())}), levels.front(), levels.back()}));
    lines.push_back(w.method);
    if (const std::vector<std::string>& seen = run.study.cells.ratingValuesSeen; !seen.empty()) {
        std::string values;
        for (const std::string& value : seen) values += (values.empty() ? "" : ", ") + value;
        lines.push_back(FillPlaces(w.valuesSeen, {values, words.wholeRatingScale}));
    }
    lines.push_back("");
    // The order of these headings must match the push_back calls in the loop below, since the
    // columns are tied together by position alone.
    std::vector<std::vector<std::string>> rows = {{w.participant, w.condition, w.auc, words.se, w.zrocSlope, w.dPrime,
                                                   w.da, w.sigma, w.ro, w.aicBest, w.bicBest, w.evVsUv, w.metaD,
                                                   w.mRatio}};
    // The group heading goes in at index 2, after participant and condition, where the loop pushes
    // the group's value under the same test.
    if (run.study.cells.grouped) rows[0].insert(rows[0].begin() + 2, w.group);
    std::map<RatingModel, std::size_t> byAic, byBic;
    std::map<FitState, std::map<RatingModel, std::vector<std::string>>> states;
    std::map<MetaState, std::vector<std::string>> metaStates;
    std::vector<std::string> oneKind, refused, failed, aucOneLevel, twoPoints, metaOnBound;
    const bool padded = run.metaPadding != ratings::MetaPadding::None;
    for (const RatingCell& r : run.results) {
        const Cell& cell = run.study.cells.cells[r.cell];
        std::vector<std::string> row = {cell.participant, cell.condition};
        row.reserve(rows[0].size());
        if (run.study.cells.grouped) row.push_back(cell.group);
        // Participant "P1" in condition "old" becomes "P1 old"; an empty condition leaves "P1"
        // without a trailing space.
        const std::string label = cell.participant + (cell.condition.empty() ? "" : " " + cell.condition);
        // The order decides the list: a refused cell is not also reported as failed or as having
        // one kind of trial, even if those hold too. The refusal text stays empty when no function
        // was supplied for it.
        if (cell.refused) {
            const std::string why = w.refusal ? w.refusal(*cell.refused) : std::string();
            refused.push_back(FillPlaces(w.refusedCell, {label, std::to_string(cell.line), cell.refusedColumn, why}));
        } else if (r.failed) {
            failed.push_back(label);
        } else if (!r.bothKinds) {
            oneKind.push_back(label);
        }
        // Dashes fill the row to the heading's width, with or without the group column. Skipping
        // the rest matters: Analyse makes no fits for such a cell, and the code below indexes
        // them.
        if (!r.bothKinds) {
            row.resize(rows[0].size(), "-");
            rows.push_back(std::move(row));
            continue;
        }
        // Reads parameter k of the fit at a given position, which follows kRatingModels: 0 equal
        // variance, 1 unequal variance, 2 dual process. No estimates, or too few parameters, gives
        // an empty value and so a dash.
        const auto shape = [&](std::size_t model, std::size_t k) -> std::optional<long double> {
            const ratings::RatingFit& f = r.fits[model];
            if (!f.Estimated() || k >= f.shapes.size()) return std::nullopt;
            return f.shapes[k];
        };
        const auto summary = ratings::SummaryOf(r.fits[1]);
        row.push_back(number(r.auc ? std::optional(r.auc->auc) : std::nullopt));
        row.push_back(number(r.auc ? r.auc->se : std::nullopt));
        row.push_back(number(r.zroc ? std::optional(r.zroc->slope) : std::nullopt));
        row.push_back(number(shape(0, 0)));
        row.push_back(number(summary ? std::optional(summary->da) : std::nullopt));
        row.push_back(number(shape(1, 1)));
        row.push_back(number(shape(2, 0)));
        row.push_back(r.byAic ? Short(*r.byAic, w) : "-");
        row.push_back(r.byBic ? Short(*r.byBic, w) : "-");
        row.push_back(number(r.varianceP));
        const bool meta = r.meta.state == MetaState::Fitted;
        row.push_back(number(meta ? std::optional(r.meta.metaDPrime) : std::nullopt));
        row.push_back(number(meta ? std::optional(r.meta.mRatio) : std::nullopt));
        rows.push_back(std::move(row));
        if (r.byAic) ++byAic[*r.byAic];
        if (r.byBic) ++byBic[*r.byBic];
        // Labels are added in result order, so two models that met the same state in the same
        // cells hold identical lists. The merging of sentences below relies on that.
        for (const ratings::RatingFit& f : r.fits) {
            if (f.state != FitState::Fitted) states[f.state][f.model].push_back(label);
        }
        if (r.meta.state != MetaState::Fitted) metaStates[r.meta.state].push_back(label);
        const ratings::RatingCounts counts = run.CountsOf(r);
        const std::size_t used = ratings::UsedLevels(counts).size();
        if (r.auc && !r.auc->se && used < 2) aucOneLevel.push_back(label);
        // A straight line through two points fits them exactly, so such a slope carries no sign of
        // its own error and gets a note.
        if (r.zroc && r.zroc->points == 2) twoPoints.push_back(label);
        // Noted when meta-d' has a standard error, no padding was applied and some level of the
        // scale went unused.
        if (meta && r.meta.metaDPrimeSe && !padded && used < counts.Levels()) metaOnBound.push_back(label);
    }
    AppendTable(lines, rows, "  ", words.width);
    lines.push_back("");
    // Walks the models rather than the map, so a model preferred by no cell is still listed with
    // 0. The count test comes first because at() throws on a missing key.
    const auto preferred = [&](const char* by, const std::map<RatingModel, std::size_t>& counts) {
        std::string models;
        for (RatingModel m : ratings::kRatingModels) {
            models += (models.empty() ? "" : ", ") +
                      FillPlaces(w.modelCount, {ModelName(m, w), std::to_string(counts.count(m) ? counts.at(m) : 0)});
        }
        return FillPlaces(w.preferred, {by, models});
    };
    lines.push_back(preferred("AIC", byAic));
    lines.push_back(preferred("BIC", byBic));
    // Every fit short of an interior maximum, in words, with the cells it befell.
    for (const auto& [state, models] : states) {
        const std::vector<std::string>& first = models.begin()->second;
        // If the same cells met this state under every model, one sentence covers them and the
        // loop below breaks after its first pass. If one model's list differs by a single cell,
        // each model in the map gets its own sentence.
        const bool everyModel = models.size() == std::size(ratings::kRatingModels) &&
                                std::all_of(models.begin(), models.end(),
                                            [&first](const auto& m) { return m.second == first; });
        for (const auto& [model, cells] : models) {
            const std::string fit = everyModel ? w.everyModel : FillPlaces(w.oneModel, {ModelName(model, w)});
            lines.push_back(FillPlaces(w.stateIn, {fit, StateText(state, w), CellList(cells, w)}));
            if (everyModel) break;
        }
    }
    for (const auto& [state, cells] : metaStates) {
        // This state has a complete sentence of its own, with no cell list; the other states share
        // one pattern.
        if (state == MetaState::OddLevels) {
            lines.push_back(w.oddLevels);
        } else {
            lines.push_back(FillPlaces(w.metaIn, {MetaText(state, w), CellList(cells, w)}));
        }
    }
    if (!aucOneLevel.empty()) lines.push_back(FillPlaces(w.aucOneLevel, {CellList(aucOneLevel, w)}));
    if (!twoPoints.empty()) lines.push_back(FillPlaces(w.zrocTwoPoints, {CellList(twoPoints, w)}));
    // States the padding as a fraction of the scale, "1/6" for six levels. An odd number of levels
    // gets no such line.
    if (padded && levels.size() % 2 == 0) {
        lines.push_back(FillPlaces(w.metaPadded, {"1/" + std::to_string(levels.size())}));
    }
    if (!metaOnBound.empty()) lines.push_back(FillPlaces(w.metaSeConditional, {CellList(metaOnBound, w)}));
    if (!oneKind.empty()) lines.push_back(FillPlaces(w.oneKind, {CellList(oneKind, w)}));
    if (!refused.empty()) lines.push_back(FillPlaces(w.refused, {CellList(refused, w)}));
    if (!failed.empty()) lines.push_back(FillPlaces(w.failed, {CellList(failed, w)}));
    for (const IndexResult& r : run.groupResults) AppendIndexLines(lines, run.study, r, run.level, digits, words);
    return lines;
}

}  // namespace sdt::runs
