#include "analysis/group/mixed.h"

#include <algorithm>
#include <cmath>

#include <boost/math/distributions/fisher_f.hpp>

#include "analysis/group/repeated.h"
#include "analysis/group/sums.h"

namespace sdt::group {

namespace {

long double UpperF(long double f, long double df1, long double df2)
{
    return boost::math::cdf(boost::math::complement(boost::math::fisher_f_distribution<long double>(df1, df2), f));
}

// Without sphericity to doubt (two conditions) there are no epsilons.
void SetWithin(TestResult& r, long double ss, long double ssError, std::optional<long double> gg,
               std::optional<long double> hf)
{
    const long double df1 = *r.df1, df2 = *r.df2;
    const long double f = (ss / df1) / (ssError / df2);
    r.statistic = f;
    r.p = UpperF(f, df1, df2);
    if (!gg) return;
    r.epsilon = gg;
    r.pCorrected = UpperF(f, *gg * df1, *gg * df2);
    r.epsilonHf = hf;
    if (hf) r.pHf = UpperF(f, std::min(1.0L, *hf) * df1, std::min(1.0L, *hf) * df2);
}

}  // namespace

MixedAnova MixedDesignAnova(const GroupedRows& groups)
{
    MixedAnova out;
    const std::size_t g = groups.size();
    std::size_t n = 0, k = 0;
    for (const Rows& rows : groups) {
        n += rows.size();
        if (!rows.empty()) k = rows[0].size();
    }
    out.group.n = out.condition.n = out.interaction.n = n;
    const auto tooFew = [&] {
        for (TestResult* r : {&out.group, &out.condition, &out.interaction}) r->undefined = Undefined::TooFew;
        return out;
    };
    if (g < 2 || k < 2 || n <= g) return tooFew();
    for (const Rows& rows : groups) {
        if (rows.empty()) return tooFew();
    }
    const std::size_t p = k - 1;
    const auto c = Helmert(k);

    // Each participant as the mean of the conditions (scaled to unit length)
    // and the k - 1 contrasts; each group's means of them.
    std::vector<std::vector<long double>> level(g);                  // m_i by group
    std::vector<std::vector<std::vector<long double>>> contrast(g);  // z_i by group
    std::vector<long double> levelMean(g);
    std::vector<std::vector<long double>> contrastMean(g, std::vector<long double>(p));
    for (std::size_t a = 0; a < g; ++a) {
        for (const auto& row : groups[a]) {
            level[a].push_back(Sum(row) / std::sqrt(static_cast<long double>(k)));
            std::vector<long double> z(p);
            for (std::size_t r = 0; r < p; ++r) {
                CompensatedSum s;
                for (std::size_t j = 0; j < k; ++j) s.Add(c[r][j] * row[j]);
                z[r] = s.Value();
            }
            contrast[a].push_back(std::move(z));
        }
        levelMean[a] = Mean(level[a]);
        for (std::size_t r = 0; r < p; ++r) {
            CompensatedSum s;
            for (const auto& z : contrast[a]) s.Add(z[r]);
            contrastMean[a][r] = s.Value() / contrast[a].size();
        }
    }

    // Between participants: a one-way ANOVA of the levels on the groups.
    CompensatedSum allLevels;
    for (const auto& levels : level) allLevels.Add(Sum(levels));
    const long double grand = allLevels.Value() / n;
    CompensatedSum ssGroup, ssSubjects;
    for (std::size_t a = 0; a < g; ++a) {
        const long double d = levelMean[a] - grand;
        ssGroup.Add(level[a].size() * d * d);
        for (long double m : level[a]) ssSubjects.Add((m - levelMean[a]) * (m - levelMean[a]));
    }

    // Within: the condition term tests the unweighted mean of the groups'
    // means (type 3), the interaction the groups' differences from their
    // weighted mean.
    const ContrastError error = ContrastErrorOf(groups);
    CompensatedSum ssCondition, ssInteraction, inverseSizes;
    for (std::size_t a = 0; a < g; ++a) inverseSizes.Add(1.0L / level[a].size());
    const long double varianceFactor = inverseSizes.Value() / (g * g);
    for (std::size_t r = 0; r < p; ++r) {
        CompensatedSum unweighted, weighted;
        for (std::size_t a = 0; a < g; ++a) {
            unweighted.Add(contrastMean[a][r]);
            weighted.Add(contrast[a].size() * contrastMean[a][r]);
        }
        const long double u = unweighted.Value() / g, w = weighted.Value() / n;
        ssCondition.Add(u * u / varianceFactor);
        for (std::size_t a = 0; a < g; ++a) {
            const long double d = contrastMean[a][r] - w;
            ssInteraction.Add(contrast[a].size() * d * d);
        }
    }

    const long double errorDf = static_cast<long double>(n - g);
    CompensatedSum trace;
    for (std::size_t r = 0; r < p; ++r) trace.Add(error.ssp[r][r]);
    const long double ssErrorWithin = trace.Value();
    const long double sg = ssGroup.Value(), ss = ssSubjects.Value(), sc = ssCondition.Value();
    const long double si = ssInteraction.Value();
    out.group.df1 = g - 1.0L;
    out.group.df2 = errorDf;
    out.condition.df1 = p;
    out.interaction.df1 = (g - 1.0L) * p;
    out.condition.df2 = out.interaction.df2 = errorDf * p;

    // An error of rounding alone leaves its terms' F undefined.
    Tolerance equal;
    for (const Rows& rows : groups) equal = Tolerance::Wider(equal, ToleranceOf(rows));
    const long double noise = equal.Spread() * equal.Spread() * static_cast<long double>(n * k);
    const bool between = ss > noise, within = ssErrorWithin > noise;
    if (!between) out.group.undefined = Undefined::NoVariation;
    if (!within) out.condition.undefined = out.interaction.undefined = Undefined::NoVariation;
    if (between) {
        out.group.statistic = (sg / (g - 1.0L)) / (ss / errorDf);
        out.group.p = UpperF(*out.group.statistic, g - 1.0L, errorDf);
    }
    if (within) {
        std::optional<long double> gg, hf;
        std::optional<Undefined> uncorrected;
        if (k >= 3 && Singular(error)) {
            uncorrected = Undefined::SingularCovariance;
        } else if (k >= 3) {
            gg = GreenhouseGeisser(error);
            hf = HuynhFeldt(*gg, errorDf, p);
            if (!hf) uncorrected = Undefined::FewAsConditions;
        }
        SetWithin(out.condition, sc, ssErrorWithin, gg, hf);
        SetWithin(out.interaction, si, ssErrorWithin, gg, hf);
        out.condition.uncorrected = out.interaction.uncorrected = uncorrected;
        if (k >= 3) out.mauchly = Mauchly(error);
    }

    // The group is measured, so its sums join every denominator, and an
    // effect that holds it is not counted twice.
    const long double errors = ss + ssErrorWithin;
    if (between) out.group.effect = sg / (sg + si + errors);
    if (within) {
        out.condition.effect = sc / (sc + sg + si + errors);
        out.interaction.effect = si / (si + sg + errors);
    }
    return out;
}

}  // namespace sdt::group
