#include "analysis/group/sphericity.h"

#include <algorithm>
#include <cmath>

#include <boost/math/distributions/chi_squared.hpp>

#include "analysis/group/sums.h"

namespace sdt::group {

namespace {

using Matrix = std::vector<std::vector<long double>>;

long double UpperChiSquare(long double x, long double df)
{
    return boost::math::cdf(boost::math::complement(boost::math::chi_squared_distribution<long double>(df), x));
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
// nothing where it is not positive definite. A pivot within rounding of 0
// counts as 0: a matrix of rank below its size rarely gives an exact one.
std::optional<long double> LogDeterminant(Matrix a)
{
    const std::size_t p = a.size();
    long double largest = 0;
    for (std::size_t j = 0; j < p; ++j) largest = std::max(largest, a[j][j]);
    const long double zero = largest * 1e-13L;
    long double log = 0;
    for (std::size_t j = 0; j < p; ++j) {
        long double d = a[j][j];
        for (std::size_t k = 0; k < j; ++k) d -= a[j][k] * a[j][k];
        if (!(d > zero)) return std::nullopt;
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

}  // namespace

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

ContrastError ContrastErrorOf(const GroupedRows& groups)
{
    ContrastError out;
    std::size_t k = 0;
    for (const auto& rows : groups) {
        if (!rows.empty()) k = rows[0].size();
    }
    if (k < 2) return out;
    const std::size_t p = k - 1;
    const Matrix c = Helmert(k);
    out.ssp.assign(p, std::vector<long double>(p, 0));
    std::size_t n = 0, nonEmpty = 0;
    for (const auto& rows : groups) {
        if (rows.empty()) continue;
        n += rows.size();
        ++nonEmpty;
        std::vector<std::vector<long double>> z(rows.size(), std::vector<long double>(p));
        std::vector<long double> mean(p);
        for (std::size_t r = 0; r < p; ++r) {
            CompensatedSum all;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                CompensatedSum s;
                for (std::size_t j = 0; j < k; ++j) s.Add(c[r][j] * rows[i][j]);
                z[i][r] = s.Value();
                all.Add(z[i][r]);
            }
            mean[r] = all.Value() / rows.size();
        }
        for (std::size_t r = 0; r < p; ++r) {
            for (std::size_t s = r; s < p; ++s) {
                CompensatedSum sum;
                for (const auto& zi : z) sum.Add((zi[r] - mean[r]) * (zi[s] - mean[s]));
                out.ssp[r][s] += sum.Value();
            }
        }
    }
    for (std::size_t r = 0; r < p; ++r) {
        for (std::size_t s = 0; s < r; ++s) out.ssp[r][s] = out.ssp[s][r];
    }
    out.df = static_cast<long double>(n) - static_cast<long double>(nonEmpty);
    return out;
}

long double GreenhouseGeisser(const ContrastError& error)
{
    const long double p = static_cast<long double>(error.ssp.size());
    const long double trace = Trace(error.ssp);
    // Rounding may take it a hair outside its bounds.
    return std::clamp(trace * trace / (p * TraceOfSquare(error.ssp)), 1 / p, 1.0L);
}

bool Singular(const ContrastError& error)
{
    const long double p = static_cast<long double>(error.ssp.size());
    return error.df < p || !LogDeterminant(error.ssp);
}

std::optional<long double> HuynhFeldt(long double gg, long double errorDf, long double p)
{
    if (errorDf <= p) return std::nullopt;
    const long double denominator = p * (errorDf - p * gg);
    if (!(denominator > 0)) return std::nullopt;
    return ((errorDf + 1) * p * gg - 2) / denominator;
}

std::optional<Sphericity> Mauchly(const ContrastError& error)
{
    const long double p = static_cast<long double>(error.ssp.size()), n = error.df;
    if (p < 2 || n < p) return std::nullopt;
    const std::optional<long double> logDet = LogDeterminant(error.ssp);
    if (!logDet) return std::nullopt;
    Sphericity s;
    const long double logW = *logDet - p * std::log(Trace(error.ssp) / p);
    s.w = std::exp(logW);
    const long double rho = 1 - (2 * p * p + p + 2) / (6 * p * n);
    const long double w2 = (p + 2) * (p - 1) * (p - 2) * (2 * p * p * p + 6 * p * p + 3 * (p + 1) + 2) /
                           (288 * (n * p * rho) * (n * p * rho));
    s.chiSquare = -n * rho * logW;
    s.df = p * (p + 1) / 2 - 1;
    const long double pr1 = UpperChiSquare(s.chiSquare, s.df), pr2 = UpperChiSquare(s.chiSquare, s.df + 4);
    s.p = std::clamp(pr1 + w2 * (pr2 - pr1), 0.0L, 1.0L);
    return s;
}

}  // namespace sdt::group
