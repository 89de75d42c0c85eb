#pragma once

#include <string>

#include "analysis/group/outcome.h"
#include "analysis/study/input.h"
#include "analysis/study/row.h"

// The English of the tables' error and note columns, which every face
// exports alike, and which the terminal prints.
namespace sdt::runs {

std::string InputErrorText(const study::InputError& error);
std::string RowProblemText(const study::RowProblem& problem);

// The group analysis, in English: why a statistic is not given, and how a
// rank test's p was found.
std::string UndefinedText(group::Undefined undefined);
std::string RankMethodText(group::Method method);

}  // namespace sdt::runs
