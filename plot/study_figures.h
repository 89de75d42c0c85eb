#pragma once

#include <string>
#include <vector>

#include "plot/figure_words.h"
#include "plot/figures.h"
#include "runs/group_data.h"
#include "runs/group_tables.h"
#include "runs/model_report.h"
#include "runs/model_run.h"
#include "runs/roc_run.h"
#include "runs/study_table.h"

// The pictures of the study analyses, made from their results, in `words`
// (by default the terminal tool's English).
namespace sdt::plot {

// Every cell at its (f, h), one series per condition.
RocFigure RocOf(const runs::StudyCells& study, const FigureWords& words = {});

// Which intervals the conditions picture draws about the means.
enum class Intervals {
    Within,   // Cousineau-Morey, for comparing conditions within participants
    Between,  // each condition's own t interval
};

// Within participants where there are such intervals (participants with
// every condition), else between.
Intervals DefaultIntervals(const runs::IndexResult& result);

// One index by condition, a panel per group, the within test under the
// title with the participants it took; the caption says which intervals.
ConditionsFigure ConditionsOf(const runs::StudyCells& study, const runs::IndexResult& result, long double level,
                              Intervals intervals, const FigureWords& words = {});

// The model's d' or c by condition, a panel per group: each cell's
// estimate with its Wald interval, and each participant's own, shrunk by
// the model (the fixed effect plus the participant's conditional mode).
ConditionsFigure ModelConditionsOf(const runs::ModelRun& run, model::Parameter parameter,
                                   const FigureWords& words = {});

// Confidence ratings by condition: each criterion's rates averaged over the
// participants, and each model's curve fitted to the condition's pooled
// counts, in ROC space and in z space.
RatingRocFigure RatingRocOf(const runs::RocRun& run, const FigureWords& words = {});

// study --batch: each row's difference of the index with its interval,
// labelled by its first passed-through field (or its number), which
// `labelColumn` names where there is one; `tableRows`, where more than the
// rows held, is how many the table has.
ForestFigure ForestOf(const std::vector<runs::StudyRowResult>& rows, group::GroupIndex index, long double level,
                      const std::string& labelColumn = {}, std::size_t tableRows = 0, const FigureWords& words = {});

// The index's name as a paper writes it: d′, c, ln β, A′, B″, ...
std::string IndexSymbol(group::GroupIndex index, const FigureWords& words = {});

}  // namespace sdt::plot
