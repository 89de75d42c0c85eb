#pragma once

#include <ostream>
#include <vector>

#include "analysis/study/input.h"
#include "batch/byte_source.h"
#include "batch/cell_counts.h"
#include "batch/options.h"
#include "batch/row_pipeline.h"
#include "batch/study_outcome.h"

namespace sdt::batch {

// What the study engine makes of a cell's counts as one session, and what
// the cell says of itself.
struct CellResult {
    std::optional<study::SessionRates> rates;
    std::optional<study::SessionIndices> indices;
    Outcome outcome;
};

CellResult ComputeCell(const Cell& cell, study::Correction correction);

// The cells table of cells read already: header, then a row for each.
RowTally WriteCells(const Cells& cells, std::ostream& out, int digits, study::Correction correction);
// The same of cells computed already: `results[i]` is the ith cell's.
RowTally WriteCells(const Cells& cells, const std::vector<CellResult>& results, std::ostream& out, int digits,
                    study::Correction correction);

// Reads a trial log or a count table into cells (ReadCells) and writes one
// row for each: participant, [group,] condition, the four counts, the raw
// and corrected rates and every index of the study analysis of one session,
// then the correction, an error code and the reason, in the table's
// dialect. The indices are those `study` computes from the same counts, bit
// for bit. Returns how the cells came out.
RowTally WriteCellsTable(ByteSource& in, std::ostream& out, const Options& options, const CellsInput& input,
                         const study::Settings& settings);

}  // namespace sdt::batch
