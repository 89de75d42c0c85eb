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

// The group analysis, in English: why a statistic is not given.
std::string UndefinedText(group::Undefined undefined);

}  // namespace sdt::runs
