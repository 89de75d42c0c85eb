#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runs/cell_counts.h"
#include "tests/read_file.h"

// The runs fixtures' studies read as the window reads them.
namespace sdt::study_window {

inline runs::Cells ReadStudy(const std::string& fixture, const std::vector<std::pair<runs::Role, std::string>>& roles)
{
    runs::CellsInput input;
    for (const auto& [role, column] : roles) input.columns[static_cast<std::size_t>(role)] = column;
    input.groupByName = true;
    const std::string text = ReadWholeFile(std::string(RUNS_FIXTURES) + "/" + fixture);
    table::StringSource in(text);
    return runs::ReadCells(in, input, {});
}

// Twelve participants in three conditions and two groups.
inline runs::Cells GroupStudy() { return ReadStudy("group/study.csv", {}); }

// Eight participants' confidence ratings in two conditions.
inline runs::Cells RatingStudy()
{
    return ReadStudy("ratings/recognition.csv", {{runs::Role::Participant, "subject"},
                                                 {runs::Role::Stimulus, "status"},
                                                 {runs::Role::Condition, "depth"},
                                                 {runs::Role::Rating, "confidence"}});
}

}  // namespace sdt::study_window
