#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/model/analysis.h"
#include "runs/cell_counts.h"
#include "runs/group_data.h"
#include "runs/options.h"
#include "runs/report_words.h"
#include "table/output_table.h"

namespace sdt::runs {

struct ModelRequest {
    model::FitOptions fit;
    long double level = 0.95L;
    int tableDigits = kDefaultDigits;
    int reportDigits = 4;
    ReportWords words;  // the report's phrases, in the language of the face showing it
};

// Why a study gives no model: no trials at all, a cell of the design
// (a condition in a group) without any, or more parameters than can be
// fitted (model::kMaxParameters).
enum class ModelProblemKind { NoTrials, EmptyCell, TooManyParameters };
struct ModelProblem {
    ModelProblemKind kind;
    std::string condition, group;           // the empty cell's
    std::size_t parameters = 0, limit = 0;  // too many: the model's, and the most fitted
};

// A study's trials fitted by the probit mixed model: everything either
// face shows.
struct ModelRun {
    StudyCells study;
    model::ModelData data;
    std::vector<std::size_t> withoutGroup;  // the study's participants left out for want of a group
    std::vector<std::string> itemNames;     // of the model's items, by their numbers
    long double trials = 0;
    std::optional<ModelProblem> problem;  // where set, nothing was fitted
    model::ModelAnalysis analysis;
    std::vector<std::string> report;
    model::FitOptions options;
    long double level = 0.95L;
    int tableDigits = kDefaultDigits;

    // The fit converged and the limits stopped none of the tests' fits.
    bool Complete() const;

    // A cell's name: "low" or "low, patient".
    std::string CellLabel(std::size_t condition, std::size_t group) const;

    table::OutputTable FixedTable() const;
    table::OutputTable RandomTable() const;
    table::OutputTable TestsTable() const;
    table::OutputTable FitTable() const;
};

ModelRun RunModel(Cells cells, const ModelRequest& request);

// The tests table's note: why a test has no statistic, in English.
std::string TestStateText(model::TestState state);

// "correlated", "uncorrelated", "intercept".
std::string_view RandomCode(model::RandomEffects random);
std::optional<model::RandomEffects> RandomNamed(std::string_view code);

}  // namespace sdt::runs
