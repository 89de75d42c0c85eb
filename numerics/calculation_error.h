#pragma once

#include <stdexcept>

namespace sdt {

// A calculation that stops: what() is the text the user sees.
class CalculationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FloatErrorKind { DivisionByZero, InvalidOperation, Overflow };

class FloatError : public CalculationError {
public:
    explicit FloatError(FloatErrorKind kind);
    FloatErrorKind kind() const noexcept { return kind_; }

private:
    FloatErrorKind kind_;
};

// InverseNormal was asked for a rate at or outside 0 and 1.
class NoDeviateError : public CalculationError {
public:
    NoDeviateError();
};

[[noreturn]] void ThrowFloatError(FloatErrorKind kind);

}  // namespace sdt
