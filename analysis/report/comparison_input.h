#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analysis/report/input_syntax.h"
#include "analysis/report/session_indices.h"

namespace sdt::report {

struct ComparisonInput {
    SessionRates first;
    SessionRates second;
    std::int32_t n;
};

// The five texts in the order they are read: f and h of session 1, f and h
// of session 2, then N.
inline constexpr std::size_t kComparisonFieldCount = 5;
using ComparisonTexts = std::array<std::string_view, kComparisonFieldCount>;

// Field names as batch columns; the terminal shows them in capitals.
inline constexpr std::array<const char*, kComparisonFieldCount> kComparisonFieldNames = {"f1", "h1", "f2", "h2", "n"};

// The first refused text: which field, and the fields read before it.
class ComparisonFieldRefused : public InputRefused {
public:
    ComparisonFieldRefused(std::size_t field, const ComparisonInput& readSoFar) : field_(field), readSoFar_(readSoFar)
    {
    }
    std::size_t field() const noexcept { return field_; }
    const ComparisonInput& readSoFar() const noexcept { return readSoFar_; }

private:
    std::size_t field_;
    ComparisonInput readSoFar_;
};

// Reads the four rates with the given decimal separator, then N; throws
// ComparisonFieldRefused at the first text that is refused.
ComparisonInput ReadComparisonInput(const ComparisonTexts& texts, char32_t separator);

}  // namespace sdt::report
