#include "analysis/group/repeated.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>

#include "analysis/group/ranks.h"
#include "analysis/group/sphericity.h"
#include "analysis/group/sums.h"

namespace sdt::group {

namespace {

long double UpperF(long double f, long double df1, long double df2)
{
    return boost::math::cdf(boost::math::complement(boost::math::fisher_f_distribution<long double>(df1, df2), f));
}

long double UpperChiSquare(long double x, long double df)
{
    return boost::math::cdf(boost::math::complement(boost::math::chi_squared_distribution<long double>(df), x));
}

// The Greenhouse-Geisser epsilon from the conditions' covariance matrix
// S, double-centred: (trace)^2 / ((k - 1) sum of squared entries).
long double GreenhouseGeisser(const Rows& rows, const std::vector<long double>& means)
{
    const std::size_t n = rows.size(), k = means.size();
    std::vector<std::vector<long double>> s(k, std::vector<long double>(k));
    for (std::size_t a = 0; a < k; ++a) {
        for (std::size_t b = a; b < k; ++b) {
            CompensatedSum sum;
            for (const auto& row : rows) sum.Add((row[a] - means[a]) * (row[b] - means[b]));
            s[a][b] = s[b][a] = sum.Value() / (n - 1);
        }
    }
    std::vector<long double> rowMeans(k);
    CompensatedSum all;
    for (std::size_t a = 0; a < k; ++a) {
        CompensatedSum row;
        for (std::size_t b = 0; b < k; ++b) row.Add(s[a][b]);
        rowMeans[a] = row.Value() / k;
        all.Add(row.Value());
    }
    const long double grand = all.Value() / (k * k);
    CompensatedSum trace, squares;
    for (std::size_t a = 0; a < k; ++a) {
        for (std::size_t b = 0; b < k; ++b) {
            const long double centred = s[a][b] - rowMeans[a] - rowMeans[b] + grand;
            squares.Add(centred * centred);
            if (a == b) trace.Add(centred);
        }
    }
    const long double epsilon = trace.Value() * trace.Value() / ((k - 1) * squares.Value());
    // Rounding may take it a hair outside its bounds 1/(k - 1) and 1.
    return std::clamp(epsilon, 1.0L / (k - 1), 1.0L);
}

}  // namespace

TestResult RepeatedAnova(const Rows& rows)
{
    TestResult r;
    r.n = rows.size();
    const std::size_t k = rows.empty() ? 0 : rows[0].size();
    if (r.n < 2 || k < 2) {
        r.undefined = Undefined::TooFew;
        return r;
    }
    std::vector<long double> conditionMeans(k), participantMeans(r.n);
    CompensatedSum grandSum;
    for (std::size_t j = 0; j < k; ++j) {
        CompensatedSum sum;
        for (const auto& row : rows) sum.Add(row[j]);
        conditionMeans[j] = sum.Value() / r.n;
    }
    for (std::size_t i = 0; i < r.n; ++i) {
        participantMeans[i] = Sum(rows[i]) / k;
        grandSum.Add(Sum(rows[i]));
    }
    const long double grand = grandSum.Value() / (r.n * k);
    CompensatedSum conditions, participants, error;
    for (std::size_t j = 0; j < k; ++j) {
        const long double d = conditionMeans[j] - grand;
        conditions.Add(r.n * d * d);
    }
    for (std::size_t i = 0; i < r.n; ++i) {
        const long double d = participantMeans[i] - grand;
        participants.Add(k * d * d);
        for (std::size_t j = 0; j < k; ++j) {
            const long double e = rows[i][j] - participantMeans[i] - conditionMeans[j] + grand;
            error.Add(e * e);
        }
    }
    const long double ssConditions = conditions.Value(), ssParticipants = participants.Value();
    const long double ssError = error.Value();
    const long double df1 = k - 1, df2 = (r.n - 1) * (k - 1);
    r.df1 = df1;
    r.df2 = df2;
    const long double noise = ToleranceOf(rows).Spread();
    if (!(ssError > noise * noise * static_cast<long double>(r.n * k))) {
        r.undefined = Undefined::NoVariation;
        return r;
    }
    r.effect = ssConditions / (ssConditions + ssParticipants + ssError);
    const long double f = (ssConditions / df1) / (ssError / df2);
    r.statistic = f;
    r.p = UpperF(f, df1, df2);
    if (Singular(ContrastErrorOf({rows}))) {
        r.uncorrected = Undefined::SingularCovariance;
        return r;
    }
    const long double epsilon = GreenhouseGeisser(rows, conditionMeans);
    r.epsilon = epsilon;
    r.pCorrected = UpperF(f, epsilon * df1, epsilon * df2);
    r.epsilonHf = HuynhFeldt(epsilon, r.n - 1.0L, df1);
    if (r.epsilonHf) {
        r.pHf = UpperF(f, std::min(1.0L, *r.epsilonHf) * df1, std::min(1.0L, *r.epsilonHf) * df2);
    } else {
        r.uncorrected = Undefined::FewAsConditions;
    }
    return r;
}

TestResult Friedman(const Rows& rows)
{
    TestResult r;
    r.n = rows.size();
    const std::size_t k = rows.empty() ? 0 : rows[0].size();
    if (r.n < 2 || k < 2) {
        r.undefined = Undefined::TooFew;
        return r;
    }
    std::vector<CompensatedSum> rankSums(k);
    long double ties = 0;
    const Tolerance equal = ToleranceOf(rows);
    for (const auto& row : rows) {
        const Ranking ranking = Rank(row, equal);
        for (std::size_t j = 0; j < k; ++j) rankSums[j].Add(ranking.ranks[j]);
        ties += ranking.ties;
    }
    const long double n = r.n, kk = k;
    CompensatedSum squares;
    for (const CompensatedSum& sum : rankSums) {
        const long double d = sum.Value() - n * (kk + 1) / 2;
        squares.Add(d * d);
    }
    r.df1 = kk - 1;
    const long double correction = 1 - ties / (n * (kk * kk * kk - kk));
    if (!(correction > 0)) {
        r.undefined = Undefined::NoVariation;
        return r;
    }
    const long double chi = 12 * squares.Value() / (n * kk * (kk + 1)) / correction;
    r.statistic = chi;
    r.p = UpperChiSquare(chi, kk - 1);
    r.effect = chi / (n * (kk - 1));
    return r;
}

Tolerance ToleranceOf(const Rows& rows)
{
    Tolerance equal;
    for (const auto& row : rows) equal = Tolerance::Wider(equal, Tolerance::Of(row));
    return equal;
}

std::vector<long double> Holm(std::span<const long double> p)
{
    const std::size_t m = p.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<long double> adjusted(m);
    long double running = 0;
    for (std::size_t i = 0; i < m; ++i) {
        running = std::max(running, std::min(1.0L, (m - i) * p[order[i]]));
        adjusted[order[i]] = running;
    }
    return adjusted;
}

}  // namespace sdt::group
