#include "analysis/ratings/meta_d.h"

#include <algorithm>
#include <cmath>

#include "analysis/ratings/jet.h"
#include "analysis/ratings/maximise.h"
#include "numerics/accurate/normal.h"

namespace sdt::ratings {

namespace {

constexpr long double kMetaBound = 30;

// One side of the scale ("no": the levels below the middle, "yes": above),
// kept to the levels some trial used there; its criteria are free.
struct Side {
    std::vector<long double> noise, signal;  // from the middle outwards
    int Criteria() const { return static_cast<int>(noise.size()) - 1; }
};

Side SideOf(const RatingCounts& counts, bool yes)
{
    const std::size_t m = counts.Levels() / 2;
    Side side;
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t k = yes ? m + i : m - 1 - i;
        if (counts.noise[k] > 0 || counts.signal[k] > 0) {
            side.noise.push_back(counts.noise[k]);
            side.signal.push_back(counts.signal[k]);
        }
    }
    return side;
}

// x: meta-d', then each side's criteria from the middle outwards, as
// distances beyond the type-1 criterion (positive, increasing).
struct Meta {
    long double ratio;  // c / d'
    Side no, yes;
    int Size() const { return 1 + no.Criteria() + yes.Criteria(); }

    Jet LogLikelihood(const Vector& x) const
    {
        const int n = Size();
        const Local m = Variable(x[0], 0);
        const Local criterion = ratio * m;
        Jet sum = DenseConstant(Constants(), n);
        int at = 1;
        for (const bool yesSide : {false, true}) {
            const Side& side = yesSide ? yes : no;
            std::vector<Local> bounds{criterion};  // outwards from the type-1 criterion
            for (int j = 0; j < side.Criteria(); ++j) bounds.push_back(Variable(x[at + j], at + j));
            at += side.Criteria();
            for (const bool signal : {false, true}) {
                const Local mean = (signal ? 0.5L : -0.5L) * m;
                const std::vector<long double>& counts = signal ? side.signal : side.noise;
                std::vector<std::optional<Local>> z;
                for (const Local& b : bounds) z.emplace_back(b - mean);
                const Local whole = yesSide ? Between(z[0], std::nullopt) : Between(std::nullopt, z[0]);
                long double total = 0;
                for (long double n : counts) total += n;
                if (total > 0) AddScaled(sum, -total, Log(whole));
                for (std::size_t k = 0; k < counts.size(); ++k) {
                    if (counts[k] <= 0) continue;
                    const std::optional<Local> inner = z[k];
                    const std::optional<Local> outer = k + 1 < z.size() ? z[k + 1] : std::nullopt;
                    const Local bin = yesSide ? Between(inner, outer) : Between(outer, inner);
                    AddScaled(sum, counts[k], Log(bin));
                }
            }
        }
        return sum;
    }

    long double Constants() const
    {
        return MultinomialConstant(no.noise) + MultinomialConstant(no.signal) + MultinomialConstant(yes.noise) +
               MultinomialConstant(yes.signal);
    }

    bool Feasible(const Vector& x) const
    {
        if (!x.allFinite()) return false;
        const long double criterion = ratio * x[0];
        int at = 1;
        for (const bool yesSide : {false, true}) {
            const Side& side = yesSide ? yes : no;
            long double last = criterion;
            for (int j = 0; j < side.Criteria(); ++j, ++at) {
                if (yesSide ? !(x[at] > last) : !(x[at] < last)) return false;
                last = x[at];
            }
        }
        return true;
    }
};

long double Deviate(long double count, long double total)
{
    return accurate::NormalQuantile(accurate::ProbabilityFromCounts(count, total, 0, 0));
}

}  // namespace

MetaD FitMetaD(const RatingCounts& counts, MetaPadding padding)
{
    MetaD out;
    if (counts.Levels() % 2 != 0) {
        out.state = MetaState::OddLevels;
        return out;
    }
    if (padding == MetaPadding::HalfOverLevels && counts.Levels() > 0) {
        RatingCounts padded = counts;
        const long double pad = 1.0L / static_cast<long double>(counts.Levels());
        for (std::vector<long double>* kind : {&padded.noise, &padded.signal}) {
            for (long double& n : *kind) n += pad;
        }
        return FitMetaD(padded);
    }
    const std::size_t half = counts.Levels() / 2;
    long double hits = 0, falseAlarms = 0;
    for (std::size_t k = half; k < counts.Levels(); ++k) {
        hits += counts.signal[k];
        falseAlarms += counts.noise[k];
    }
    const long double signal = Total(counts.signal), noise = Total(counts.noise);
    if (hits <= 0 || hits >= signal || falseAlarms <= 0 || falseAlarms >= noise) {
        out.state = MetaState::RateAtBound;
        return out;
    }
    const long double zh = Deviate(hits, signal), zf = Deviate(falseAlarms, noise);
    out.dprime = zh - zf;
    out.c = -(zh + zf) / 2;
    if (out.dprime == 0) {
        out.state = MetaState::NoSensitivity;
        return out;
    }
    const Meta meta{out.c / out.dprime, SideOf(counts, false), SideOf(counts, true)};
    if (meta.Size() == 1) {
        out.state = MetaState::NoConfidence;
        return out;
    }
    // Starts: the type-1 d', half and one and a half of it, the confidence
    // criteria spread from the rates (half a trial added) of each side.
    std::vector<Vector> starts;
    for (const long double scale : {1.0L, 0.5L, 1.5L}) {
        Vector x(meta.Size());
        x[0] = scale * out.dprime;
        const long double criterion = meta.ratio * x[0];
        int at = 1;
        for (const bool yesSide : {false, true}) {
            const Side& side = yesSide ? meta.yes : meta.no;
            const long double total = Total(side.noise) + Total(side.signal);
            long double beyond = total;
            long double last = criterion;
            for (int j = 0; j < side.Criteria(); ++j, ++at) {
                beyond -= side.noise[static_cast<std::size_t>(j)] + side.signal[static_cast<std::size_t>(j)];
                // The share of the side's trials further out, as a normal tail beyond the criterion.
                const long double tail = (beyond + 0.5L) / (total + 1);
                const long double distance = std::max(
                    accurate::NormalQuantile(accurate::ProbabilityFromRate(1 - tail)) -
                        accurate::NormalQuantile(accurate::ProbabilityFromRate(0.5L)),
                    1e-2L);
                last = yesSide ? std::max(criterion + distance, last + 1e-2L)
                               : std::min(criterion - distance, last - 1e-2L);
                x[at] = last;
            }
        }
        starts.push_back(std::move(x));
    }
    const Problem problem{[&](const Vector& x) { return meta.LogLikelihood(x); },
                          [&](const Vector& x) { return meta.Feasible(x); },
                          [&](const Vector& x) { return x.cwiseAbs().maxCoeff() > kMetaBound; }};
    const Maximum best = Maximise(problem, starts);
    out.logLikelihood = best.at.v;
    out.startsDisagree = best.startsDisagree;
    if (best.unbounded) {
        out.state = MetaState::Unbounded;
        return out;
    }
    out.metaDPrime = best.x[0];
    out.mRatio = out.metaDPrime / out.dprime;
    out.mDiff = out.metaDPrime - out.dprime;
    const Eigen::LLT<Matrix> factor(-best.at.h);
    if (factor.info() == Eigen::Success) {
        const Matrix covariance = factor.solve(Matrix::Identity(meta.Size(), meta.Size()));
        if (covariance(0, 0) > 0) out.metaDPrimeSe = std::sqrt(covariance(0, 0));
    }
    return out;
}

}  // namespace sdt::ratings
