#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/ratings/meta_d.h"
#include "analysis/ratings/models.h"
#include "analysis/ratings/roc.h"
#include "runs/cell_counts.h"
#include "runs/group_data.h"
#include "runs/group_tables.h"
#include "runs/options.h"
#include "runs/report_words.h"
#include "runs/row_result.h"
#include "table/output_table.h"

namespace sdt::runs {

// What of each cell the group analysis can take, as d' in `group`.
enum class RatingIndex {
    Auc,
    ZrocSlope,
    DPrime,
    Mu,
    Sigma,
    Da,
    Az,
    Slope,
    Ro,
    Familiarity,
    MetaDPrime,
    MRatio,
    MDiff,
};
inline constexpr RatingIndex kRatingIndices[] = {
    RatingIndex::Auc,        RatingIndex::ZrocSlope, RatingIndex::DPrime, RatingIndex::Mu, RatingIndex::Sigma,
    RatingIndex::Da,         RatingIndex::Az,        RatingIndex::Slope,  RatingIndex::Ro, RatingIndex::Familiarity,
    RatingIndex::MetaDPrime, RatingIndex::MRatio,    RatingIndex::MDiff};

struct RocRequest {
    std::vector<RatingIndex> indices;  // to analyse across participants
    long double level = 0.95L;
    int tableDigits = kDefaultDigits;
    int reportDigits = 4;
    unsigned jobs = 1;
    std::atomic<std::uint64_t>* cellsDone = nullptr;  // where given, counts the cells analysed as they end
    ratings::MetaPadding metaPadding = ratings::MetaPadding::None;
    ReportWords words;  // the report's phrases, in the language of the face showing it
};

// One participant's ratings in one condition, analysed. A study may have
// millions: what can be had again from the cell's counts is not kept
// (RocRun::CountsOf, PointsOf).
struct RatingCell {
    std::size_t cell = 0;    // in Cells::cells
    bool bothKinds = false;  // signal and noise trials both: else nothing below is computed
    bool failed = false;     // a calculation failed: nothing below is kept
    std::optional<ratings::AreaUnderRoc> auc;
    std::optional<ratings::ZrocLine> zroc;
    std::vector<ratings::RatingFit> fits;  // as ratings::kRatingModels
    ratings::MetaD meta;
    // The estimated models' best by AIC and by BIC; none where none was estimated.
    std::optional<ratings::RatingModel> byAic, byBic;
    // Equal against unequal variance: the likelihood ratio's p, 1 df.
    std::optional<long double> varianceP;
};

// Why a table gives no ROC analysis.
enum class RocProblem { NoRatings, NoTrials };

// A rating study analysed cell by cell: everything either face shows.
struct RocRun {
    StudyCells study;                       // the cells laid out by participant and condition
    std::vector<RatingCell> results;        // one for each cell
    std::vector<IndexResult> groupResults;  // each index asked for, across participants
    std::optional<RocProblem> problem;
    RowTally cellTally;  // how the cells came out: refused, without both kinds of trial, failed
    std::vector<std::string> report;
    long double level = 0.95L;
    int tableDigits = kDefaultDigits;
    ratings::MetaPadding metaPadding = ratings::MetaPadding::None;

    ratings::RatingCounts CountsOf(const RatingCell& r) const;
    std::vector<ratings::RocPoint> PointsOf(const RatingCell& r) const;

    table::OutputTable PointsTable() const;
    table::OutputTable RocTable() const;
    table::OutputTable FitsTable() const;
    table::OutputTable MetaTable() const;
    // The group analysis's tables of the indices asked for.
    table::OutputTable SummaryTable() const;
    table::OutputTable TestsTable() const;
};

RocRun RunRoc(Cells cells, const RocRequest& request);

// "auc", "da", "mratio", ...; the report's label; the index of a code.
std::string_view RatingIndexCode(RatingIndex index);
std::string_view RatingIndexLabel(RatingIndex index);
std::optional<RatingIndex> RatingIndexNamed(std::string_view code);

// "evsd", "uvsd", "dpsd"; "dprime", "mu", "sigma", "ro"; "fitted", "unbounded", ...
std::string_view RatingModelCode(ratings::RatingModel model);
// "equal variance", "unequal variance", "dual process".
std::string_view RatingModelName(ratings::RatingModel model);
std::string_view ShapeCode(ratings::Shape shape);
std::string_view FitStateCode(ratings::FitState state);
std::string_view MetaStateCode(ratings::MetaState state);

}  // namespace sdt::runs
