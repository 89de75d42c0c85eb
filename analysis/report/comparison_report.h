#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "analysis/report/session_indices.h"

namespace sdt::report {

// Takes one report line (UTF-8, no terminator) and adds it to some output.
using LineSink = std::function<void(const std::string& line)>;

inline constexpr int kReportLineCount = 30;

// Hands the thirty report lines to the sink, each the moment its value is
// computed. A CalculationError stops it after the lines already handed over.
void WriteComparisonReport(SessionRates first, SessionRates second, std::int32_t n, const LineSink& sink,
                           char32_t separator);

}  // namespace sdt::report
