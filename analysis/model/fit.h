#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/model/likelihood.h"
#include "analysis/model/model_data.h"

namespace sdt::model {

struct FitOptions {
    RandomEffects random = RandomEffects::Correlated;
    int points = 1;  // 1: the Laplace approximation; with items always
    std::size_t maxEvaluations = 20000;
    double maxSeconds = 120;
    // Where set, the time every fit shares (an analysis's, from its
    // maxSeconds); else each fit has maxSeconds of its own.
    std::optional<std::chrono::steady_clock::time_point> deadline;
    const std::atomic<bool>* stop = nullptr;  // set from another thread: give up at once (a window's Cancel)
};

// Why a fit is less than a clean optimum: each is said in words.
struct FitConcerns {
    bool stopped = false;              // the evaluations or the time ran out first
    bool singular = false;             // a random effect's SD at 0, or a correlation at 1 (a boundary fit)
    bool separated = false;            // a cell's rate of 0 or 1 over everyone: its d' or c has no finite estimate
    bool unboundedVariance = false;    // a random effect's SD at the bound: members answer all one way
    bool notPositiveDefinite = false;  // the Hessian; the standard errors are then conditional on the variances
    bool startsDisagree = false;       // the starts found different optima; the best is kept
};

struct ModelFit {
    std::vector<long double> beta, theta;  // theta: the participants', then the items'
    Covariance participants;
    std::optional<Covariance> items;                       // where the data have items
    std::vector<std::vector<long double>> betaCovariance;  // empty where there is none
    // Of the deviance in (theta, beta), at the optimum; empty where it was not found.
    std::vector<std::vector<long double>> hessian;
    long double logLikelihood = 0;
    // Whether the likelihood was found at the point reported: a fit stopped
    // before its first evaluation has no estimates at all.
    bool evaluated = false;
    std::size_t parameters = 0;              // fixed effects and variance parameters
    std::optional<long double> maxGradient;  // of the deviance, at the optimum; none where not found
    std::size_t evaluations = 0;
    Modes modes;
    FitConcerns concerns;
    // An estimate run off to separation has no optimum to converge to.
    bool Converged() const
    {
        return evaluated && !concerns.stopped && !concerns.notPositiveDefinite && !concerns.separated &&
               !concerns.unboundedVariance;
    }
};

// Fixed effects this far from 0 stand for no bound at all.
inline constexpr long double kFixedBound = 20;
// A random effect's SD below this is at the boundary (as lme4 judges it).
inline constexpr long double kSingularTolerance = 1e-4L;

// Maximum likelihood, from several starts: BOBYQA over the variance
// parameters and the fixed effects together to near the optimum, then
// Newton's steps on the deviance's Hessian by differences to it; the
// Hessian there, by central differences, gives the fixed effects'
// covariance.
ModelFit Fit(const ModelData& data, const Design& design, const FitOptions& options);

// The stop switch and the time the options allow, from now where they set no deadline.
Limit LimitOf(const FitOptions& options);

// A model nested in the fitted model with a d' and a c for every cell (its
// fixed effects are linear in that model's), for a likelihood-ratio test:
// from the constrained optimum of that fit's quadratic approximation, by
// Newton's steps on the same approximation's Hessian, and by BOBYQA where
// those do not converge. No standard errors.
ModelFit FitNested(const ModelData& data, const Design& design, const FitOptions& options, const ModelFit& cells);

}  // namespace sdt::model
