#pragma once

#include <string>
#include <vector>

namespace sdt::runs {

struct RocRun;
struct ReportWords;

// The readable report of a rating study: a line for each participant in
// each condition, which model each prefers, and every boundary in words.
std::vector<std::string> RocReportLines(const RocRun& run, int digits, const ReportWords& words);

}  // namespace sdt::runs
