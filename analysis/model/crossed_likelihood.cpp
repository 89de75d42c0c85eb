#include "analysis/model/crossed_likelihood.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <vector>

#include <Eigen/Dense>

#include "analysis/model/probit.h"

namespace sdt::model {

namespace {

using Vector = Eigen::Matrix<long double, Eigen::Dynamic, 1>;
using Block = std::array<long double, 4>;  // 2 x 2 by rows; with one dimension only [0] is used

constexpr std::uint32_t kNoItem = std::numeric_limits<std::uint32_t>::max();

// A block's sums of its trials' weights times z z', z = (1, s).
struct Weights {
    long double w[3] = {0, 0, 0};
    void Add(long double weight, long double s)
    {
        w[0] += weight;
        w[1] += weight * s;
        w[2] += weight * s * s;
    }
};

enum class Curvature { Observed, Expected };

// A' W B for the lower triangular factors A and B: the information's block
// between a u of A's grouping (rows) and one of B's.
template <class T>
std::array<T, 4> Sandwich(const Factor& a, const T* w, const Factor& b)
{
    const T a00 = static_cast<T>(a.l00), a10 = static_cast<T>(a.l10), a11 = static_cast<T>(a.l11);
    const T b00 = static_cast<T>(b.l00), b10 = static_cast<T>(b.l10), b11 = static_cast<T>(b.l11);
    const T wb00 = w[0] * b00 + w[1] * b10, wb01 = w[1] * b11;
    const T wb10 = w[1] * b00 + w[2] * b10, wb11 = w[2] * b11;
    return {a00 * wb00 + a10 * wb10, a00 * wb01 + a10 * wb11, a11 * wb10, a11 * wb11};
}

// Random effects of participants and of items, crossed: one integral over
// every u at once, taken by the Laplace approximation about the joint mode
// as lme4 takes it. The information I + L' Z' W Z L is sparse in a known
// way: each grouping's own part is block diagonal, and a participant's
// block meets an item's only where the participant saw the item. Its
// Cholesky factor is found by blocks: the grouping with more levels is
// eliminated first, block by block, without fill; all the fill is in the
// other grouping's Schur complement, a dense matrix of the smaller size.
class CrossedLikelihood final : public Likelihood {
public:
    CrossedLikelihood(const ModelData& data, const Design& design, RandomEffects random, const Limit* limit);

    std::size_t FixedCount() const override { return fixedCount_; }
    std::size_t ThetaCount() const override { return 2 * model::ThetaCount(random_); }
    std::optional<long double> LogLikelihood(std::span<const long double> theta, std::span<const long double> beta,
                                             Modes* modes = nullptr) const override;
    std::vector<long double> SearchStart() const override { return {warm_.begin(), warm_.end()}; }
    void SetSearchStart(std::span<const long double> u) const override
    {
        if (u.size() == static_cast<std::size_t>(warm_.size()))
            warm_ = Eigen::Map<const Vector>(u.data(), warm_.size());
    }

private:
    struct Term {
        std::uint32_t participant, item, pair;  // item and pair kNoItem where the trial has no item
        long double s, yes, trials;
    };
    // A participant and an item that share trials: f is the level of the
    // grouping eliminated first, s of the other.
    struct Pair {
        std::uint32_t f, s;
    };

    // The penalised log likelihood at u, and each trial's score and weights there.
    long double Evaluate(const Factor& fp, const Factor& fi, const Vector& u) const;
    // The gradient in u at the point last evaluated, and the information's
    // Cholesky factor by blocks under the curvature asked for; false where
    // it is not positive definite.
    bool Factorize(const Factor& fp, const Factor& fi, const Vector& u, Curvature curvature, Vector& gradient) const;
    // The Schur complement loses C C' over the second levels each first level meets.
    void UpdateSchurByPairs() const;
    void UpdateSchurDense() const;
    Vector Solve(const Vector& g) const;
    long double LogDeterminant() const;

    // The predictor's deviations b = L u of the grouping's member whose u starts at `at`.
    std::array<long double, 2> Deviation(const Factor& f, const Vector& u, std::size_t at) const
    {
        const long double u0 = u(at), u1 = r_ == 2 ? u(at + 1) : 0;
        return {f.l00 * u0, f.l10 * u0 + f.l11 * u1};
    }
    // Where each member's u starts: the participants', then the items'.
    std::size_t ParticipantAt(std::size_t p) const { return r_ * p; }
    std::size_t ItemAt(std::size_t i) const { return r_ * (participants_ + i); }
    std::size_t FirstAt(std::size_t f) const { return itemsFirst_ ? ItemAt(f) : ParticipantAt(f); }
    std::size_t SecondAt(std::size_t s) const { return itemsFirst_ ? ParticipantAt(s) : ItemAt(s); }

    std::size_t participants_, items_, r_, fixedCount_;
    RandomEffects random_;
    bool itemsFirst_;  // the items are eliminated first
    std::size_t firstCount_, secondCount_;
    std::vector<Term> terms_;
    std::vector<RowEntry> x_;             // the fixed-effects rows, one after another
    std::vector<std::size_t> xAt_;        // where each term's row starts in x_, and where the last ends
    std::vector<Pair> pairs_;             // by f
    std::vector<std::uint32_t> pairsOf_;  // f's pairs are pairsOf_[f] to pairsOf_[f + 1] - 1

    bool denseCoupling_;  // most pairs of levels share trials: the update is one product of dense matrices

    // Work space of one evaluation.
    mutable std::vector<long double> fixedEta_, termScore_, termObserved_, termExpected_;
    mutable std::vector<Weights> participantWeights_, itemWeights_;
    // The pairs' blocks feed the Schur complement, which is in double.
    mutable std::vector<std::array<double, 3>> pairWeights_;
    mutable std::vector<std::array<long double, 2>> participantScores_, itemScores_;
    // The factor: each first level's own r x r factor, each pair's block of
    // B L^-T, and the Schur complement's Cholesky factor.
    mutable std::vector<Block> firstFactor_;
    mutable std::vector<std::array<double, 4>> pairFactor_;
    // The Schur complement in double: its product, dense, is nearly all of
    // an evaluation's arithmetic, and the x87's 80-bit loads make it eight
    // times slower. Newton's steps only need its direction (the gradient,
    // in long double, settles the mode), and the log likelihood moves by
    // 4e-15 for it (of 6,600, on 12,000 trials: the next to last of long
    // double's digits).
    mutable Eigen::MatrixXd schur_, coupling_;  // coupling_: C laid out densely, where denseCoupling_
    mutable Eigen::LLT<Eigen::MatrixXd> schurFactor_;
    mutable Vector warm_;  // the last mode found
    const Limit* limit_;
};

CrossedLikelihood::CrossedLikelihood(const ModelData& data, const Design& design, RandomEffects random,
                                     const Limit* limit)
    : participants_(data.participants), items_(data.items), r_(Dimension(random)),
      fixedCount_(ColumnCount(design.criterion, data) + ColumnCount(design.sensitivity, data)), random_(random),
      itemsFirst_(data.items >= data.participants), firstCount_(std::max(data.items, data.participants)),
      secondCount_(std::min(data.items, data.participants)), participantWeights_(data.participants),
      itemWeights_(data.items), participantScores_(data.participants), itemScores_(data.items),
      firstFactor_(firstCount_), limit_(limit)
{
    std::unordered_map<std::uint64_t, std::uint32_t> pairOf;
    std::vector<Pair> found;
    for (const Unit& unit : data.units) {
        Term term{
            static_cast<std::uint32_t>(unit.participant), kNoItem, kNoItem, StimulusCode(unit), unit.yes, unit.trials};
        if (unit.item) {
            term.item = static_cast<std::uint32_t>(*unit.item);
            const auto [at, added] = pairOf.try_emplace((std::uint64_t{term.participant} << 32) | term.item,
                                                        static_cast<std::uint32_t>(found.size()));
            if (added)
                found.push_back(itemsFirst_ ? Pair{term.item, term.participant} : Pair{term.participant, term.item});
            term.pair = at->second;
        }
        terms_.push_back(term);
        xAt_.push_back(x_.size());
        const std::vector<RowEntry> row = FixedEntries(design, data, unit);
        x_.insert(x_.end(), row.begin(), row.end());
    }
    xAt_.push_back(x_.size());
    // The pairs grouped by their first level, for the elimination.
    std::vector<std::uint32_t> order(found.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return found[a].f != found[b].f ? found[a].f < found[b].f : found[a].s < found[b].s;
    });
    std::vector<std::uint32_t> number(found.size());  // of each pair as found, in pairs_
    for (std::uint32_t k = 0; k < order.size(); ++k) {
        pairs_.push_back(found[order[k]]);
        number[order[k]] = k;
    }
    for (Term& term : terms_) {
        if (term.pair != kNoItem) term.pair = number[term.pair];
    }
    pairsOf_.assign(firstCount_ + 1, 0);
    for (const Pair& pair : pairs_) ++pairsOf_[pair.f + 1];
    std::partial_sum(pairsOf_.begin(), pairsOf_.end(), pairsOf_.begin());
    pairWeights_.resize(pairs_.size());
    pairFactor_.resize(pairs_.size());
    schur_.resize(static_cast<Eigen::Index>(r_ * secondCount_), static_cast<Eigen::Index>(r_ * secondCount_));
    // Dense arithmetic costs every pair of levels, the blocks' only those
    // that share trials, but runs many times faster.
    denseCoupling_ = 4 * pairs_.size() >= firstCount_ * secondCount_;
    if (denseCoupling_) {
        coupling_.resize(static_cast<Eigen::Index>(r_ * secondCount_), static_cast<Eigen::Index>(r_ * firstCount_));
    }
    termScore_.resize(terms_.size());
    termObserved_.resize(terms_.size());
    termExpected_.resize(terms_.size());
    warm_ = Vector::Zero(static_cast<Eigen::Index>(r_ * (participants_ + items_)));
}

long double CrossedLikelihood::Evaluate(const Factor& fp, const Factor& fi, const Vector& u) const
{
    long double value = -0.5L * u.squaredNorm();
    for (std::size_t t = 0; t < terms_.size(); ++t) {
        const Term& term = terms_[t];
        const auto bp = Deviation(fp, u, ParticipantAt(term.participant));
        long double eta = fixedEta_[t] + bp[0] + term.s * bp[1];
        if (term.item != kNoItem) {
            const auto bi = Deviation(fi, u, ItemAt(term.item));
            eta += bi[0] + term.s * bi[1];
        }
        const ProbitTerms pt = Probit(eta, term.yes, term.trials);
        value += pt.logLikelihood;
        termScore_[t] = pt.score;
        termObserved_[t] = pt.curvature;
        termExpected_[t] = pt.weight;
    }
    return value;
}

bool CrossedLikelihood::Factorize(const Factor& fp, const Factor& fi, const Vector& u, Curvature curvature,
                                  Vector& gradient) const
{
    std::fill(participantWeights_.begin(), participantWeights_.end(), Weights{});
    std::fill(itemWeights_.begin(), itemWeights_.end(), Weights{});
    std::fill(pairWeights_.begin(), pairWeights_.end(), std::array<double, 3>{0, 0, 0});
    std::fill(participantScores_.begin(), participantScores_.end(), std::array<long double, 2>{0, 0});
    std::fill(itemScores_.begin(), itemScores_.end(), std::array<long double, 2>{0, 0});
    const std::vector<long double>& termWeight = curvature == Curvature::Observed ? termObserved_ : termExpected_;
    for (std::size_t t = 0; t < terms_.size(); ++t) {
        const Term& term = terms_[t];
        const long double w = termWeight[t], sc = termScore_[t];
        participantWeights_[term.participant].Add(w, term.s);
        participantScores_[term.participant][0] += sc;
        participantScores_[term.participant][1] += sc * term.s;
        if (term.item != kNoItem) {
            itemWeights_[term.item].Add(w, term.s);
            std::array<double, 3>& pair = pairWeights_[term.pair];
            const double wd = static_cast<double>(w), sd = static_cast<double>(term.s);
            pair[0] += wd;
            pair[1] += wd * sd;
            pair[2] += wd * sd * sd;
            itemScores_[term.item][0] += sc;
            itemScores_[term.item][1] += sc * term.s;
        }
    }
    const auto weights = [](const Weights& w) { return w.w; };
    const Factor& firstL = itemsFirst_ ? fi : fp;
    const Factor& secondL = itemsFirst_ ? fp : fi;
    const std::vector<Weights>& firstWeights = itemsFirst_ ? itemWeights_ : participantWeights_;
    const std::vector<Weights>& secondWeights = itemsFirst_ ? participantWeights_ : itemWeights_;
    // Gradient L' Z' (score) - u.
    gradient.resize(u.size());
    const auto score = [&](const Factor& f, std::size_t at, const std::array<long double, 2>& sc) {
        gradient(at) = f.l00 * sc[0] + f.l10 * sc[1] - u(at);
        if (r_ == 2) gradient(at + 1) = f.l11 * sc[1] - u(at + 1);
    };
    for (std::size_t p = 0; p < participants_; ++p) score(fp, ParticipantAt(p), participantScores_[p]);
    for (std::size_t i = 0; i < items_; ++i) score(fi, ItemAt(i), itemScores_[i]);

    // The second grouping's own blocks, I + L' W L, on the Schur complement's diagonal.
    schur_.setZero();
    for (std::size_t s = 0; s < secondCount_; ++s) {
        const Block a = Sandwich(secondL, weights(secondWeights[s]), secondL);
        const Eigen::Index at = static_cast<Eigen::Index>(r_ * s);
        schur_(at, at) = static_cast<double>(1 + a[0]);
        if (r_ == 2) {
            schur_(at + 1, at) = static_cast<double>(a[2]);
            schur_(at + 1, at + 1) = static_cast<double>(1 + a[3]);
        }
    }
    for (std::size_t f = 0; f < firstCount_; ++f) {
        // The first level's own block, and its Cholesky factor.
        const Block d = Sandwich(firstL, weights(firstWeights[f]), firstL);
        Block& l = firstFactor_[f];
        const long double d00 = 1 + d[0];
        if (!(d00 > 0)) return false;
        l = {std::sqrt(d00), 0, 0, 1};
        if (r_ == 2) {
            l[2] = d[2] / l[0];
            const long double rest = 1 + d[3] - l[2] * l[2];
            if (!(rest > 0)) return false;
            l[3] = std::sqrt(rest);
        }
        // Each pair's block B = L_s' W L_f of the coupling, times L_f^-T.
        const std::uint32_t from = pairsOf_[f], to = pairsOf_[f + 1];
        for (std::uint32_t k = from; k < to; ++k) {
            const std::array<double, 4> b = Sandwich(secondL, pairWeights_[k].data(), firstL);
            std::array<double, 4>& c = pairFactor_[k];
            const double l0 = static_cast<double>(l[0]), l2 = static_cast<double>(l[2]), l3 = static_cast<double>(l[3]);
            c[0] = b[0] / l0;
            if (r_ == 2) {
                c[1] = (b[1] - c[0] * l2) / l3;
                c[2] = b[2] / l0;
                c[3] = (b[3] - c[2] * l2) / l3;
            }
        }
    }
    if (denseCoupling_)
        UpdateSchurDense();
    else
        UpdateSchurByPairs();
    schurFactor_.compute(schur_);
    return schurFactor_.info() == Eigen::Success;
}

void CrossedLikelihood::UpdateSchurByPairs() const
{
    // A first level's pairs are in the order of their second levels, so
    // each block is on or below the diagonal: the lower triangle is kept.
    for (std::size_t f = 0; f < firstCount_; ++f) {
        for (std::uint32_t k1 = pairsOf_[f]; k1 < pairsOf_[f + 1]; ++k1) {
            const std::array<double, 4>& c1 = pairFactor_[k1];
            const Eigen::Index row = static_cast<Eigen::Index>(r_ * pairs_[k1].s);
            for (std::uint32_t k2 = pairsOf_[f]; k2 <= k1; ++k2) {
                const std::array<double, 4>& c2 = pairFactor_[k2];
                const Eigen::Index column = static_cast<Eigen::Index>(r_ * pairs_[k2].s);
                if (r_ == 1) {
                    schur_(row, column) -= c1[0] * c2[0];
                    continue;
                }
                schur_(row, column) -= c1[0] * c2[0] + c1[1] * c2[1];
                schur_(row + 1, column) -= c1[2] * c2[0] + c1[3] * c2[1];
                schur_(row + 1, column + 1) -= c1[2] * c2[2] + c1[3] * c2[3];
                if (k2 != k1) schur_(row, column + 1) -= c1[0] * c2[2] + c1[1] * c2[3];
            }
        }
    }
}

void CrossedLikelihood::UpdateSchurDense() const
{
    coupling_.setZero();
    for (std::size_t f = 0; f < firstCount_; ++f) {
        const Eigen::Index column = static_cast<Eigen::Index>(r_ * f);
        for (std::uint32_t k = pairsOf_[f]; k < pairsOf_[f + 1]; ++k) {
            const std::array<double, 4>& c = pairFactor_[k];
            const Eigen::Index row = static_cast<Eigen::Index>(r_ * pairs_[k].s);
            coupling_(row, column) = c[0];
            if (r_ == 2) {
                coupling_(row, column + 1) = c[1];
                coupling_(row + 1, column) = c[2];
                coupling_(row + 1, column + 1) = c[3];
            }
        }
    }
    // In slices whose packed copies fit on the stack: a whole product's go
    // to the heap, which hands them back and faults them in at every call.
    constexpr Eigen::Index kSlice = 48;
    for (Eigen::Index at = 0; at < coupling_.cols(); at += kSlice) {
        const Eigen::Index width = std::min(kSlice, coupling_.cols() - at);
        schur_.selfadjointView<Eigen::Lower>().rankUpdate(coupling_.middleCols(at, width), -1.0);
    }
}

Vector CrossedLikelihood::Solve(const Vector& g) const
{
    // L y = g, then L' x = y, with L = [L_F 0; C L_S].
    Vector x = g;
    const auto lowerSolve = [&](const Block& l, std::size_t at) {
        x(at) /= l[0];
        if (r_ == 2) x(at + 1) = (x(at + 1) - l[2] * x(at)) / l[3];
    };
    const auto upperSolve = [&](const Block& l, std::size_t at) {
        if (r_ == 2) {
            x(at + 1) /= l[3];
            x(at) -= l[2] * x(at + 1);
        }
        x(at) /= l[0];
    };
    Eigen::VectorXd second(static_cast<Eigen::Index>(r_ * secondCount_));
    for (std::size_t s = 0; s < secondCount_; ++s) {
        for (std::size_t a = 0; a < r_; ++a) second(r_ * s + a) = static_cast<double>(g(SecondAt(s) + a));
    }
    for (std::size_t f = 0; f < firstCount_; ++f) {
        const std::size_t at = FirstAt(f);
        lowerSolve(firstFactor_[f], at);
        for (std::uint32_t k = pairsOf_[f]; k < pairsOf_[f + 1]; ++k) {
            const std::array<double, 4>& c = pairFactor_[k];
            const std::size_t s = r_ * pairs_[k].s;
            const double x0 = static_cast<double>(x(at)), x1 = r_ == 2 ? static_cast<double>(x(at + 1)) : 0;
            second(s) -= c[0] * x0 + c[1] * x1;
            if (r_ == 2) second(s + 1) -= c[2] * x0 + c[3] * x1;
        }
    }
    second = schurFactor_.solve(second);
    for (std::size_t s = 0; s < secondCount_; ++s) {
        for (std::size_t a = 0; a < r_; ++a) x(SecondAt(s) + a) = second(r_ * s + a);
    }
    for (std::size_t f = 0; f < firstCount_; ++f) {
        const std::size_t at = FirstAt(f);
        for (std::uint32_t k = pairsOf_[f]; k < pairsOf_[f + 1]; ++k) {
            const std::array<double, 4>& c = pairFactor_[k];
            const std::size_t s = r_ * pairs_[k].s;
            const long double x0 = second(s), x1 = r_ == 2 ? second(s + 1) : 0;
            x(at) -= c[0] * x0 + c[2] * x1;
            if (r_ == 2) x(at + 1) -= c[1] * x0 + c[3] * x1;
        }
        upperSolve(firstFactor_[f], at);
    }
    return x;
}

long double CrossedLikelihood::LogDeterminant() const
{
    long double sum = 0;
    for (const Block& l : firstFactor_) sum += std::log(l[0]) + (r_ == 2 ? std::log(l[3]) : 0);
    const auto diagonal = schurFactor_.matrixLLT().diagonal();
    for (Eigen::Index i = 0; i < diagonal.size(); ++i) sum += std::log(static_cast<long double>(diagonal(i)));
    return 2 * sum;
}

std::optional<long double> CrossedLikelihood::LogLikelihood(std::span<const long double> theta,
                                                            std::span<const long double> beta, Modes* modes) const
{
    const std::size_t q = model::ThetaCount(random_);
    const Factor fp = FactorOf(random_, theta.first(q)), fi = FactorOf(random_, theta.subspan(q, q));
    fixedEta_.resize(terms_.size());
    for (std::size_t t = 0; t < terms_.size(); ++t)
        fixedEta_[t] = Predictor(std::span(x_).subspan(xAt_[t], xAt_[t + 1] - xAt_[t]), beta.data());
    // Newton's steps on the observed curvature from the last mode found,
    // each halved while it overshoots by more than the value's rounding
    // (as each participant's alone); the integral's scale is then Fisher's.
    Vector u = warm_, gradient, next;
    long double value = Evaluate(fp, fi, u);
    for (int iteration = 0; iteration < 100; ++iteration) {
        if (limit_ && limit_->Passed()) return std::nullopt;
        if (!Factorize(fp, fi, u, Curvature::Observed, gradient)) return std::nullopt;
        const Vector d = Solve(gradient);
        const long double slack = 1e-15L * (1 + std::fabs(value));
        long double step = 1, nextValue = 0;
        while (true) {
            next = u + step * d;
            nextValue = Evaluate(fp, fi, next);
            if (nextValue >= value - slack || step < 1e-12L) break;
            step /= 2;
        }
        if (!(nextValue >= value - slack)) {
            value = Evaluate(fp, fi, u);  // the weights of the mode kept
            break;
        }
        u.swap(next);
        value = nextValue;
        // Newton's convergence is quadratic: after a full step this small the
        // mode is as near as the arithmetic allows.
        if (step == 1 && d.lpNorm<Eigen::Infinity>() < 1e-7L * (1 + u.lpNorm<Eigen::Infinity>())) break;
    }
    if (!Factorize(fp, fi, u, Curvature::Expected, gradient)) return std::nullopt;
    const long double own = value - 0.5L * LogDeterminant();
    if (!std::isfinite(own)) return std::nullopt;
    warm_ = u;
    if (modes) {
        modes->participants.resize(participants_);
        modes->items.resize(items_);
        for (std::size_t p = 0; p < participants_; ++p) modes->participants[p] = Deviation(fp, u, ParticipantAt(p));
        for (std::size_t i = 0; i < items_; ++i) modes->items[i] = Deviation(fi, u, ItemAt(i));
    }
    return own;
}

}  // namespace

std::unique_ptr<Likelihood> MakeCrossedLikelihood(const ModelData& data, const Design& design, RandomEffects random,
                                                  const Limit* limit)
{
    return std::make_unique<CrossedLikelihood>(data, design, random, limit);
}

}  // namespace sdt::model
