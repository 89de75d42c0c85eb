#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/study/input.h"
#include "analysis/study/row.h"
#include "runs/row_result.h"

namespace sdt::runs {

// What a row of a study table says of itself: its result, what is wrong
// with it as kinds (for a face's own words), and as the table's error code
// and English reason (empty for a complete row).
struct RowVerdict {
    std::string code{};
    std::string error{};
    RowResult result = RowResult::Complete;
    std::optional<study::InputError> refused{};
    std::vector<study::RowProblem> problems{};
};

// A row whose input was refused; `where` goes in front of the words.
RowVerdict Refused(const study::InputError& refused, std::string_view where);

// A computed row with its problems: the first problem's code, every
// problem's words.
RowVerdict WithProblems(const std::vector<study::RowProblem>& problems);

}  // namespace sdt::runs
