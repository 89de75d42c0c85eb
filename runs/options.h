#pragma once

#include <string>
#include <vector>

#include "table/dialect.h"

namespace sdt::runs {

inline constexpr int kDefaultDigits = 15;

// What every kind of table takes.
struct Options {
    int digits = kDefaultDigits;       // significant digits of computed values
    table::DialectChoice dialect;      // settled from the header where not chosen
    unsigned jobs = 1;                 // threads computing rows
    std::vector<std::string> naWords;  // the table's own words for a missing count, beside NA, N/A, ...
};

}  // namespace sdt::runs
