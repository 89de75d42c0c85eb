#pragma once

#include <optional>
#include <vector>

#include "analysis/group/outcome.h"
#include "analysis/group/repeated.h"

namespace sdt::group {

// Participants' values by group: groups[g][i][j] is participant i of group g
// in condition j, every row as long as the others.
using GroupedRows = std::vector<Rows>;

// Mauchly's test of sphericity: W, the chi-square and its df, p as R's
// mauchly.test computes it (Anderson's second-order approximation).
struct Sphericity {
    long double w = 1, chiSquare = 0, df = 0, p = 1;
};

// The within factor's terms' corrections: Greenhouse-Geisser's epsilon in
// TestResult::epsilon and pCorrected; Huynh-Feldt's in Lecoutre's form,
// uncapped, and the p of F on min(1, epsilon) times each df.
struct WithinTerm {
    TestResult test;
    std::optional<long double> epsilonHf, pHf;
};

// A split-plot ANOVA: the groups between participants, the conditions
// within. Type 3 sums of squares with sum-to-zero contrasts; generalised
// eta squared with the group measured (Olejnik and Algina 2003). Mauchly's
// test where there are three or more conditions.
struct MixedAnova {
    TestResult group;
    WithinTerm condition, interaction;
    std::optional<Sphericity> mauchly;
};

MixedAnova MixedDesignAnova(const GroupedRows& groups);

}  // namespace sdt::group
