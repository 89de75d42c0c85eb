#pragma once

#include <cstdint>
#include <ostream>

#include <optional>
#include <string>
#include <vector>

#include "analysis/study/input.h"
#include "analysis/study/row.h"
#include "runs/options.h"
#include "runs/row_result.h"
#include "runs/row_verdict.h"
#include "table/byte_source.h"
#include "table/output_table.h"

namespace sdt::runs {

// Reads a study table (per session s: hits{s}, signal{s}, fas{s}, noise{s},
// or the rates h{s} and f{s} with signal{s} and noise{s}; other columns are
// passed through in front) and writes one row of every study value for each
// input row, in order, in the table's dialect, followed by the correction,
// an error code and the reason. Returns how the rows came out: refused,
// with values left empty (by a rate of 0 or 1, or otherwise), or complete.
// An unreadable table throws table::TableError, one without its sessions'
// columns DataError, naming the line.
//
// Where `results` is given, each row's values (for a picture of them) are
// kept there too, in input order, for at most `keepAtMost` rows (a picture
// of more is not drawn: their memory would be spent for nothing), and
// `passThroughNames` names the columns passed through, the first of them
// the one their labels come from.
struct StudyRowResult {
    long line;
    std::vector<std::string> passed;  // the passed-through fields
    std::optional<study::Row> row;
    RowVerdict verdict;

    // The first passed-through field, empty where there is none.
    std::string Label() const { return passed.empty() ? std::string() : passed[0]; }
};

RowTally WriteStudyTable(table::ByteSource& in, std::ostream& out, const Options& options,
                         const study::Settings& settings, std::vector<StudyRowResult>* results = nullptr,
                         std::vector<std::string>* passThroughNames = nullptr, std::size_t keepAtMost = SIZE_MAX);

// The rows kept as the table WriteStudyTable writes them, each value with
// its text at `digits` significant digits.
table::OutputTable StudyResultsTable(const std::vector<std::string>& passThroughNames,
                                     const std::vector<StudyRowResult>& rows, int digits, study::Correction correction);

}  // namespace sdt::runs
