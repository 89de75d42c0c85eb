#pragma once

#include <string>
#include <vector>

#include "table/dialect.h"

namespace sdt::runs {

inline constexpr int kDefaultDigits = 15;

// The report's advice on what would keep or compute more, in the terms of
// the face that shows it; these are the terminal tool's.
struct ReportHints {
    std::string keepRatesAtBound = "--correction loglinear keeps them";
    std::string computeEveryPair = "--pairwise computes them";
    std::string simplerRandomEffects = "a simpler --random may suit them";
};

// What every kind of table takes.
struct Options {
    int digits = kDefaultDigits;       // significant digits of computed values
    table::DialectChoice dialect;      // settled from the header where not chosen
    unsigned jobs = 1;                 // threads computing rows
    std::vector<std::string> naWords;  // the table's own words for a missing count, beside NA, N/A, ...
};

}  // namespace sdt::runs
