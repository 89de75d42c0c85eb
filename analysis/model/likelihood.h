#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "analysis/model/model_data.h"
#include "analysis/model/random_effects.h"

namespace sdt::model {

// When to give up part-way through an evaluation: a stop asked from
// another thread (a window's Cancel), or a time passed.
struct Limit {
    const std::atomic<bool>* stop = nullptr;
    std::optional<std::chrono::steady_clock::time_point> deadline;
    bool Passed() const
    {
        return (stop && stop->load(std::memory_order_relaxed)) ||
               (deadline && std::chrono::steady_clock::now() >= *deadline);
    }
};

// The marginal log likelihood of a probit model with random effects, at
// the variance parameters theta and the fixed effects beta. Each
// evaluation starts its search for the modes from the last ones found, so
// one likelihood serves one thread. An evaluation that a limit given to
// MakeLikelihood cuts short gives nothing.
class Likelihood {
public:
    virtual ~Likelihood() = default;
    virtual std::size_t FixedCount() const = 0;
    virtual std::size_t ThetaCount() const = 0;
    // Nothing where it is not finite.
    virtual std::optional<long double> LogLikelihood(std::span<const long double> theta,
                                                     std::span<const long double> beta,
                                                     Modes* modes = nullptr) const = 0;
    // Where the next evaluation's search for the modes starts (the last
    // modes found, in the spherical u), so that a caller who knows better,
    // such as one stepping around a point, can say.
    virtual std::vector<long double> SearchStart() const = 0;
    virtual void SetSearchStart(std::span<const long double> u) const = 0;
};

// Participants alone: each participant's integral by the Laplace
// approximation (points = 1) or adaptive Gauss-Hermite quadrature with
// `points` points in each dimension. With items: the Laplace approximation
// of the crossed integral, whatever `points` says.
std::unique_ptr<Likelihood> MakeLikelihood(const ModelData& data, const Design& design, RandomEffects random,
                                           int points, const Limit* limit = nullptr);

}  // namespace sdt::model
