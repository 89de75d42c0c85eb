#include "analysis/model/participant_likelihood.h"

#include <array>
#include <cmath>
#include <vector>

#include <Eigen/Dense>

#include "analysis/model/probit.h"

namespace sdt::model {

namespace {

// Nodes and weights of Gauss-Hermite quadrature for the standard normal
// density, by Golub and Welsch: the eigenvalues of the Jacobi matrix of
// the probabilists' Hermite polynomials, and the squares of their
// eigenvectors' first entries.
std::vector<std::array<long double, 2>> HermiteNodes(int points)
{
    using Matrix = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;
    Matrix jacobi = Matrix::Zero(points, points);
    for (int i = 1; i < points; ++i) jacobi(i, i - 1) = jacobi(i - 1, i) = std::sqrt(static_cast<long double>(i));
    const Eigen::SelfAdjointEigenSolver<Matrix> solver(jacobi);
    std::vector<std::array<long double, 2>> nodes(points);
    for (int i = 0; i < points; ++i) {
        const long double first = solver.eigenvectors()(0, i);
        nodes[i] = {solver.eigenvalues()(i), first * first};
    }
    if (points == 1) nodes[0] = {0, 1};
    return nodes;
}

struct Participant {
    long double value = 0;                   // the penalised log likelihood at u
    long double gradient[2] = {0, 0};        // in u
    long double information[3] = {0, 0, 0};  // H = I + L' Z' W Z L: h00, h10, h11
};

enum class Curvature { None, Observed, Expected };

class ParticipantLikelihood final : public Likelihood {
public:
    ParticipantLikelihood(const ModelData& data, const Design& design, RandomEffects random, int points,
                          const Limit* limit);

    std::size_t FixedCount() const override { return fixedCount_; }
    std::size_t ThetaCount() const override { return model::ThetaCount(random_); }
    std::optional<long double> LogLikelihood(std::span<const long double> theta, std::span<const long double> beta,
                                             Modes* modes = nullptr) const override;
    std::vector<long double> SearchStart() const override
    {
        std::vector<long double> u;
        for (const auto& [u0, u1] : warm_) u.insert(u.end(), {u0, u1});
        return u;
    }
    void SetSearchStart(std::span<const long double> u) const override
    {
        for (std::size_t p = 0; p < warm_.size() && 2 * p + 1 < u.size(); ++p) warm_[p] = {u[2 * p], u[2 * p + 1]};
    }

private:
    struct Term {
        std::vector<RowEntry> x;  // the fixed-effects row
        long double s, yes, trials;
    };
    std::vector<std::vector<Term>> byParticipant_;
    std::size_t fixedCount_;
    RandomEffects random_;
    std::vector<std::array<long double, 2>> nodes_;         // Gauss-Hermite, standard normal weight: node, weight
    mutable std::vector<std::array<long double, 2>> warm_;  // each participant's last mode, in u
    const Limit* limit_;
};

ParticipantLikelihood::ParticipantLikelihood(const ModelData& data, const Design& design, RandomEffects random,
                                             int points, const Limit* limit)
    : byParticipant_(data.participants),
      fixedCount_(ColumnCount(design.criterion, data) + ColumnCount(design.sensitivity, data)), random_(random),
      nodes_(HermiteNodes(points)), warm_(data.participants, {0, 0}), limit_(limit)
{
    for (const Unit& unit : data.units) {
        byParticipant_[unit.participant].push_back(
            {FixedEntries(design, data, unit), StimulusCode(unit), unit.yes, unit.trials});
    }
}

std::optional<long double> ParticipantLikelihood::LogLikelihood(std::span<const long double> theta,
                                                                std::span<const long double> beta, Modes* modes) const
{
    const Factor f = FactorOf(random_, theta);
    const std::size_t r = f.dimension;
    if (modes) *modes = {std::vector<std::array<long double, 2>>(byParticipant_.size(), {0, 0}), {}};
    long double total = 0;
    std::vector<long double> fixedEta;
    for (std::size_t p = 0; p < byParticipant_.size(); ++p) {
        const std::vector<Term>& terms = byParticipant_[p];
        if (terms.empty()) continue;
        if (limit_ && p % 16 == 0 && limit_->Passed()) return std::nullopt;
        fixedEta.resize(terms.size());
        for (std::size_t t = 0; t < terms.size(); ++t) fixedEta[t] = Predictor(terms[t].x, beta.data());
        // The predictor's deviations b = L u, and what the participant's
        // trials and the standard normal prior of u make of them.
        // Newton's steps take the observed curvature, which converges
        // quadratically; the integral's scale is the expected one's.
        const auto evaluate = [&](long double u0, long double u1, Curvature curvature) {
            const long double b0 = f.l00 * u0, b1 = f.l10 * u0 + f.l11 * u1;
            Participant out;
            out.value = -0.5L * (u0 * u0 + (r == 2 ? u1 * u1 : 0));
            long double s0 = 0, s1 = 0, w00 = 0, w01 = 0, w11 = 0;
            for (std::size_t t = 0; t < terms.size(); ++t) {
                const Term& term = terms[t];
                const ProbitTerms pt = Probit(fixedEta[t] + b0 + term.s * b1, term.yes, term.trials);
                out.value += pt.logLikelihood;
                if (curvature == Curvature::None) continue;
                const long double w = curvature == Curvature::Observed ? pt.curvature : pt.weight;
                s0 += pt.score;
                s1 += pt.score * term.s;
                w00 += w;
                w01 += w * term.s;
                w11 += w * term.s * term.s;
            }
            if (curvature == Curvature::None) return out;
            // Gradient and information in u: L' Z' (score) - u, I + L' Z' W Z L.
            out.gradient[0] = f.l00 * s0 + f.l10 * s1 - u0;
            out.gradient[1] = f.l11 * s1 - u1;
            out.information[0] = 1 + f.l00 * f.l00 * w00 + 2 * f.l00 * f.l10 * w01 + f.l10 * f.l10 * w11;
            out.information[1] = f.l11 * (f.l00 * w01 + f.l10 * w11);
            out.information[2] = 1 + f.l11 * f.l11 * w11;
            return out;
        };
        // From the last mode found: the optimiser's next point is near.
        long double u0 = warm_[p][0], u1 = warm_[p][1];
        Participant at = evaluate(u0, u1, Curvature::Observed);
        for (int iteration = 0; iteration < 100; ++iteration) {
            long double d0 = 0, d1 = 0;
            if (r == 1) {
                d0 = at.gradient[0] / at.information[0];
            } else {
                const long double det = at.information[0] * at.information[2] - at.information[1] * at.information[1];
                d0 = (at.information[2] * at.gradient[0] - at.information[1] * at.gradient[1]) / det;
                d1 = (at.information[0] * at.gradient[1] - at.information[1] * at.gradient[0]) / det;
            }
            // Halve a step that overshoots by more than the rounding of the
            // value: near the mode the value is flat, and the mode itself
            // (on which the integral's scale depends) needs the full steps.
            const long double slack = 1e-15L * (1 + std::fabs(at.value));
            long double step = 1;
            Participant next = evaluate(u0 + d0, u1 + d1, Curvature::Observed);
            while (!(next.value >= at.value - slack) && step > 1e-12L) {
                step /= 2;
                next = evaluate(u0 + step * d0, u1 + step * d1, Curvature::Observed);
            }
            if (!(next.value >= at.value - slack)) break;
            u0 += step * d0;
            u1 += step * d1;
            at = next;
            if (step == 1 && std::fabs(d0) + std::fabs(d1) < 1e-16L * (1 + std::fabs(u0) + std::fabs(u1))) break;
        }
        at = evaluate(u0, u1, Curvature::Expected);
        // The Cholesky factor of the information at the mode.
        const long double c00 = std::sqrt(at.information[0]);
        const long double c10 = r == 2 ? at.information[1] / c00 : 0;
        const long double c11 = r == 2 ? std::sqrt(at.information[2] - c10 * c10) : 1;
        long double own = at.value - std::log(c00) - std::log(c11);
        if (nodes_.size() > 1) {
            // u = mode + C'^-1 v over the grid of nodes v; log-sum-exp about the mode's value.
            long double sum = 0;
            const std::size_t k = nodes_.size();
            for (std::size_t i = 0; i < k; ++i) {
                for (std::size_t j = 0; j < (r == 2 ? k : 1); ++j) {
                    const long double v0 = nodes_[i][0], v1 = r == 2 ? nodes_[j][0] : 0;
                    const long double weight = nodes_[i][1] * (r == 2 ? nodes_[j][1] : 1);
                    const long double w1 = v1 / c11, w0 = (v0 - c10 * w1) / c00;
                    const Participant there = evaluate(u0 + w0, u1 + w1, Curvature::None);
                    sum += weight * std::exp(there.value + 0.5L * (v0 * v0 + v1 * v1) - at.value);
                }
            }
            own += std::log(sum);
        }
        if (!std::isfinite(own)) return std::nullopt;
        warm_[p] = {u0, u1};
        total += own;
        if (modes) modes->participants[p] = {f.l00 * u0, f.l10 * u0 + f.l11 * u1};
    }
    return total;
}

}  // namespace

std::unique_ptr<Likelihood> MakeParticipantLikelihood(const ModelData& data, const Design& design, RandomEffects random,
                                                      int points, const Limit* limit)
{
    return std::make_unique<ParticipantLikelihood>(data, design, random, points, limit);
}

}  // namespace sdt::model
