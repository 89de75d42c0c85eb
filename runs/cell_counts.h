#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/study/input.h"
#include "runs/data_error.h"
#include "runs/roles.h"
#include "runs/trial_values.h"
#include "table/byte_source.h"
#include "table/dialect.h"
#include "table/row_filter.h"
#include "table/table_error.h"

namespace sdt::runs {

// What to do with a trial that has no response.
enum class MissingResponse { Refuse, Skip, No };

// How a study's own table is read into cells.
struct CellsInput {
    std::optional<Layout> layout;        // found from the header where not chosen
    RoleNames columns;                   // named columns; the others found by name
    std::optional<Vocabulary> stimulus;  // --signal and --noise, else the usual words
    std::optional<Vocabulary> response;  // --yes and --no, else the usual words
    MissingResponse missing = MissingResponse::Refuse;
    std::vector<std::string> naWords;  // the table's own words for a missing value, beside NA, N/A, ...
    bool groupByName = false;          // a column named "group" is the group (FindRoles)
    std::vector<table::WhereClause> where;
    // The most levels a condition or a group column may have; none: the
    // usual limit, which a trial log also keeps under a tenth of its rows.
    std::optional<std::size_t> maxLevels;
    // The order of the conditions and of the groups, each level named once;
    // empty: the order of first appearance.
    std::vector<std::string> conditionOrder, groupOrder;
    // With a rating (or confidence) column, its values in order, from the
    // surest "noise" to the surest "signal" (from the least sure to the
    // surest), as WordKey writes them; empty: the values are numbers, in
    // ascending order.
    std::vector<std::string> ratingOrder;
    // A count table of ratings: the columns of each level's count, from the
    // surest "noise" to the surest "signal", for signal and for noise
    // trials (as many of each); a row per participant and condition.
    std::vector<std::string> signalCounts, noiseCounts;
    // A window shows what it can: a row that cannot be taken is set aside
    // with its reason, and the others are read.
    bool setRowsAside = false;
};

// One participant's trials of one item in one condition.
struct ItemCounts {
    std::uint32_t item = 0;  // in Cells::items
    long double hits = 0, signalTrials = 0, falseAlarms = 0, noiseTrials = 0;
    long line = 0;  // where its first row is
};

// One participant's trials in one condition.
struct Cell {
    std::string participant;
    std::string condition;  // empty where the table has no condition column
    std::string group;      // empty where no group column is named, or the participant's group is missing
    std::uint32_t participantNumber = 0, conditionNumber = 0;  // in Cells::participants and Cells::conditions
    long double hits = 0, signalTrials = 0, falseAlarms = 0, noiseTrials = 0;
    long line = 0;  // where the cell's first row is
    // A count table's cell whose count is not one: the refusal and the
    // header's name of its column.
    std::optional<study::InputError> refused;
    std::string refusedColumn;
    // With an item column, the same trials by item, in order of first appearance.
    std::vector<ItemCounts> items;
    // With a rating column, or a confidence column beside the responses:
    // the trials by level of Cells::ratingLevels. The yes/no counts above
    // are then left at 0.
    std::vector<long double> ratingNoise, ratingSignal;
};

struct Cells {
    std::vector<Cell> cells;                // by participant, then condition, each in order of first appearance
    std::vector<std::string> participants;  // in order of first appearance in the table
    std::vector<std::string> conditions;    // in the order asked for, else of first appearance
    std::vector<std::string> groupOrder;    // the groups' order asked for; empty: first appearance
    std::vector<std::string> items;         // with an item column, in order of first appearance
    // With ratings, the scale's levels from the surest "noise" to the surest
    // "signal"; with confidences, "no" at each confidence from the surest
    // down, then "yes" from the least sure up ("no 3", ..., "yes 3").
    std::vector<std::string> ratingLevels;
    // Without --rating-order, the numbers the ratings held, ascending: the
    // scale has no level for a number no trial used.
    std::vector<std::string> ratingValuesSeen;
    std::uint64_t rowsRead = 0;  // the rows after the header
    std::uint64_t rows = 0;      // of them, those kept by the filters, set-aside ones included
    // Trials without a response (or stimulus) that --missing left out or
    // counted as "no".
    std::uint64_t trialsLeftOut = 0, trialsCountedNo = 0;
    // Rows a --where comparing numbers left out, their field not a number, and the first of them.
    std::uint64_t rowsNotNumber = 0;
    std::optional<table::NotANumberRow> firstNotNumber;
    table::CsvDialect dialect;
    bool grouped = false;  // a group column was named
    // How the table was read: its columns, the role each plays, its layout.
    std::vector<std::string> header;
    RoleColumns roles;
    Layout layout = Layout::Trials;
    // The rows set aside (the first kMaxSetAside of them), and how many in all.
    std::vector<RowSetAside> setAside;
    std::uint64_t setAsideCount = 0;
};

inline constexpr std::size_t kMaxSetAside = 1000;
// More conditions or groups than a study has: a column chosen by mistake
// (reaction times, trial numbers), whose levels would only fill memory.
inline constexpr std::size_t kDefaultMaxLevels = 1000;
// A rating scale's most levels (0 to 100 is the finest in use); a column of
// more values (reaction times, trial numbers) was chosen by mistake.
inline constexpr std::size_t kMaxRatingLevels = 101;

// Reads a trial log (rows add up) or a count table (one row per cell),
// keeping the rows every --where keeps; memory grows with the cells, not the
// rows. Throws table::TableError where the bytes are not a table, and
// DataError with the line, the column and the value where the study cannot
// be taken: a stimulus or response value it does not know, a trial without
// a response (unless told what to do), two rows of one cell in a count
// table, a participant whose group changes; or, where rows are set aside,
// throws only for what spoils the whole table. A condition or group column
// with more levels than a study has stops it at once. A missing value (study::IsMissingValue) in a group column leaves
// the participant's group to its other rows, or to none. With an item
// column every trial needs an item; a count table's rows are then each of
// one item.
Cells ReadCells(table::ByteSource& in, const CellsInput& input, table::DialectChoice dialect);

}  // namespace sdt::runs
