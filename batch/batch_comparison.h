#pragma once

#include <istream>
#include <ostream>
#include <stdexcept>

namespace sdt {

// The input cannot be read as a table of comparisons: no header, a missing
// or repeated column, malformed CSV. what() says what and where.
class BatchInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kDefaultBatchDigits = 15;

// Reads a CSV table with the columns f1, h1, f2, h2 and n (any others are
// passed through in front) and writes one result row for each input row, in
// order, as the rows arrive. Rates and counts use the window's syntax with "."
// as the decimal separator; computed values have `digits` significant digits.
// A row that is refused or stops keeps its place, with what was computed and
// the reason in its error column. Returns whether every row succeeded.
bool WriteBatchComparison(std::istream& in, std::ostream& out, int digits = kDefaultBatchDigits);

}  // namespace sdt
