#include "analysis/group/mixed.h"

#include <algorithm>
#include <cmath>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>

#include "analysis/group/sums.h"

namespace sdt::group {

namespace {

using Matrix = std::vector<std::vector<long double>>;

long double UpperF(long double f, long double df1, long double df2)
{
    return boost::math::cdf(boost::math::complement(boost::math::fisher_f_distribution<long double>(df1, df2), f));
}

long double UpperChiSquare(long double x, long double df)
{
    return boost::math::cdf(boost::math::complement(boost::math::chi_squared_distribution<long double>(df), x));
}

// The k - 1 orthonormal Helmert contrasts of k conditions, as rows.
Matrix Helmert(std::size_t k)
{
    Matrix c(k - 1, std::vector<long double>(k, 0));
    for (std::size_t r = 0; r + 1 < k; ++r) {
        const long double m = static_cast<long double>(r + 1);
        const long double scale = 1 / std::sqrt(m * (m + 1));
        for (std::size_t j = 0; j <= r; ++j) c[r][j] = scale;
        c[r][r + 1] = -m * scale;
    }
    return c;
}

long double Trace(const Matrix& a)
{
    CompensatedSum sum;
    for (std::size_t i = 0; i < a.size(); ++i) sum.Add(a[i][i]);
    return sum.Value();
}

// The trace of a symmetric matrix's square: the sum of its squared entries.
long double TraceOfSquare(const Matrix& a)
{
    CompensatedSum sum;
    for (const auto& row : a) {
        for (long double x : row) sum.Add(x * x);
    }
    return sum.Value();
}

// The logarithm of a positive definite matrix's determinant, by Cholesky;
// nothing where it is not positive definite.
std::optional<long double> LogDeterminant(Matrix a)
{
    const std::size_t p = a.size();
    long double log = 0;
    for (std::size_t j = 0; j < p; ++j) {
        long double d = a[j][j];
        for (std::size_t k = 0; k < j; ++k) d -= a[j][k] * a[j][k];
        if (!(d > 0)) return std::nullopt;
        const long double l = std::sqrt(d);
        a[j][j] = l;
        log += 2 * std::log(l);
        for (std::size_t i = j + 1; i < p; ++i) {
            long double s = a[i][j];
            for (std::size_t k = 0; k < j; ++k) s -= a[i][k] * a[j][k];
            a[i][j] = s / l;
        }
    }
    return log;
}

// R's mauchly.test on the error's sums of squares and products of the
// orthonormal contrasts, with n error degrees of freedom.
std::optional<Sphericity> Mauchly(const Matrix& error, long double n)
{
    const long double p = static_cast<long double>(error.size());
    const std::optional<long double> logDet = LogDeterminant(error);
    if (!logDet || n < p) return std::nullopt;
    Sphericity s;
    const long double logW = *logDet - p * std::log(Trace(error) / p);
    s.w = std::exp(logW);
    const long double rho = 1 - (2 * p * p + p + 2) / (6 * p * n);
    const long double w2 = (p + 2) * (p - 1) * (p - 2) * (2 * p * p * p + 6 * p * p + 3 * p + 2) /
                           (288 * (n * p * rho) * (n * p * rho));
    s.chiSquare = -n * rho * logW;
    s.df = p * (p + 1) / 2 - 1;
    const long double pr1 = UpperChiSquare(s.chiSquare, s.df), pr2 = UpperChiSquare(s.chiSquare, s.df + 4);
    s.p = std::clamp(pr1 + w2 * (pr2 - pr1), 0.0L, 1.0L);
    return s;
}

void SetWithin(WithinTerm& term, long double ss, long double df1, long double ssError, long double df2, long double gg,
               long double hf)
{
    TestResult& r = term.test;
    r.df1 = df1;
    r.df2 = df2;
    const long double f = (ss / df1) / (ssError / df2);
    r.statistic = f;
    r.p = UpperF(f, df1, df2);
    r.epsilon = gg;
    r.pCorrected = UpperF(f, gg * df1, gg * df2);
    term.epsilonHf = hf;
    const long double capped = std::min(1.0L, hf);
    term.pHf = UpperF(f, capped * df1, capped * df2);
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
    out.group.n = out.condition.test.n = out.interaction.test.n = n;
    const auto tooFew = [&] {
        for (TestResult* r : {&out.group, &out.condition.test, &out.interaction.test}) r->undefined = Undefined::TooFew;
        return out;
    };
    if (g < 2 || k < 2 || n <= g) return tooFew();
    for (const Rows& rows : groups) {
        if (rows.empty()) return tooFew();
    }
    const std::size_t p = k - 1;
    const Matrix c = Helmert(k);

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

    // Within: the error's sums of squares and products of the contrasts; the
    // condition term tests the unweighted mean of the groups' means (type 3),
    // the interaction the groups' differences from their weighted mean.
    Matrix error(p, std::vector<long double>(p, 0));
    for (std::size_t a = 0; a < g; ++a) {
        for (std::size_t r = 0; r < p; ++r) {
            for (std::size_t s = r; s < p; ++s) {
                CompensatedSum sum;
                for (const auto& z : contrast[a]) sum.Add((z[r] - contrastMean[a][r]) * (z[s] - contrastMean[a][s]));
                error[r][s] += sum.Value();
            }
        }
    }
    for (std::size_t r = 0; r < p; ++r) {
        for (std::size_t s = 0; s < r; ++s) error[r][s] = error[s][r];
    }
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
    const long double ssErrorWithin = Trace(error);
    const long double gg = std::clamp(ssErrorWithin * ssErrorWithin / (p * TraceOfSquare(error)), 1.0L / p, 1.0L);
    const long double hf = ((errorDf + 1) * p * gg - 2) / (p * (errorDf - p * gg));

    const long double sg = ssGroup.Value(), ss = ssSubjects.Value(), sc = ssCondition.Value();
    const long double si = ssInteraction.Value();
    out.group.df1 = g - 1.0L;
    out.group.df2 = errorDf;
    out.group.statistic = (sg / (g - 1.0L)) / (ss / errorDf);
    out.group.p = UpperF(*out.group.statistic, g - 1.0L, errorDf);
    SetWithin(out.condition, sc, p, ssErrorWithin, errorDf * p, gg, hf);
    SetWithin(out.interaction, si, (g - 1.0L) * p, ssErrorWithin, errorDf * p, gg, hf);

    // The group is measured, so its sums join every denominator, and an
    // effect that holds it is not counted twice.
    const long double errors = ss + ssErrorWithin;
    out.group.effect = sg / (sg + si + errors);
    out.condition.test.effect = sc / (sc + sg + si + errors);
    out.interaction.test.effect = si / (si + sg + errors);
    if (k >= 3) out.mauchly = Mauchly(error, errorDf);
    return out;
}

}  // namespace sdt::group
