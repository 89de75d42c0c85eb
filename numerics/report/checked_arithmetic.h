#pragma once

#include <cmath>

#include "numerics/report/calculation_error.h"

// The operations that can leave the extended range or the real numbers.
// Each stops the calculation with the kind of fault it met, so that no
// infinity or NaN is ever passed on; underflow stays silent.
namespace sdt::report {

inline long double Finite(long double r)
{
    if (std::isnan(r)) ThrowFloatError(FloatErrorKind::InvalidOperation);
    if (std::isinf(r)) ThrowFloatError(FloatErrorKind::Overflow);
    return r;
}

inline long double Quotient(long double a, long double b)
{
    if (b == 0) {
        ThrowFloatError(a == 0 || std::isnan(a) ? FloatErrorKind::InvalidOperation : FloatErrorKind::DivisionByZero);
    }
    return Finite(a / b);
}

inline long double Product(long double a, long double b) { return Finite(a * b); }

inline long double Sum(long double a, long double b) { return Finite(a + b); }

inline long double Difference(long double a, long double b) { return Finite(a - b); }

// sqrt(-0) is -0, not a fault; only a value below zero is.
inline long double SquareRoot(long double a)
{
    if (a < 0 || std::isnan(a)) ThrowFloatError(FloatErrorKind::InvalidOperation);
    return std::sqrt(a);
}

}  // namespace sdt::report
