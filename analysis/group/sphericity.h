#pragma once

#include <optional>
#include <vector>

namespace sdt::group {

// Participants' values in each condition: rows[i][j] is participant i in
// condition j, every row as long as the others.
using Rows = std::vector<std::vector<long double>>;

// The same by group: groups[g][i][j] is participant i of group g in
// condition j.
using GroupedRows = std::vector<Rows>;

// Mauchly's test of sphericity: W, the chi-square and its df, p by
// Anderson's second-order approximation (An Introduction to Multivariate
// Statistical Analysis, sec. 10.7.4) as R's mauchly.test and car compute
// it: they write the conditions' number where Anderson has the contrasts'
// in one term of omega2 (3k for 3(k - 1)), which moves p slightly from four
// conditions on; researchers compare with R, so R's form is kept.
struct Sphericity {
    long double w = 1, chiSquare = 0, df = 0, p = 1;
};

// The within factor's error as k - 1 orthonormal contrasts: their sums of
// squares and products about each group's means, pooled over the groups,
// and the error's degrees of freedom (participants less groups).
struct ContrastError {
    std::vector<std::vector<long double>> ssp;
    long double df = 0;
};

ContrastError ContrastErrorOf(const GroupedRows& groups);

// Whether the error's covariance is singular (also where it has fewer df
// than contrasts), so that no epsilon and no Mauchly's test describe it.
bool Singular(const ContrastError& error);

// Greenhouse-Geisser's epsilon, within its bounds 1 / (k - 1) and 1.
long double GreenhouseGeisser(const ContrastError& error);

// Huynh-Feldt's epsilon in Lecoutre's form, as R's car gives it: uncapped;
// nothing where the error has no more df than contrasts (as few
// participants as conditions) or its denominator is not positive, where it
// has no meaning.
std::optional<long double> HuynhFeldt(long double greenhouseGeisser, long double errorDf, long double contrasts);

// Nothing where the error is singular or has fewer df than contrasts.
std::optional<Sphericity> Mauchly(const ContrastError& error);

// The k - 1 orthonormal Helmert contrasts of k conditions, as rows.
std::vector<std::vector<long double>> Helmert(std::size_t k);

}  // namespace sdt::group
