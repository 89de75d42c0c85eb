#include "runs/roc_report.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "analysis/study/number_text.h"
#include "runs/group_report.h"
#include "runs/roc_run.h"
#include "runs/table_words.h"
#include "runs/text_columns.h"

namespace sdt::runs {

namespace {

using ratings::FitState;
using ratings::MetaState;
using ratings::RatingModel;

std::string ModelName(RatingModel model) { return std::string(RatingModelName(model)); }

std::string Short(RatingModel model)
{
    switch (model) {
    case RatingModel::EqualVariance: return "EV";
    case RatingModel::UnequalVariance: return "UV";
    case RatingModel::DualProcess: return "DP";
    }
    return {};
}

// The cells by name, the first few of many.
std::string CellList(const std::vector<std::string>& cells)
{
    constexpr std::size_t kNamed = 8;
    std::string text = std::to_string(cells.size()) + (cells.size() == 1 ? " cell (" : " cells (");
    for (std::size_t i = 0; i < cells.size() && i < kNamed; ++i) text += (i ? ", " : "") + cells[i];
    if (cells.size() > kNamed) text += ", and " + std::to_string(cells.size() - kNamed) + " more";
    return text + ")";
}

std::string StateText(FitState state)
{
    switch (state) {
    case FitState::Fitted: return "reached an interior maximum";
    case FitState::RecollectionAtZero: return "has R_o at its bound of 0 (it is the equal-variance fit)";
    case FitState::RecollectionAlone:
        return "gives the surest level to recollection alone (no noise trial used it: c1 is infinite)";
    case FitState::Unbounded:
        return "has no finite estimates (the ratings separate signal from noise trials; the log likelihood shown is "
               "the supremum)";
    case FitState::NotIdentified: return "is not identified (too few levels used for its parameters)";
    case FitState::OneLevel: return "is empty (every trial at one level)";
    }
    return {};
}

std::string MetaText(MetaState state)
{
    switch (state) {
    case MetaState::Fitted: return "was fitted";
    case MetaState::OddLevels: return "needs an even number of levels";
    case MetaState::RateAtBound: return "has no value (the yes/no hit or false-alarm rate is 0 or 1)";
    case MetaState::NoSensitivity: return "has no value (d' is 0)";
    case MetaState::NoConfidence: return "has no value (one confidence level used on each side)";
    case MetaState::Unbounded: return "has no finite estimate (confidence separates right from wrong answers)";
    }
    return {};
}

}  // namespace

std::vector<std::string> RocReportLines(const RocRun& run, int digits, const ReportHints& hints)
{
    std::vector<std::string> lines;
    if (run.problem) return lines;  // each face says why in its own words
    const auto number = [&](std::optional<long double> x) {
        return x && std::isfinite(*x) ? study::NumberText(*x, digits) : std::string("-");
    };
    const std::vector<std::string>& levels = run.study.cells.ratingLevels;
    std::set<std::string> participants, conditions;
    for (const RatingCell& r : run.results) {
        participants.insert(run.study.cells.cells[r.cell].participant);
        conditions.insert(run.study.cells.cells[r.cell].condition);
    }
    lines.push_back("Confidence ratings of " + std::to_string(participants.size()) + " participants in " +
                    std::to_string(conditions.size()) + (conditions.size() == 1 ? " condition" : " conditions") +
                    ", on a scale of " + std::to_string(levels.size()) + " levels from \"" + levels.front() +
                    "\" (surest noise) to \"" + levels.back() + "\" (surest signal)");
    lines.push_back(
        "Each participant's ROC in each condition: its area by trapezoids with DeLong's SE, the zROC slope, the "
        "equal-variance (EV), unequal-variance (UV) and dual-process (DP) models by maximum likelihood, and meta-d'.");
    lines.push_back("");
    std::vector<std::vector<std::string>> rows = {{"Participant", "Condition", "AUC", "SE", "zROC slope", "d' (EV)",
                                                   "da (UV)", "sigma (UV)", "R_o (DP)", "AIC best", "BIC best",
                                                   "EV vs UV p", "meta-d'", "M-ratio"}};
    if (run.study.cells.grouped) rows[0].insert(rows[0].begin() + 2, "Group");
    std::map<RatingModel, std::size_t> byAic, byBic;
    std::map<FitState, std::map<RatingModel, std::vector<std::string>>> states;
    std::map<MetaState, std::vector<std::string>> metaStates;
    std::vector<std::string> oneKind, refused;
    for (const RatingCell& r : run.results) {
        const Cell& cell = run.study.cells.cells[r.cell];
        std::vector<std::string> row = {cell.participant, cell.condition};
        if (run.study.cells.grouped) row.push_back(cell.group);
        const std::string label = cell.participant + (cell.condition.empty() ? "" : " " + cell.condition);
        if (cell.refused) {
            refused.push_back(label + " (line " + std::to_string(cell.line) + ", column \"" + cell.refusedColumn +
                              "\": " + InputErrorText(*cell.refused) + ")");
        } else if (!r.bothKinds) {
            oneKind.push_back(label);
        }
        if (!r.bothKinds) {
            row.resize(rows[0].size(), "-");
            rows.push_back(std::move(row));
            continue;
        }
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
        row.push_back(r.byAic ? Short(*r.byAic) : "-");
        row.push_back(r.byBic ? Short(*r.byBic) : "-");
        row.push_back(number(r.varianceP));
        const bool meta = r.meta.state == MetaState::Fitted;
        row.push_back(number(meta ? std::optional(r.meta.metaDPrime) : std::nullopt));
        row.push_back(number(meta ? std::optional(r.meta.mRatio) : std::nullopt));
        rows.push_back(std::move(row));
        if (r.byAic) ++byAic[*r.byAic];
        if (r.byBic) ++byBic[*r.byBic];
        for (const ratings::RatingFit& f : r.fits) {
            if (f.state != FitState::Fitted) states[f.state][f.model].push_back(label);
        }
        if (r.meta.state != MetaState::Fitted) metaStates[r.meta.state].push_back(label);
    }
    AppendTable(lines, rows, "  ");
    lines.push_back("");
    const auto preferred = [&](const char* by, const std::map<RatingModel, std::size_t>& counts) {
        std::string line = std::string("Preferred by ") + by + ":";
        for (RatingModel m : ratings::kRatingModels) {
            line += " " + ModelName(m) + " " + std::to_string(counts.count(m) ? counts.at(m) : 0);
            if (m != RatingModel::DualProcess) line += ",";
        }
        return line + " (of the cells with fits).";
    };
    lines.push_back(preferred("AIC", byAic));
    lines.push_back(preferred("BIC", byBic));
    // Every fit short of an interior maximum, in words, with the cells it befell.
    for (const auto& [state, models] : states) {
        const std::vector<std::string>& first = models.begin()->second;
        const bool everyModel = models.size() == std::size(ratings::kRatingModels) &&
                                std::all_of(models.begin(), models.end(),
                                            [&first](const auto& m) { return m.second == first; });
        for (const auto& [model, cells] : models) {
            const std::string fit = everyModel ? "Every model's fit" : "The " + ModelName(model) + " fit";
            lines.push_back(fit + " " + StateText(state) + " in " + CellList(cells) + ".");
            if (everyModel) break;
        }
    }
    for (const auto& [state, cells] : metaStates) {
        if (state == MetaState::OddLevels) {
            lines.push_back("Meta-d' needs an even number of levels, to split the scale into \"no\" and \"yes\".");
        } else {
            lines.push_back("Meta-d' " + MetaText(state) + " in " + CellList(cells) + ".");
        }
    }
    if (!oneKind.empty())
        lines.push_back("Nothing computed without both signal and noise trials, in " + CellList(oneKind) + ".");
    if (!refused.empty()) lines.push_back("Refused: " + CellList(refused) + ".");
    for (const IndexResult& r : run.groupResults) AppendIndexLines(lines, run.study, r, run.level, digits, hints);
    return lines;
}

}  // namespace sdt::runs
