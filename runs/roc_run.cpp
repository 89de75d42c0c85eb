/*
 * Analyses rating data cell by cell and offers the outcome as a report and as tables. RunRoc
 * drives it: the cells are laid out, AnalyseAll fits them over several threads, ValueOf draws the
 * requested indices out for the group analysis, and the report is written last from the filled
 * run. The table methods are called afterwards and compute their rows on request. The row
 * functions of the points, ROC, fits and meta tables hold a pointer to the run, so it must stay
 * alive and in place while those tables are in use.
 */
#include "runs/roc_run.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include <boost/math/distributions/chi_squared.hpp>

#include "runs/fields.h"
#include "runs/group_tables.h"
#include "runs/roc_report.h"

namespace sdt::runs {

namespace {

using ratings::RatingModel;

// Does the whole analysis of one cell and touches no shared state, which lets AnalyseAll call it
// from several threads at once. It may throw; the caller decides what that means for the cell.
RatingCell Analyse(const Cells& cells, std::size_t i, long double level, ratings::MetaPadding padding)
{
    RatingCell out;
    out.cell = i;
    const ratings::RatingCounts counts = {cells.cells[i].ratingNoise, cells.cells[i].ratingSignal};
    // Hit and false alarm rates each divide by the trials of their kind, so 40 signal trials with
    // no noise trials leave nothing to analyse. The early return leaves fits empty, and later code
    // tests for that.
    out.bothKinds = ratings::Total(counts.noise) > 0 && ratings::Total(counts.signal) > 0;
    if (!out.bothKinds) return out;
    out.auc = ratings::Auc(counts, level);
    out.zroc = ratings::Zroc(ratings::RocPoints(counts));
    out.fits.reserve(std::size(ratings::kRatingModels));
    // The fits are stored in kRatingModels order and later looked up by the model's enum value, so
    // the two orders must agree.
    for (RatingModel model : ratings::kRatingModels) out.fits.push_back(ratings::FitRatingModel(model, counts));
    out.meta = ratings::FitMetaD(counts, padding);
    for (const ratings::RatingFit& fit : out.fits) {
        if (!fit.Estimated()) continue;
        // The first fit with estimates is taken, and a later one replaces it only with a strictly
        // lower score, so a tie keeps the earlier model. With scores 210.4, 208.1 and 208.1 the
        // second model wins.
        const auto better = [&](const std::optional<RatingModel>& best,
                                long double (*score)(const ratings::RatingFit&)) {
            return !best || score(fit) < score(out.fits[static_cast<std::size_t>(*best)]);
        };
        if (better(out.byAic, [](const ratings::RatingFit& f) { return f.aic; })) out.byAic = fit.model;
        if (better(out.byBic, [](const ratings::RatingFit& f) { return f.bic; })) out.byBic = fit.model;
    }
    const ratings::RatingFit& equal = out.fits[0];
    const ratings::RatingFit& unequal = out.fits[1];
    if (equal.Estimated() && unequal.Estimated()) {
        // A likelihood ratio test with one degree of freedom, since the unequal variance model
        // adds one parameter, sigma. Log likelihoods of -103 and -100 give 6 and p of about 0.014.
        // Numerical fitting can leave the larger model a hair below the smaller; the floor at zero
        // keeps the statistic in the distribution's domain, where Boost would otherwise throw and
        // lose the whole cell.
        const long double chiSquare = std::max(0.0L, 2 * (unequal.logLikelihood - equal.logLikelihood));
        // The complement computes the upper tail directly; one minus the cdf would round very
        // small p values to zero.
        out.varianceP = boost::math::cdf(
            boost::math::complement(boost::math::chi_squared_distribution<long double>(1), chiSquare));
    }
    return out;
}

// The cells' fits are independent: shared out over the threads asked for.
std::vector<RatingCell> AnalyseAll(const Cells& cells, const RocRequest& request)
{
    const long double level = request.level;
    const ratings::MetaPadding padding = request.metaPadding;
    const unsigned jobs = request.jobs;
    // Sized before the threads start, so each worker writes to its own slots without a lock and
    // the results stay in cell order whichever thread finishes first.
    std::vector<RatingCell> results(cells.cells.size());
    // The shared counter hands out the cells: the atomic increment gives an index to one worker
    // only, and slow cells do not hold up the others.
    std::atomic<std::size_t> next{0};
    // A failure is the cell's own: thrown from a worker it would end the
    // program. Memory running out is the run's, said once the workers end.
    std::mutex outOfMemory;
    std::exception_ptr exhausted;
    const auto work = [&] {
        for (std::size_t i = next++; i < results.size(); i = next++) {
            try {
                results[i] = Analyse(cells, i, level, padding);
            } catch (const std::bad_alloc&) {
                const std::lock_guard lock(outOfMemory);
                exhausted = std::current_exception();
                next = results.size();
                return;
            } catch (const std::exception&) {
                RatingCell failed;
                failed.cell = i;
                failed.failed = true;
                results[i] = std::move(failed);
            }
            // Counts failed cells as well as fitted ones, so progress can reach the total. Several
            // workers increment it, so the counter pointed to must allow that.
            if (request.cellsDone) ++*request.cellsDone;
        }
    };
    std::vector<std::thread> threads;
    // No more threads than cells, and at least one: 8 jobs for 3 cells use 3, and 0 jobs still use
    // 1.
    const unsigned count = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(results.size())));
    for (unsigned t = 1; t < count; ++t) threads.emplace_back(work);
    // The calling thread is a worker too, which is why the loop above starts at 1 and a single job
    // starts no thread.
    work();
    for (std::thread& thread : threads) thread.join();
    // Rethrown after the joins, when no worker can still be using the locals of this function.
    if (exhausted) std::rethrow_exception(exhausted);
    return results;
}

// The fits table's parameters other than the criteria, in its column order.
constexpr ratings::Shape kShapes[] = {ratings::Shape::DPrime, ratings::Shape::Mu, ratings::Shape::Sigma,
                                      ratings::Shape::Recollection};

// The criteria lie between neighbouring levels, so six levels have five. The empty case is tested
// first because subtracting 1 from an unsigned 0 would wrap round to a huge number.
std::size_t MostCriteria(const RocRun& run)
{
    return run.study.cells.ratingLevels.empty() ? 0 : run.study.cells.ratingLevels.size() - 1;
}

// Writes the three leading columns shared by the tables below. It must be called before other
// fields, and the headings must begin with the same three.
void CellFields(const RocRun& run, const RatingCell& r, Fields& line)
{
    const Cell& cell = run.study.cells.cells[r.cell];
    line.Text(cell.participant).Text(cell.condition).Text(cell.group);
}

// A fit's shape parameter where the fit has estimates.
std::optional<long double> ShapeOf(const RatingCell& r, RatingModel model, ratings::Shape shape)
{
    if (r.fits.empty()) return std::nullopt;
    const ratings::RatingFit& fit = r.fits[static_cast<std::size_t>(model)];
    const std::vector<ratings::Shape> shapes = ratings::ShapesOf(model);
    // Finds the parameter by its kind rather than by a fixed position, because models hold
    // different sets. A model without that parameter gives an empty value, as does a fit without
    // estimates.
    const auto at = std::find(shapes.begin(), shapes.end(), shape);
    if (!fit.Estimated() || at == shapes.end()) return std::nullopt;
    return fit.shapes[static_cast<std::size_t>(at - shapes.begin())];
}

// One number per cell for the group analysis. Whatever could not be estimated comes back empty
// rather than as zero, which would pass for a real measurement.
std::optional<long double> ValueOf(const RatingCell& r, RatingIndex index)
{
    // The summary behind da, az and slope is taken from the unequal variance fit, at position 1.
    const auto summary = r.fits.empty() ? std::nullopt : ratings::SummaryOf(r.fits[1]);
    const bool meta = r.bothKinds && r.meta.state == ratings::MetaState::Fitted;
    switch (index) {
    case RatingIndex::Auc: return r.auc ? std::optional(r.auc->auc) : std::nullopt;
    case RatingIndex::ZrocSlope: return r.zroc ? std::optional(r.zroc->slope) : std::nullopt;
    case RatingIndex::DPrime: return ShapeOf(r, RatingModel::EqualVariance, ratings::Shape::DPrime);
    case RatingIndex::Mu: return ShapeOf(r, RatingModel::UnequalVariance, ratings::Shape::Mu);
    case RatingIndex::Sigma: return ShapeOf(r, RatingModel::UnequalVariance, ratings::Shape::Sigma);
    case RatingIndex::Da: return summary ? std::optional(summary->da) : std::nullopt;
    case RatingIndex::Az: return summary ? std::optional(summary->az) : std::nullopt;
    case RatingIndex::Slope: return summary ? std::optional(summary->slope) : std::nullopt;
    case RatingIndex::Ro: return ShapeOf(r, RatingModel::DualProcess, ratings::Shape::Recollection);
    case RatingIndex::Familiarity: return ShapeOf(r, RatingModel::DualProcess, ratings::Shape::DPrime);
    case RatingIndex::MetaDPrime: return meta ? std::optional(r.meta.metaDPrime) : std::nullopt;
    case RatingIndex::MRatio: return meta ? std::optional(r.meta.mRatio) : std::nullopt;
    case RatingIndex::MDiff: return meta ? std::optional(r.meta.mDiff) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// These codes name the group results and are what RatingIndexNamed compares against, so they must
// stay distinct; changing one changes what callers have to ask for.
std::string_view RatingIndexCode(RatingIndex index)
{
    switch (index) {
    case RatingIndex::Auc: return "auc";
    case RatingIndex::ZrocSlope: return "zroc_slope";
    case RatingIndex::DPrime: return "dprime";
    case RatingIndex::Mu: return "mu";
    case RatingIndex::Sigma: return "sigma";
    case RatingIndex::Da: return "da";
    case RatingIndex::Az: return "az";
    case RatingIndex::Slope: return "slope";
    case RatingIndex::Ro: return "ro";
    case RatingIndex::Familiarity: return "familiarity";
    case RatingIndex::MetaDPrime: return "meta_dprime";
    case RatingIndex::MRatio: return "mratio";
    case RatingIndex::MDiff: return "mdiff";
    }
    return {};
}

// The words in brackets tell apart indices that would otherwise read alike, such as the d' of the
// equal variance model and that of familiarity.
std::string_view RatingIndexLabel(RatingIndex index)
{
    switch (index) {
    case RatingIndex::Auc: return "AUC (trapezoids)";
    case RatingIndex::ZrocSlope: return "zROC slope (least squares)";
    case RatingIndex::DPrime: return "d' (equal variance)";
    case RatingIndex::Mu: return "mu (unequal variance)";
    case RatingIndex::Sigma: return "sigma (unequal variance)";
    case RatingIndex::Da: return "d_a (unequal variance)";
    case RatingIndex::Az: return "A_z (unequal variance)";
    case RatingIndex::Slope: return "1/sigma (unequal variance)";
    case RatingIndex::Ro: return "R_o (dual process)";
    case RatingIndex::Familiarity: return "d' of familiarity (dual process)";
    case RatingIndex::MetaDPrime: return "meta-d'";
    case RatingIndex::MRatio: return "M-ratio";
    case RatingIndex::MDiff: return "M-diff";
    }
    return {};
}

// Searches kRatingIndices through RatingIndexCode, so there is no second list of names to keep in
// step. The match is exact: "auc" is found, "AUC" is not. An index left out of kRatingIndices
// cannot be found by name.
std::optional<RatingIndex> RatingIndexNamed(std::string_view code)
{
    for (RatingIndex index : kRatingIndices) {
        if (RatingIndexCode(index) == code) return index;
    }
    return std::nullopt;
}

std::string_view RatingModelCode(RatingModel model)
{
    switch (model) {
    case RatingModel::EqualVariance: return "evsd";
    case RatingModel::UnequalVariance: return "uvsd";
    case RatingModel::DualProcess: return "dpsd";
    }
    return {};
}

std::string_view RatingModelName(RatingModel model)
{
    switch (model) {
    case RatingModel::EqualVariance: return "equal variance";
    case RatingModel::UnequalVariance: return "unequal variance";
    case RatingModel::DualProcess: return "dual process";
    }
    return {};
}

// Used for column names as well, so each code also yields a standard error column: "sigma" and
// "se_sigma".
std::string_view ShapeCode(ratings::Shape shape)
{
    switch (shape) {
    case ratings::Shape::DPrime: return "dprime";
    case ratings::Shape::Mu: return "mu";
    case ratings::Shape::Sigma: return "sigma";
    case ratings::Shape::Recollection: return "ro";
    }
    return {};
}

// Codes for the state column of the fits table. "fitted" and "unbounded" also occur in
// MetaStateCode, so a code has to be read together with its table.
std::string_view FitStateCode(ratings::FitState state)
{
    switch (state) {
    case ratings::FitState::Fitted: return "fitted";
    case ratings::FitState::RecollectionAtZero: return "ro_at_zero";
    case ratings::FitState::RecollectionAlone: return "top_by_recollection";
    case ratings::FitState::Unbounded: return "unbounded";
    case ratings::FitState::NotIdentified: return "not_identified";
    case ratings::FitState::OneLevel: return "one_level";
    }
    return {};
}

std::string_view MetaStateCode(ratings::MetaState state)
{
    switch (state) {
    case ratings::MetaState::Fitted: return "fitted";
    case ratings::MetaState::OddLevels: return "odd_levels";
    case ratings::MetaState::RateAtBound: return "rate_at_bound";
    case ratings::MetaState::NoSensitivity: return "no_sensitivity";
    case ratings::MetaState::NoConfidence: return "no_confidence";
    case ratings::MetaState::Unbounded: return "unbounded";
    }
    return {};
}

RocRun RunRoc(Cells cells, const RocRequest& request)
{
    RocRun run;
    // The cells are moved away here; everything after this line must read them from run.study.
    run.study = LayOutStudyCells(std::move(cells));
    run.level = request.level;
    run.tableDigits = request.tableDigits;
    run.metaPadding = request.metaPadding;
    // Without rating levels there is nothing to fit. The problem tells an empty study from one
    // whose trials carry no ratings, and results and group results stay empty.
    if (run.study.cells.ratingLevels.empty()) {
        run.problem = run.study.cells.cells.empty() ? RocProblem::NoTrials : RocProblem::NoRatings;
    } else {
        run.results = AnalyseAll(run.study.cells, request);
        for (const RatingCell& r : run.results) {
            // Refusal and failure outrank the trial counts, so a refused cell is tallied as
            // refused even if it has both kinds of trial.
            const bool refused = r.failed || run.study.cells.cells[r.cell].refused;
            ++run.cellTally[refused ? RowResult::Refused : r.bothKinds ? RowResult::Complete : RowResult::Incomplete];
        }
        for (RatingIndex index : request.indices) {
            std::vector<std::optional<long double>> values;
            // Empty values are kept, so position i in the list still belongs to cell i. Dropping
            // them would shift later values onto other cells.
            for (const RatingCell& r : run.results) values.push_back(ValueOf(r, index));
            run.groupResults.push_back(AnalyzeCellValues(run.study, values, std::string(RatingIndexCode(index)),
                                                         std::string(RatingIndexLabel(index)), request.level));
        }
    }
    // Comes last because the report reads the problem, the results and the group results filled in
    // above.
    run.report = RocReportLines(run, request.reportDigits, request.words);
    return run;
}

ratings::RatingCounts RocRun::CountsOf(const RatingCell& r) const
{
    const Cell& cell = study.cells.cells[r.cell];
    return {cell.ratingNoise, cell.ratingSignal};
}

// Recomputed from the counts at each call. The bothKinds test matches the one in Analyse, so a
// cell without an analysis has no points either.
std::vector<ratings::RocPoint> RocRun::PointsOf(const RatingCell& r) const
{
    return r.bothKinds ? ratings::RocPoints(CountsOf(r)) : std::vector<ratings::RocPoint>();
}

table::OutputTable RocRun::PointsTable() const
{
    // Each row's cell, criterion and point, made once for the table.
    struct Row {
        std::size_t cell, criterion;
        ratings::RocPoint point;
    };
    // Cells give differing numbers of points, so a row number cannot be turned into a cell by
    // division; the list is laid out beforehand. The row function shares ownership of it, which
    // keeps it alive after this method returns.
    auto rows = std::make_shared<std::vector<Row>>();
    for (std::size_t i = 0; i < results.size(); ++i) {
        const std::vector<ratings::RocPoint> points = PointsOf(results[i]);
        for (std::size_t j = 0; j < points.size(); ++j) rows->push_back({i, j, points[j]});
    }
    return {{"participant", "condition", "group", "criterion", "hit_rate", "fa_rate", "z_hit", "z_fa"},
            rows->size(),
            [this, rows](std::size_t i, table::FieldRow& out) {
                const auto& [cell, j, p] = (*rows)[i];
                Fields line(tableDigits, out);
                CellFields(*this, results[cell], line);
                // Criteria are numbered from 1 here, as in the c1, c2 columns of the fits table.
                line.Count(j + 1).Number(p.hitRate).Number(p.falseAlarmRate).Number(p.zHit).Number(p.zFalseAlarm);
            }};
}

table::OutputTable RocRun::RocTable() const
{
    return {{"participant", "condition", "group", "auc", "se_auc", "auc_lo", "auc_hi", "zroc_slope", "zroc_intercept",
             "zroc_points"},
            results.size(),
            [this](std::size_t i, table::FieldRow& out) {
                const RatingCell& r = results[i];
                Fields line(tableDigits, out);
                CellFields(*this, r, line);
                const auto& a = r.auc;
                line.Number(a ? std::optional(a->auc) : std::nullopt)
                    .Number(a ? a->se : std::nullopt)
                    .Number(a ? a->lo : std::nullopt)
                    .Number(a ? a->hi : std::nullopt);
                line.Number(r.zroc ? std::optional(r.zroc->slope) : std::nullopt)
                    .Number(r.zroc ? std::optional(r.zroc->intercept) : std::nullopt);
                // A cell without a zROC line leaves the number of points blank rather than showing
                // 0.
                if (r.zroc) {
                    line.Count(r.zroc->points);
                } else {
                    line.Text("");
                }
            }};
}

table::OutputTable RocRun::FitsTable() const
{
    std::vector<std::string> columns = {"participant", "condition", "group", "model", "loglik",
                                        "g2",          "df",        "p",     "aic",   "bic"};
    for (ratings::Shape shape : kShapes) {
        columns.emplace_back(ShapeCode(shape));
        columns.push_back("se_" + std::string(ShapeCode(shape)));
    }
    const std::size_t criteria = MostCriteria(*this);
    // The columns follow the study's full scale: six levels give c1 to c5, each with its se_
    // column. The row function below loops over the same number, so rows and headings stay equally
    // wide.
    for (std::size_t j = 1; j <= criteria; ++j) {
        columns.push_back("c" + std::to_string(j));
        columns.push_back("se_c" + std::to_string(j));
    }
    for (const char* derived : {"da", "az", "slope", "state"}) columns.push_back(derived);
    constexpr std::size_t models = std::size(ratings::kRatingModels);
    std::size_t fitted = 0;
    for (const RatingCell& r : results) fitted += r.fits.empty() ? 0 : 1;
    // Cells without fits take no rows, so this list maps the n-th fitted cell back to its place in
    // results. If cells 0 and 2 have fits and there are three models, row 4 is entry 4 / 3 = 1,
    // hence cell 2, and model 4 % 3 = 1, unequal variance.
    auto rows = std::make_shared<std::vector<std::size_t>>();
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (!results[i].fits.empty()) rows->push_back(i);
    }
    return {std::move(columns), fitted * models, [this, rows, criteria](std::size_t i, table::FieldRow& out) {
                const RatingCell& r = results[(*rows)[i / models]];
                const ratings::RatingFit& fit = r.fits[i % models];
                Fields line(tableDigits, out);
                CellFields(*this, r, line);
                line.Text(RatingModelCode(fit.model));
                // A one-level fit with no parameters leaves df, aic and bic blank; a one-level fit
                // that does have parameters still shows them.
                const bool measured = fit.state != ratings::FitState::OneLevel || fit.parameters > 0;
                line.Number(fit.logLikelihood)
                    .Number(fit.g2)
                    .Number(measured ? std::optional(fit.df) : std::nullopt)
                    .Number(fit.p)
                    .Number(measured ? std::optional(fit.aic) : std::nullopt)
                    .Number(measured ? std::optional(fit.bic) : std::nullopt);
                const std::vector<ratings::Shape> shapes = ratings::ShapesOf(fit.model);
                for (ratings::Shape s : kShapes) {
                    // Each row carries the columns of every shape parameter, and those the model
                    // lacks are left blank to keep later columns in line. The position k is used
                    // as an index only after has is known to be true.
                    const auto at = std::find(shapes.begin(), shapes.end(), s);
                    const std::size_t k = static_cast<std::size_t>(at - shapes.begin());
                    const bool has = at != shapes.end() && k < fit.shapes.size();
                    line.Number(has ? std::optional(fit.shapes[k]) : std::nullopt)
                        .Number(has ? fit.shapeSe[k] : std::nullopt);
                }
                // A fit may hold fewer criteria than the scale allows; the remaining pairs are
                // written blank.
                for (std::size_t j = 0; j < criteria; ++j) {
                    const bool has = j < fit.criteria.size();
                    line.Number(has ? std::optional(fit.criteria[j]) : std::nullopt)
                        .Number(has ? fit.criterionSe[j] : std::nullopt);
                }
                const auto summary = ratings::SummaryOf(fit);
                line.Number(summary ? std::optional(summary->da) : std::nullopt)
                    .Number(summary ? std::optional(summary->az) : std::nullopt)
                    .Number(summary ? std::optional(summary->slope) : std::nullopt);
                line.Text(FitStateCode(fit.state));
            }};
}

// The runs:: prefix is needed: inside the class the bare name would find this member, not the free
// function. The same goes for TestsTable.
table::OutputTable RocRun::SummaryTable() const { return runs::SummaryTable(groupResults, tableDigits); }

table::OutputTable RocRun::TestsTable() const { return runs::TestsTable(groupResults, tableDigits); }

table::OutputTable RocRun::MetaTable() const
{
    return {{"participant", "condition", "group", "dprime", "c", "meta_dprime", "se_meta_dprime", "mratio", "mdiff",
             "loglik", "state"},
            results.size(),
            [this](std::size_t i, table::FieldRow& out) {
                const RatingCell& r = results[i];
                Fields line(tableDigits, out);
                CellFields(*this, r, line);
                if (!r.bothKinds) {
                    // Eight blanks, because the table has eleven columns and CellFields has filled
                    // three. Adding a column means changing this number too.
                    for (int k = 0; k < 8; ++k) line.Text("");
                    return;
                }
                const ratings::MetaD& m = r.meta;
                // The ordinary d' and c are shown in more states than the meta-d' figures. A
                // NoConfidence cell, for example, shows both and leaves the rest blank up to its
                // state code.
                const bool typeOne = m.state != ratings::MetaState::OddLevels &&
                                     m.state != ratings::MetaState::RateAtBound;
                const bool fitted = m.state == ratings::MetaState::Fitted;
                const auto when = [](bool b, long double x) { return b ? std::optional(x) : std::nullopt; };
                line.Number(when(typeOne, m.dprime))
                    .Number(when(typeOne, m.c))
                    .Number(when(fitted, m.metaDPrime))
                    .Number(fitted ? m.metaDPrimeSe : std::nullopt)
                    .Number(when(fitted, m.mRatio))
                    .Number(when(fitted, m.mDiff))
                    .Number(when(fitted, m.logLikelihood))
                    .Text(MetaStateCode(m.state));
            }};
}

}  // namespace sdt::runs
