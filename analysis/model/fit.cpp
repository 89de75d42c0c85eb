#include "analysis/model/fit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <span>

#include <Eigen/Dense>
#include <nlopt.hpp>

#include "analysis/model/probit.h"

namespace sdt::model {

namespace {

using Vector = std::vector<long double>;
using Matrix = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;
using Column = Eigen::Matrix<long double, Eigen::Dynamic, 1>;
using Clock = std::chrono::steady_clock;

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

// The fixed effects of the model without random effects, by Fisher
// scoring: where the optimiser starts.
Vector FixedStart(const ModelData& data, const Design& design, const Limit& limit)
{
    const std::size_t p = ColumnCount(design.criterion, data) + ColumnCount(design.sensitivity, data);
    Vector beta(p, 0);
    std::vector<std::vector<RowEntry>> rows;
    for (const Unit& unit : data.units) rows.push_back(FixedEntries(design, data, unit));
    for (int iteration = 0; iteration < 50 && !limit.Passed(); ++iteration) {
        Matrix information = Matrix::Identity(p, p) * 1e-6L;
        Column score = Column::Zero(p);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ProbitTerms t = Probit(Predictor(rows[i], beta.data()), data.units[i].yes, data.units[i].trials);
            for (const RowEntry& j : rows[i]) {
                score(j.column) += t.score * j.value;
                for (const RowEntry& k : rows[i]) information(j.column, k.column) += t.weight * j.value * k.value;
            }
        }
        const Column step = information.ldlt().solve(score);
        long double size = 0;
        for (std::size_t j = 0; j < p; ++j) {
            beta[j] = std::clamp(beta[j] + step(j), -5.0L, 5.0L);
            size += std::fabs(step(j));
        }
        if (!(size > 1e-10L)) break;
    }
    return beta;
}

// The deviance, -2 log likelihood, at x = (theta, beta), within the fit's
// limits: once they are spent, or a stop is asked, every point is lost.
class Deviance {
public:
    Deviance(const Likelihood& likelihood, const FitOptions& options, const Limit& limit)
        : likelihood_(likelihood), q_(likelihood.ThetaCount()), options_(options), limit_(limit)
    {
    }

    long double operator()(std::span<const long double> x)
    {
        if (Spent()) return kInfinity;
        ++evaluations_;
        const std::optional<long double> ll = likelihood_.LogLikelihood(x.first(q_), x.subspan(q_));
        if (!ll) Spent();  // cut short by the limit, it is no lost point but the end
        return ll ? -2 * *ll : kInfinity;
    }
    bool Spent()
    {
        if (evaluations_ >= options_.maxEvaluations || limit_.Passed()) {
            spent_ = true;
        }
        return spent_;
    }
    bool WasSpent() const { return spent_; }
    bool TimeUp() const { return limit_.Passed(); }
    double SecondsLeft() const { return std::chrono::duration<double>(*limit_.deadline - Clock::now()).count(); }
    std::size_t Evaluations() const { return evaluations_; }
    std::size_t EvaluationsLeft() const
    {
        return options_.maxEvaluations > evaluations_ ? options_.maxEvaluations - evaluations_ : 0;
    }
    const Likelihood& likelihood() const { return likelihood_; }
    std::size_t ThetaCount() const { return q_; }

private:
    const Likelihood& likelihood_;
    std::size_t q_;
    const FitOptions& options_;
    const Limit& limit_;
    std::size_t evaluations_ = 0;
    bool spent_ = false;
};

struct Run {
    Vector x;
    long double deviance = kInfinity;
};

// The bounds BOBYQA keeps: theta's diagonal not negative, nothing past kFixedBound.
struct Bounds {
    std::vector<double> lower, upper;
};

Bounds BoundsOf(std::size_t q, std::size_t p, RandomEffects random)
{
    const std::size_t n = q + p;
    Bounds b{std::vector<double>(n, -static_cast<double>(kFixedBound)),
             std::vector<double>(n, static_cast<double>(kFixedBound))};
    const std::vector<bool> diagonal = ThetaOnDiagonal(random);
    for (std::size_t i = 0; i < q; ++i) {
        if (diagonal[i % diagonal.size()]) b.lower[i] = 0;
    }
    return b;
}

struct Bobyqa {
    Deviance* deviance;
};

double Objective(const std::vector<double>& x, std::vector<double>&, void* data)
{
    Deviance& deviance = *static_cast<Bobyqa*>(data)->deviance;
    const Vector at(x.begin(), x.end());
    const long double d = deviance(at);
    // Spent: at once, not after the optimiser's own bookkeeping of many more lost points.
    if (deviance.WasSpent()) throw nlopt::forced_stop();
    // A point where the likelihood is lost is no optimum: steer away from it.
    return std::isfinite(d) ? static_cast<double>(d) : std::numeric_limits<double>::max() / 4;
}

// BOBYQA from `start` until its steps are below `tolerance`.
Run Minimise(Deviance& deviance, const Vector& start, const Bounds& bounds, double tolerance, double firstStep)
{
    const std::size_t n = start.size();
    nlopt::opt opt(nlopt::LN_BOBYQA, static_cast<unsigned>(n));
    opt.set_lower_bounds(bounds.lower);
    opt.set_upper_bounds(bounds.upper);
    Bobyqa data{&deviance};
    opt.set_min_objective(Objective, &data);
    opt.set_xtol_abs(tolerance);
    // Steps that gain less than the deviance's rounding are no progress.
    opt.set_ftol_abs(1e-10);
    opt.set_maxtime(std::max(deviance.SecondsLeft(), 0.001));
    opt.set_maxeval(static_cast<int>(std::min<std::size_t>(deviance.EvaluationsLeft() + 1, 1u << 30)));
    std::vector<double> x(start.begin(), start.end());
    for (std::size_t i = 0; i < n; ++i) x[i] = std::clamp(x[i], bounds.lower[i], bounds.upper[i]);
    opt.set_initial_step(std::vector<double>(n, firstStep));
    double value = 0;
    try {
        opt.optimize(x, value);
    } catch (const nlopt::roundoff_limited&) {
        // As far as the arithmetic allows: x holds the best point found.
    } catch (const std::runtime_error&) {
        // Spent, or stopped: x holds the best point found.
    }
    Run run;
    run.x.assign(x.begin(), x.end());
    run.deviance = deviance(run.x);
    // Spent before it could be looked at again: BOBYQA's own value stands.
    if (!std::isfinite(run.deviance) && value < std::numeric_limits<double>::max() / 8) run.deviance = value;
    return run;
}

// The deviance's gradient and, where asked, Hessian at y by central
// differences of step h: the Hessian's off-diagonal from the two points
// along the diagonal of each pair of axes, with those along each axis,
// which is as exact (to order h^2) as the four corners and half the work.
// Each point's search for the modes starts where the points beside it put
// them: the centre's for a step along one axis, the sum of two steps' for
// a step along two.
struct Differences {
    Column gradient;
    Matrix hessian;  // empty where not asked for
    bool finite = true;
};

Differences CentralDifferences(Deviance& deviance, const Vector& y, long double centre, bool hessian,
                               long double h = 1e-4L)
{
    const Likelihood& likelihood = deviance.likelihood();
    const std::size_t n = y.size();
    Differences out{Column::Zero(n), hessian ? Matrix::Zero(n, n) : Matrix(), true};
    const Vector start = likelihood.SearchStart();
    std::vector<Vector> starts[2];  // after +h and -h along each axis
    Vector plus(n), minus(n);
    const auto at = [&](std::size_t i, long double di, std::size_t j, long double dj) {
        Vector x = y;
        x[i] += di;
        x[j] += dj;
        return deviance(x);
    };
    for (std::size_t i = 0; i < n && !deviance.WasSpent(); ++i) {
        likelihood.SetSearchStart(start);
        plus[i] = at(i, h, i, 0);
        starts[0].push_back(likelihood.SearchStart());
        likelihood.SetSearchStart(start);
        minus[i] = at(i, -h, i, 0);
        starts[1].push_back(likelihood.SearchStart());
        out.gradient(i) = (plus[i] - minus[i]) / (2 * h);
        if (hessian) out.hessian(i, i) = (plus[i] - 2 * centre + minus[i]) / (h * h);
    }
    if (hessian && !deviance.WasSpent()) {
        Vector guess(start.size());
        const auto diagonal = [&](std::size_t i, std::size_t j, int side) {
            const Vector& a = starts[side][i];
            const Vector& b = starts[side][j];
            for (std::size_t k = 0; k < guess.size() && k < a.size() && k < b.size(); ++k) {
                guess[k] = a[k] + b[k] - start[k];
            }
            likelihood.SetSearchStart(guess);
            const long double step = side == 0 ? h : -h;
            return at(i, step, j, step);
        };
        for (std::size_t i = 0; i < n && !deviance.WasSpent(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                out.hessian(i, j) = out.hessian(j, i) = (diagonal(i, j, 0) + diagonal(i, j, 1) - plus[i] - minus[i] -
                                                         plus[j] - minus[j] + 2 * centre) /
                                                        (2 * h * h);
            }
        }
    }
    likelihood.SetSearchStart(start);
    out.finite = !deviance.WasSpent() && out.gradient.allFinite() && (!hessian || out.hessian.allFinite());
    return out;
}

// A Hessian for Newton's steps only: forward differences, a third of the
// central ones' points, whose error of order h Newton's steps forgive.
Matrix ForwardHessian(Deviance& deviance, const Vector& y, long double centre, long double h = 1e-3L)
{
    const Likelihood& likelihood = deviance.likelihood();
    const std::size_t n = y.size();
    const Vector start = likelihood.SearchStart();
    std::vector<Vector> starts;
    Vector along(n);
    Matrix hessian = Matrix::Constant(n, n, kInfinity);
    for (std::size_t i = 0; i < n; ++i) {
        if (deviance.WasSpent()) return hessian;
        likelihood.SetSearchStart(start);
        Vector x = y;
        x[i] += h;
        along[i] = deviance(x);
        starts.push_back(likelihood.SearchStart());
    }
    Vector guess(start.size());
    for (std::size_t i = 0; i < n && !deviance.WasSpent(); ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            for (std::size_t k = 0; k < guess.size(); ++k) guess[k] = starts[i][k] + starts[j][k] - start[k];
            likelihood.SetSearchStart(guess);
            Vector x = y;
            x[i] += h;
            x[j] += h;
            hessian(i, j) = hessian(j, i) = (deviance(x) - along[i] - along[j] + centre) / (h * h);
        }
    }
    likelihood.SetSearchStart(start);
    return hessian;
}

struct Newtonian {
    Run run;
    bool converged = false;
    long double maxGradient = kInfinity;  // at the last point whose gradient was found
};

// Newton's steps on an approximation of the Hessian that each step's
// change of gradient corrects (BFGS), each step shortened while the
// deviance does not fall; the gradient by central differences at every
// point. Directions of little or no curvature (a variance at its
// boundary) are held back by flooring the Hessian's eigenvalues. Never
// leaves a point for a worse one.
Newtonian Newton(Deviance& deviance, Run from, Matrix hessian, int maxIterations = 10)
{
    const std::size_t n = from.x.size();
    Newtonian out{std::move(from)};
    if (!std::isfinite(out.run.deviance) || hessian.rows() != static_cast<Eigen::Index>(n) || !hessian.allFinite()) {
        return out;
    }
    Column lastGradient, lastStep;
    for (int iteration = 0; iteration < maxIterations; ++iteration) {
        const Differences d = CentralDifferences(deviance, out.run.x, out.run.deviance, false);
        if (!d.finite || deviance.WasSpent()) break;
        out.maxGradient = d.gradient.cwiseAbs().maxCoeff();
        if (lastStep.size() > 0) {
            const Column change = d.gradient - lastGradient;
            const long double curvature = change.dot(lastStep);
            const Column hs = hessian * lastStep;
            const long double shs = lastStep.dot(hs);
            if (curvature > 0 && shs > 0)
                hessian += change * change.transpose() / curvature - hs * hs.transpose() / shs;
        }
        const Eigen::SelfAdjointEigenSolver<Matrix> eigen(hessian);
        Column values = eigen.eigenvalues();
        const long double floor = 1e-8L * std::max(1.0L, values.cwiseAbs().maxCoeff());
        for (Eigen::Index i = 0; i < values.size(); ++i) values(i) = std::max(values(i), floor);
        const Column step = -(eigen.eigenvectors() *
                              (values.cwiseInverse().asDiagonal() * (eigen.eigenvectors().transpose() * d.gradient)));
        const long double length = step.cwiseAbs().maxCoeff();
        std::optional<long double> taken;  // the fraction of the step taken
        for (long double fraction = 1; fraction > 1e-3L && !taken; fraction /= 4) {
            Vector x = out.run.x;
            for (std::size_t i = 0; i < n; ++i) x[i] = std::clamp(x[i] + fraction * step(i), -kFixedBound, kFixedBound);
            const long double there = deviance(x);
            if (there < out.run.deviance) {
                lastStep = Column::Zero(n);
                for (std::size_t i = 0; i < n; ++i) lastStep(i) = x[i] - out.run.x[i];
                out.run = {std::move(x), there};
                taken = fraction;
            }
        }
        // No fall at all: the point is as good as the deviance's rounding
        // tells, where the step or the slope was already that small (a flat
        // direction's step, held back by nothing, may be long).
        if (!taken) {
            out.converged = length < 1e-5L || out.maxGradient < 1e-5L;
            break;
        }
        if (*taken * length < 1e-6L) {
            out.converged = true;
            break;
        }
        lastGradient = d.gradient;
    }
    return out;
}

// Theta with each factor's diagonal made positive: flipping the sign of a
// column of L leaves the covariance L L' as it was.
void Canonical(RandomEffects random, std::span<long double> theta)
{
    const std::size_t q = ThetaCount(random);
    for (std::size_t at = 0; at + q <= theta.size(); at += q) {
        switch (random) {
        case RandomEffects::Correlated:
            if (theta[at] < 0) {
                theta[at] = -theta[at];
                theta[at + 1] = -theta[at + 1];
            }
            theta[at + 2] = std::fabs(theta[at + 2]);
            break;
        case RandomEffects::Uncorrelated:
            theta[at] = std::fabs(theta[at]);
            theta[at + 1] = std::fabs(theta[at + 1]);
            break;
        case RandomEffects::Intercept: theta[at] = std::fabs(theta[at]); break;
        }
    }
}

bool Singular(const Covariance& c, RandomEffects random)
{
    return c.criterionSd < kSingularTolerance ||
           (random != RandomEffects::Intercept && c.sensitivitySd < kSingularTolerance) ||
           (c.correlation && std::fabs(*c.correlation) > 1 - kSingularTolerance);
}

std::vector<std::vector<long double>> Rows(const Matrix& m)
{
    std::vector<std::vector<long double>> rows(static_cast<std::size_t>(m.rows()), Vector(m.cols()));
    for (Eigen::Index i = 0; i < m.rows(); ++i) {
        for (Eigen::Index j = 0; j < m.cols(); ++j) rows[i][j] = m(i, j);
    }
    return rows;
}

// The fit at its optimum x: the estimates, the random effects' covariances
// and modes, what is wrong with it.
ModelFit Finish(const ModelData& data, const Design& design, const FitOptions& options, Deviance& deviance,
                const Run& best)
{
    ModelFit fit;
    const std::size_t q = deviance.ThetaCount();
    Vector x = best.x;
    fit.theta.assign(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(q));
    Canonical(options.random, fit.theta);
    fit.beta.assign(x.begin() + static_cast<std::ptrdiff_t>(q), x.end());
    fit.parameters = x.size();
    fit.participants = CovarianceOf(options.random, fit.theta);
    if (const std::size_t own = ThetaCount(options.random); q > own) {
        fit.items = CovarianceOf(options.random, std::span(fit.theta).subspan(own));
    }
    // One participant's (or item's) SD is no boundary: it has nothing to be estimated from.
    fit.concerns.singular = (data.participants > 1 && Singular(fit.participants, options.random)) ||
                            (fit.items && data.items > 1 && Singular(*fit.items, options.random));
    fit.concerns.separated = SeparatedAt(data, design, fit.beta);
    for (long double b : fit.beta) {
        if (std::fabs(b) > kFixedBound - 1e-3L) fit.concerns.separated = true;
    }
    for (long double t : fit.theta) {
        if (std::fabs(t) > kFixedBound - 1e-3L) fit.concerns.unboundedVariance = true;
    }
    // Once spent, another evaluation could take as long again: the optimiser's value stands, without the modes.
    if (deviance.TimeUp()) {
        fit.concerns.stopped = true;
        fit.evaluated = std::isfinite(best.deviance);
        fit.logLikelihood = fit.evaluated ? -best.deviance / 2 : 0;
        return fit;
    }
    const std::optional<long double> ll = deviance.likelihood().LogLikelihood(fit.theta, fit.beta, &fit.modes);
    fit.logLikelihood = ll ? *ll : -kInfinity;
    fit.evaluated = ll.has_value();
    return fit;
}

// The standard errors: the fixed effects' block of twice the inverse
// Hessian of the deviance, or where the variances' curvature is lost at a
// boundary, the fixed effects' own block as though the variances were known.
void Covariances(ModelFit& fit, const Matrix& hessian, std::size_t q)
{
    const std::size_t n = static_cast<std::size_t>(hessian.rows()), p = n - q;
    Eigen::LLT<Matrix> whole(hessian);
    Matrix covariance;
    if (whole.info() == Eigen::Success && hessian.allFinite()) {
        covariance = (2 * whole.solve(Matrix::Identity(n, n))).bottomRightCorner(p, p);
    } else {
        fit.concerns.notPositiveDefinite = true;
        const Matrix fixed = hessian.bottomRightCorner(p, p);
        Eigen::LLT<Matrix> own(fixed);
        if (own.info() == Eigen::Success && fixed.allFinite()) covariance = 2 * own.solve(Matrix::Identity(p, p));
    }
    if (covariance.size() > 0) fit.betaCovariance = Rows(covariance);
}

}  // namespace

Limit LimitOf(const FitOptions& options)
{
    if (options.deadline) return {options.stop, options.deadline};
    return {options.stop, Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(options.maxSeconds))};
}

ModelFit Fit(const ModelData& data, const Design& design, const FitOptions& options)
{
    const Limit limit = LimitOf(options);
    const std::unique_ptr<Likelihood> likelihood = MakeLikelihood(data, design, options.random, options.points, &limit);
    Deviance deviance(*likelihood, options, limit);
    const std::size_t q = likelihood->ThetaCount(), p = likelihood->FixedCount();
    const Bounds bounds = BoundsOf(q, p, options.random);
    const Vector beta = FixedStart(data, design, limit);

    std::vector<Vector> starts;
    for (const long double scale : {1.0L, 0.3L}) {
        Vector start;
        for (std::size_t i = 0; i < q; ++i) start.push_back(bounds.lower[i] == 0 ? scale : 0);
        start.insert(start.end(), beta.begin(), beta.end());
        starts.push_back(std::move(start));
    }
    // Each start to near its optimum (BOBYQA's steps down to `tolerance`): the best of them.
    std::vector<long double> optima;
    const auto fromEachStart = [&](double tolerance) {
        Run best;
        optima.clear();
        for (const Vector& start : starts) {
            Run run = Minimise(deviance, start, bounds, tolerance, 0.2);
            optima.push_back(run.deviance);
            if (best.x.empty() || run.deviance < best.deviance) best = std::move(run);
        }
        return best;
    };
    // Newton's steps go the rest of the way faster than BOBYQA's.
    Run best = fromEachStart(1e-3);
    if (!deviance.WasSpent()) {
        Newtonian polished = Newton(deviance, best, ForwardHessian(deviance, best.x, best.deviance));
        if (!polished.converged && !deviance.WasSpent()) {
            // Far from quadratic: a ridge along a variance's boundary, where
            // the correlation is all but lost.
            // BOBYQA the whole way from each start, and once more from the best with room to move.
            Run tight = fromEachStart(1e-10);
            Run again = Minimise(deviance, tight.x, bounds, 1e-10, 0.2);
            if (again.deviance < tight.deviance) tight = std::move(again);
            if (tight.deviance < polished.run.deviance)
                polished = Newton(deviance, tight, ForwardHessian(deviance, tight.x, tight.deviance));
        }
        best = std::move(polished.run);
    }
    const bool stopped = deviance.WasSpent();
    ModelFit fit = Finish(data, design, options, deviance, best);
    // A start cut short by the limits tells nothing of where it would have ended.
    for (long double d : optima) {
        if (!stopped && std::fabs(d - best.deviance) > 1e-4L * (1 + std::fabs(best.deviance)))
            fit.concerns.startsDisagree = true;
    }
    if (!fit.concerns.stopped && !stopped) {
        Vector x = fit.theta;
        x.insert(x.end(), fit.beta.begin(), fit.beta.end());
        const Differences d = CentralDifferences(deviance, x, -2 * fit.logLikelihood, true);
        if (d.finite && !deviance.WasSpent()) {
            fit.maxGradient = d.gradient.cwiseAbs().maxCoeff();
            fit.hessian = Rows(d.hessian);
            Covariances(fit, d.hessian, q);
        } else if (!deviance.WasSpent()) {
            fit.maxGradient = kInfinity;
            fit.concerns.notPositiveDefinite = true;
        }
    }
    fit.concerns.stopped = fit.concerns.stopped || deviance.WasSpent();
    fit.evaluations = deviance.Evaluations();
    return fit;
}

ModelFit FitNested(const ModelData& data, const Design& design, const FitOptions& options, const ModelFit& cells)
{
    const Limit limit = LimitOf(options);
    const std::unique_ptr<Likelihood> likelihood = MakeLikelihood(data, design, options.random, options.points, &limit);
    const std::size_t q = likelihood->ThetaCount(), p = likelihood->FixedCount();
    const std::size_t cellCount = data.conditions * data.groups;
    const std::size_t n = q + 2 * cellCount;
    if (cells.hessian.size() != n || cells.concerns.notPositiveDefinite) return Fit(data, design, options);
    Deviance deviance(*likelihood, options, limit);

    // The cell model's fixed effects as the nested one's make them: x = M y.
    Matrix m = Matrix::Zero(n, q + p);
    for (std::size_t i = 0; i < q; ++i) m(i, i) = 1;
    const std::size_t criterionColumns = ColumnCount(design.criterion, data);
    for (std::size_t c = 0; c < data.conditions; ++c) {
        for (std::size_t g = 0; g < data.groups; ++g) {
            const Unit unit{0, std::nullopt, c, g, true, 0, 0};
            const std::size_t cell = c * data.groups + g;
            std::vector<long double> row;
            AppendColumns(design.criterion, data, unit, 1, row);
            AppendColumns(design.sensitivity, data, unit, 1, row);
            for (std::size_t j = 0; j < row.size(); ++j) {
                const bool criterion = j < criterionColumns;
                m(q + (criterion ? 0 : cellCount) + cell, q + j) = row[j];
            }
        }
    }
    Matrix h(n, n);
    Column x(n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) h(i, j) = cells.hessian[i][j];
        x(i) = i < q ? cells.theta[i] : cells.beta[i - q];
    }
    // The nested model's optimum on the cell model's quadratic approximation.
    const Matrix nestedHessian = m.transpose() * h * m;
    const Column y = nestedHessian.ldlt().solve(m.transpose() * h * x);
    Run start;
    start.x.assign(y.data(), y.data() + y.size());
    for (std::size_t i = 0; i < start.x.size(); ++i) start.x[i] = std::clamp(start.x[i], -kFixedBound, kFixedBound);
    start.deviance = deviance(start.x);
    Newtonian polished = Newton(deviance, start, nestedHessian);
    if (!polished.converged && !deviance.WasSpent()) {
        const Bounds bounds = BoundsOf(q, p, options.random);
        Vector from = polished.run.x;
        Canonical(options.random, std::span(from).first(q));
        Run again = Minimise(deviance, from, bounds, 1e-8, 0.2);
        if (again.deviance < polished.run.deviance) {
            polished = Newton(deviance, again, ForwardHessian(deviance, again.x, again.deviance));
        }
    }
    ModelFit fit = Finish(data, design, options, deviance, polished.run);
    if (std::isfinite(polished.maxGradient)) fit.maxGradient = polished.maxGradient;
    fit.concerns.stopped = fit.concerns.stopped || deviance.WasSpent();
    fit.evaluations = deviance.Evaluations();
    return fit;
}

}  // namespace sdt::model
