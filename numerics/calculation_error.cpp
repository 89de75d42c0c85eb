#include "numerics/calculation_error.h"

namespace sdt {

namespace {

const char* FloatErrorText(FloatErrorKind kind)
{
    switch (kind) {
    case FloatErrorKind::DivisionByZero: return "Floating point division by zero";
    case FloatErrorKind::InvalidOperation: return "Invalid floating point operation";
    case FloatErrorKind::Overflow: return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

}  // namespace

FloatError::FloatError(FloatErrorKind kind) : CalculationError(FloatErrorText(kind)), kind_(kind) {}

NoDeviateError::NoDeviateError()
    : CalculationError("率には 0 より大きく 1 より小さい値を設定して下さい。")
{
}

void ThrowFloatError(FloatErrorKind kind) { throw FloatError(kind); }

}  // namespace sdt
