#include "analysis/ratings/models.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <boost/math/distributions/chi_squared.hpp>

#include "analysis/ratings/jet.h"
#include "analysis/ratings/maximise.h"
#include "numerics/accurate/normal.h"

namespace sdt::ratings {

namespace {

// Locations this far out in noise SDs are certainty in any data.
constexpr long double kLocationBound = 30;

RatingCounts Collapsed(const RatingCounts& counts, const std::vector<std::size_t>& used)
{
    RatingCounts c;
    for (std::size_t k : used) {
        c.noise.push_back(counts.noise[k]);
        c.signal.push_back(counts.signal[k]);
    }
    return c;
}

// Every signal trial above every noise trial, or below: the likelihood's
// supremum is the saturated model's, at infinite parameters.
bool Separated(const RatingCounts& c)
{
    const std::size_t k = c.Levels();
    for (std::size_t split = 1; split < k; ++split) {
        const auto none = [&](const std::vector<long double>& v, std::size_t from, std::size_t to) {
            return std::all_of(v.begin() + static_cast<std::ptrdiff_t>(from),
                               v.begin() + static_cast<std::ptrdiff_t>(to), [](long double n) { return n == 0; });
        };
        if (none(c.signal, 0, split) && none(c.noise, split, k)) return true;
        if (none(c.noise, 0, split) && none(c.signal, split, k)) return true;
    }
    return false;
}

struct Layout {
    RatingModel model;
    int shapes, thresholds;
    int Size() const { return shapes + thresholds; }
    int Threshold(int j) const { return shapes + j; }  // ascending, j = 0 .. thresholds - 1
};

// A class's K' level probabilities as jets: between consecutive thresholds
// in the class's own z, the dual process's top level taking the recollected.
std::vector<Local> Bins(const Layout& layout, const Vector& x, bool signal)
{
    std::vector<std::optional<Local>> z(static_cast<std::size_t>(layout.thresholds));
    for (int j = 0; j < layout.thresholds; ++j) {
        Local t = Variable(x[layout.Threshold(j)], layout.Threshold(j));
        if (!signal) {
            z[static_cast<std::size_t>(j)] = std::move(t);
        } else if (layout.model == RatingModel::UnequalVariance) {
            z[static_cast<std::size_t>(j)] = (t - Variable(x[0], 0)) * Reciprocal(Variable(x[1], 1));
        } else {
            const int d = layout.model == RatingModel::DualProcess ? 1 : 0;
            z[static_cast<std::size_t>(j)] = t - Variable(x[d], d);
        }
    }
    std::vector<Local> bins;
    for (int k = 0; k <= layout.thresholds; ++k) {
        const std::optional<Local> lo = k > 0 ? z[static_cast<std::size_t>(k - 1)] : std::nullopt;
        const std::optional<Local> hi = k < layout.thresholds ? z[static_cast<std::size_t>(k)] : std::nullopt;
        bins.push_back(Between(lo, hi));
    }
    if (signal && layout.model == RatingModel::DualProcess) {
        const Local ro = Variable(x[0], 0);
        const Local familiar = Constant(1) - ro;
        for (Local& b : bins) b = familiar * b;
        bins.back() = bins.back() + ro;
    }
    return bins;
}

Jet LogLikelihood(const Layout& layout, const Vector& x, const RatingCounts& c)
{
    Jet sum = DenseConstant(MultinomialConstant(c.noise) + MultinomialConstant(c.signal), layout.Size());
    for (const bool signal : {false, true}) {
        const std::vector<long double>& counts = signal ? c.signal : c.noise;
        const std::vector<Local> bins = Bins(layout, x, signal);
        for (std::size_t k = 0; k < counts.size(); ++k) {
            if (counts[k] > 0) AddScaled(sum, counts[k], Log(bins[k]));
        }
    }
    return sum;
}

bool Feasible(const Layout& layout, const Vector& x)
{
    for (int j = 1; j < layout.thresholds; ++j) {
        if (!(x[layout.Threshold(j)] > x[layout.Threshold(j - 1)])) return false;
    }
    if (layout.model == RatingModel::UnequalVariance && !(x[1] > 0)) return false;
    if (layout.model == RatingModel::DualProcess && !(x[0] >= 0 && x[0] < 1)) return false;
    return x.allFinite();
}

bool Unbounded(const Layout& layout, const Vector& x)
{
    for (int i = 0; i < layout.Size(); ++i) {
        const bool location = !(layout.model == RatingModel::UnequalVariance && i == 1) &&
                              !(layout.model == RatingModel::DualProcess && i == 0);
        if (location && std::fabs(x[i]) > kLocationBound) return true;
    }
    if (layout.model == RatingModel::UnequalVariance && (x[1] > 1e4L || x[1] < 1e-4L)) return true;
    if (layout.model == RatingModel::DualProcess && x[0] > 1 - 1e-10L) return true;
    return false;
}

// A level a class never used whose probability the fit has all but
// emptied: the maximum is where it is empty, at infinite parameters, and
// the steps stopped only because the tail's slope fell below the rounding.
bool RunningOff(const Layout& layout, const Vector& x, const RatingCounts& c)
{
    for (const bool signal : {false, true}) {
        const std::vector<long double>& counts = signal ? c.signal : c.noise;
        const std::vector<Local> bins = Bins(layout, x, signal);
        for (std::size_t k = 0; k < counts.size(); ++k) {
            if (counts[k] == 0 && bins[k].v < 1e-10L) return true;
        }
    }
    return false;
}

long double Smoothed(long double count, long double total) { return (count + 0.5L) / (total + 1); }

// Starts from the rates themselves (half a trial added to keep them off 0
// and 1): the criteria from the noise trials, the signal's location and
// scale from the zROC, then a few others about them.
std::vector<Vector> Starts(const Layout& layout, const RatingCounts& c)
{
    const long double noise = Total(c.noise), signal = Total(c.signal);
    std::vector<long double> t, h;
    long double cn = 0, cs = 0;
    for (int j = 0; j < layout.thresholds; ++j) {
        cn += c.noise[static_cast<std::size_t>(j)];
        cs += c.signal[static_cast<std::size_t>(j)];
        t.push_back(accurate::NormalQuantile(accurate::ProbabilityFromRate(Smoothed(cn, noise))));
        h.push_back(accurate::NormalQuantile(accurate::ProbabilityFromRate(Smoothed(cs, signal))));
    }
    for (std::size_t j = 1; j < t.size(); ++j) t[j] = std::max(t[j], t[j - 1] + 1e-3L);
    long double dprime = 0;
    for (std::size_t j = 0; j < t.size(); ++j) dprime += (t[j] - h[j]) / static_cast<long double>(t.size());
    long double mu = dprime, sigma = 1;
    if (t.size() >= 2) {
        long double mh = 0, mt = 0;
        for (std::size_t j = 0; j < t.size(); ++j) {
            mh += h[j] / static_cast<long double>(t.size());
            mt += t[j] / static_cast<long double>(t.size());
        }
        long double shh = 0, sht = 0;
        for (std::size_t j = 0; j < t.size(); ++j) {
            shh += (h[j] - mh) * (h[j] - mh);
            sht += (h[j] - mh) * (t[j] - mt);
        }
        if (shh > 0 && sht / shh > 0.1L && sht / shh < 10) {
            sigma = sht / shh;
            mu = mt - sigma * mh;
        }
    }
    std::vector<std::vector<long double>> shapes;
    switch (layout.model) {
    // Concave in its parameters (Pratt 1981): one start finds the maximum.
    case RatingModel::EqualVariance: shapes = {{dprime}}; break;
    case RatingModel::UnequalVariance:
        shapes = {{mu, sigma}, {dprime, 1}, {mu, 1.5L * sigma}, {mu / 2, sigma / 1.5L}};
        break;
    case RatingModel::DualProcess: shapes = {{0.2L, dprime}, {0.05L, dprime}, {0.5L, dprime / 2}}; break;
    }
    std::vector<Vector> starts;
    for (const auto& s : shapes) {
        Vector x(layout.Size());
        for (std::size_t i = 0; i < s.size(); ++i) x[static_cast<int>(i)] = s[i];
        for (int j = 0; j < layout.thresholds; ++j) x[layout.Threshold(j)] = t[static_cast<std::size_t>(j)];
        starts.push_back(std::move(x));
    }
    return starts;
}

// The collapsed fit's thresholds set on the cell's full scale, and named
// from the strictest down.
void SetCriteria(RatingFit& fit, const Layout& layout, const Vector& x,
                 const std::vector<std::optional<long double>>& se, const std::vector<std::size_t>& used,
                 std::size_t levels)
{
    fit.criteria.assign(levels - 1, 0);
    fit.criterionSe.assign(levels - 1, std::nullopt);
    std::size_t below = 0;  // used levels at or below level k
    for (std::size_t k = 0; k + 1 < levels; ++k) {
        while (below < used.size() && used[below] <= k) ++below;
        const std::size_t c = levels - 2 - k;  // c1 is the threshold under the top level
        if (below == 0) {
            fit.criteria[c] = -std::numeric_limits<long double>::infinity();
        } else if (below == used.size()) {
            fit.criteria[c] = std::numeric_limits<long double>::infinity();
        } else {
            const int j = static_cast<int>(below) - 1;
            fit.criteria[c] = x[layout.Threshold(j)];
            fit.criterionSe[c] = se[static_cast<std::size_t>(layout.Threshold(j))];
        }
    }
}

std::vector<std::optional<long double>> StandardErrors(const Matrix& hessian, bool& notPositiveDefinite)
{
    std::vector<std::optional<long double>> se(static_cast<std::size_t>(hessian.rows()));
    const Eigen::LLT<Matrix> factor(-hessian);
    if (factor.info() != Eigen::Success) {
        notPositiveDefinite = true;
        return se;
    }
    const Matrix covariance = factor.solve(Matrix::Identity(hessian.rows(), hessian.cols()));
    for (int i = 0; i < hessian.rows(); ++i) {
        if (covariance(i, i) > 0) se[static_cast<std::size_t>(i)] = std::sqrt(covariance(i, i));
    }
    return se;
}

void SetGoodness(RatingFit& fit, const RatingCounts& full, std::size_t usedLevels)
{
    const long double n = Total(full.noise) + Total(full.signal);
    fit.g2 = std::max(0.0L, 2 * (SaturatedLogLikelihood(full) - fit.logLikelihood));
    fit.df = 2 * (static_cast<long double>(usedLevels) - 1) - static_cast<long double>(fit.parameters);
    if (fit.df > 0)
        fit.p = boost::math::cdf(
            boost::math::complement(boost::math::chi_squared_distribution<long double>(fit.df), fit.g2));
    const long double k = static_cast<long double>(fit.parameters);
    fit.aic = -2 * fit.logLikelihood + 2 * k;
    fit.bic = -2 * fit.logLikelihood + k * std::log(n);
}

}  // namespace

std::vector<Shape> ShapesOf(RatingModel model)
{
    switch (model) {
    case RatingModel::EqualVariance: return {Shape::DPrime};
    case RatingModel::UnequalVariance: return {Shape::Mu, Shape::Sigma};
    case RatingModel::DualProcess: return {Shape::Recollection, Shape::DPrime};
    }
    return {};
}

long double SaturatedLogLikelihood(const RatingCounts& counts)
{
    long double sum = MultinomialConstant(counts.noise) + MultinomialConstant(counts.signal);
    for (const auto* v : {&counts.noise, &counts.signal}) {
        const long double n = Total(*v);
        for (long double k : *v) {
            if (k > 0) sum += k * std::log(k / n);
        }
    }
    return sum;
}

namespace {

RatingFit FitWithinTheScale(RatingModel model, const RatingCounts& counts)
{
    RatingFit fit;
    fit.model = model;
    const std::vector<std::size_t> used = UsedLevels(counts);
    const RatingCounts c = Collapsed(counts, used);
    const Layout layout{model, static_cast<int>(ShapesOf(model).size()), static_cast<int>(used.size()) - 1};
    fit.parameters = static_cast<std::size_t>(std::max(layout.Size(), 0));
    if (used.size() < 2) {
        fit.state = FitState::OneLevel;
        fit.parameters = 0;
        fit.logLikelihood = SaturatedLogLikelihood(counts);
        SetGoodness(fit, counts, used.size());
        fit.df = 0;
        return fit;
    }
    if (static_cast<long double>(fit.parameters) > 2 * (static_cast<long double>(used.size()) - 1)) {
        // The rates are matched exactly along a whole set of parameters.
        fit.state = FitState::NotIdentified;
        fit.logLikelihood = SaturatedLogLikelihood(counts);
        SetGoodness(fit, counts, used.size());
        return fit;
    }
    if (Separated(c)) {
        fit.state = FitState::Unbounded;
        fit.logLikelihood = SaturatedLogLikelihood(counts);
        SetGoodness(fit, counts, used.size());
        return fit;
    }
    Problem problem{[&](const Vector& x) { return LogLikelihood(layout, x, c); },
                    [&](const Vector& x) { return Feasible(layout, x); },
                    [&](const Vector& x) { return Unbounded(layout, x); }};
    Maximum best;
    if (model == RatingModel::DualProcess) {
        // R_o = 0 is the equal-variance model: where the likelihood falls
        // as R_o leaves 0 from there, that is the dual process's maximum.
        const Layout evsd{RatingModel::EqualVariance, 1, layout.thresholds};
        Maximum at = Maximise(Problem{[&](const Vector& x) { return LogLikelihood(evsd, x, c); },
                                      [&](const Vector& x) { return Feasible(evsd, x); },
                                      [&](const Vector& x) { return Unbounded(evsd, x); }},
                              Starts(evsd, c));
        if (at.unbounded || RunningOff(evsd, at.x, c)) {
            fit.state = FitState::Unbounded;
            fit.logLikelihood = at.at.v;
            SetGoodness(fit, counts, used.size());
            return fit;
        }
        Vector x(layout.Size());
        x[0] = 0;
        x.tail(layout.Size() - 1) = at.x;
        Jet there = LogLikelihood(layout, x, c);
        std::vector<Vector> starts = Starts(layout, c);
        for (Vector& s : starts) s.tail(layout.Size() - 1) = at.x;
        // Recollection gives the surest level of the whole scale; where no
        // trial used it, R_o can only be 0.
        const bool topUsed = used.back() + 1 == counts.Levels();
        if (topUsed && there.g[0] > 0) best = Maximise(problem, starts);
        if (best.x.size() == 0 || best.at.v <= there.v) {
            fit.state = FitState::RecollectionAtZero;  // R_o still counts in the parameters and the df
            best.x = x;
            best.at = std::move(there);
            best.converged = at.converged;
        }
    } else {
        best = Maximise(problem, Starts(layout, c));
    }
    fit.logLikelihood = best.at.v;
    fit.startsDisagree = best.startsDisagree;
    SetGoodness(fit, counts, used.size());
    if (best.unbounded || RunningOff(layout, best.x, c)) {
        fit.state = FitState::Unbounded;
        return fit;
    }
    std::vector<std::optional<long double>> se;
    if (fit.state == FitState::RecollectionAtZero) {
        // Conditional on R_o at its bound: the other parameters' information alone.
        const Matrix rest = best.at.h.bottomRightCorner(layout.Size() - 1, layout.Size() - 1);
        se = StandardErrors(rest, fit.notPositiveDefinite);
        se.insert(se.begin(), std::nullopt);
    } else {
        se = StandardErrors(best.at.h, fit.notPositiveDefinite);
    }
    for (int i = 0; i < layout.shapes; ++i) {
        fit.shapes.push_back(best.x[i]);
        fit.shapeSe.push_back(se[static_cast<std::size_t>(i)]);
    }
    SetCriteria(fit, layout, best.x, se, used, counts.Levels());
    return fit;
}

// Where signal trials, but no noise trials, used the surest level, the
// dual process may explain that level by recollection alone: c1 infinite,
// R_o the signal trials' share of the level, and the other levels the
// equal-variance model's.
std::optional<RatingFit> RecollectionAloneFit(const RatingCounts& counts)
{
    const std::size_t top = counts.Levels() - 1;
    if (counts.Levels() < 3 || counts.noise[top] != 0 || counts.signal[top] == 0) return std::nullopt;
    RatingCounts rest = counts;
    rest.noise.pop_back();
    rest.signal.pop_back();
    const RatingFit familiar = FitWithinTheScale(RatingModel::EqualVariance, rest);
    if (familiar.state != FitState::Fitted) return std::nullopt;
    const long double n = Total(counts.signal), recollected = counts.signal[top], other = n - recollected;
    RatingFit fit;
    fit.model = RatingModel::DualProcess;
    fit.state = FitState::RecollectionAlone;
    const long double ro = recollected / n;
    fit.logLikelihood = familiar.logLikelihood + std::lgamma(n + 1) - std::lgamma(recollected + 1) -
                        std::lgamma(other + 1) + recollected * std::log(ro);
    if (other > 0) fit.logLikelihood += other * std::log(1 - ro);
    fit.parameters = familiar.parameters + 2;
    fit.shapes = {ro, familiar.shapes[0]};
    fit.shapeSe = {std::sqrt(ro * (1 - ro) / n), familiar.shapeSe[0]};
    fit.criteria = familiar.criteria;
    fit.criteria.insert(fit.criteria.begin(), std::numeric_limits<long double>::infinity());
    fit.criterionSe = familiar.criterionSe;
    fit.criterionSe.insert(fit.criterionSe.begin(), std::nullopt);
    fit.notPositiveDefinite = familiar.notPositiveDefinite;
    SetGoodness(fit, counts, UsedLevels(counts).size());
    return fit;
}

}  // namespace

RatingFit FitRatingModel(RatingModel model, const RatingCounts& counts)
{
    RatingFit fit = FitWithinTheScale(model, counts);
    if (model != RatingModel::DualProcess) return fit;
    std::optional<RatingFit> alone = RecollectionAloneFit(counts);
    if (alone && (!fit.Estimated() || alone->logLikelihood > fit.logLikelihood)) return std::move(*alone);
    return fit;
}

std::optional<UnequalVarianceSummary> SummaryOf(const RatingFit& fit)
{
    if (fit.model != RatingModel::UnequalVariance || !fit.Estimated()) return std::nullopt;
    const long double mu = fit.shapes[0], sigma = fit.shapes[1];
    const long double da = mu * std::sqrt(2 / (1 + sigma * sigma));
    return UnequalVarianceSummary{da, accurate::UpperTail(-da / std::numbers::sqrt2_v<long double>), 1 / sigma};
}

}  // namespace sdt::ratings
