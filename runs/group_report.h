#pragma once

#include <string>
#include <vector>

#include "analysis/study/input.h"
#include "runs/group_data.h"
#include "runs/group_tables.h"
#include "runs/report_words.h"

namespace sdt::runs {

// The readable report of a group analysis: the study, its missing and
// incomplete cells, then for each index its summaries, the tests within
// participants, between groups and of each participant; every number at
// `digits` significant digits, a p below 0.001 as "p < 0.001" with its value
// in parentheses.
std::vector<std::string> GroupReportLines(const StudyCells& study, const std::vector<IndexResult>& results,
                                          study::Correction correction, long double level, int digits,
                                          const ReportWords& words);

// One index's part of that report: its summaries and tests, after a blank line and its label.
void AppendIndexLines(std::vector<std::string>& lines, const StudyCells& study, const IndexResult& r, long double level,
                      int digits, const ReportWords& words);

}  // namespace sdt::runs
