#pragma once

#include <cstdint>

namespace sdt::report {

// A positive value as 0.d1 d2 ... d18 x 10^exponent, correct to 18 significant
// digits (rounded to nearest, ties to even); digits holds d1..d18 as an integer.
struct DecimalDigits {
    std::uint64_t digits;
    int exponent;
};

// magnitude must be positive, finite and normal.
DecimalDigits EighteenDigits(long double magnitude);

// The same through the C library's printf, which is exact for every value
// but several times slower; kept as the reference for the fast path.
DecimalDigits EighteenDigitsByPrintf(long double magnitude);

}  // namespace sdt::report
