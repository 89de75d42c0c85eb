#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "runs/roles.h"
#include "runs/trial_values.h"
#include "table/table_error.h"

namespace sdt::runs {

// What makes a study's table unusable, though it reads as a table.
enum class DataProblem {
    NoSessionRates,       // session: it has neither counts nor rates
    CountsAndRates,       // session; given: its count and rate columns
    MissingPartner,       // column; partner: the column it needs beside it
    NamedColumnMissing,   // column: the name given; role; header
    UnknownLayout,        // both: columns of both layouts, else of neither; header
    AmbiguousRoles,       // role, otherRole; column, otherColumn: the two that could be it
    MissingRoles,         // layout; needs, found, missing; header
    UnknownValue,         // column; value; values: what it takes; valuesOf: which role's words
    EmptyResponse,        // column; value: the missing value as written
    MissingStimulus,      // column; value: the missing value as written
    EmptyParticipant,     // column
    EmptyItem,            // column; value: the missing value as written
    DuplicateCell,        // participant; condition, where there is a condition column; item, where there is an
                          // item column; firstLine
    GroupChanges,         // participant; value: the group here; otherValue, firstLine: the group before
    GroupIsParticipant,   // column: the one named as the group, which holds the participants
    TooManyLevels,        // column; role: condition or group; levels; rows, where the levels outgrew them
    UnknownLevel,         // role: condition or group; value: a level the order names that the table lacks
    MissingLevel,         // role: condition or group; value: a level of the table the order leaves out
    EmptyRating,          // column; value: the missing value as written
    RatingNotNumber,      // column; value: a rating that is not a number, where no order of the values is given
    UnknownRating,        // column; value; given: the order of the values, which lacks it
    RatingCountsMissing,  // column: a level's count column the header lacks; header
    TooManyRatings,       // column; levels: the most a rating scale may have, which its values passed
    ColumnTwice,          // column: one named for two things; role, otherRole: each, none for a rating level's counts
};

// Everything a face needs to put a problem into its own words. Columns and
// values are as the table writes them.
struct DataFault {
    DataProblem problem = DataProblem::UnknownLayout;
    long line = 0;
    std::string column{}, otherColumn{}, partner{};
    std::string value{}, otherValue{};
    std::string participant{}, condition{}, item{};
    std::optional<Role> role{}, otherRole{};
    int session = 0;
    std::vector<std::string> given{};
    bool both = false;
    Layout layout = Layout::Trials;
    std::vector<RoleNeed> needs{}, missing{};
    std::vector<std::pair<Role, std::string>> found{};  // each role found, with its column
    Vocabulary values{};
    Role valuesOf = Role::Stimulus;  // Stimulus, Response or Correct
    long firstLine = 0;
    std::size_t levels = 0, rows = 0;
    std::vector<std::string> header{};  // the header's columns
};

// A study's table that cannot be taken. It carries no words: each face
// writes its own.
class DataError : public std::exception {
public:
    explicit DataError(DataFault fault) : fault_(std::move(fault)) {}
    const DataFault& fault() const noexcept { return fault_; }
    DataProblem problem() const noexcept { return fault_.problem; }
    long line() const noexcept { return fault_.line; }
    const char* what() const noexcept override { return "unusable study table"; }

private:
    DataFault fault_;
};

// Why a row was set aside: the table could not read it, or the study could
// not take it.
using RowSetAside = std::variant<table::TableError, DataError>;

}  // namespace sdt::runs
