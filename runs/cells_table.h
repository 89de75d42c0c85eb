#pragma once

#include <vector>

#include "analysis/study/input.h"
#include "runs/cell_counts.h"
#include "runs/row_result.h"
#include "runs/row_verdict.h"
#include "table/output_table.h"

namespace sdt::runs {

// What the study engine makes of a cell's counts as one session, and what
// the cell says of itself.
struct CellResult {
    std::optional<study::SessionRates> rates;
    std::optional<study::SessionIndices> indices;
    RowVerdict verdict;
};

CellResult ComputeCell(const Cell& cell, study::Correction correction);

// The cells table: participant, [group,] condition, the four counts, the
// raw and corrected rates and every index of the study analysis of one
// session, then the correction, an error code and the reason. The indices
// are those `study` computes from the same counts, bit for bit. Both tables
// refer to the cells (and results) they are given.
//
// Of cells computed already: `results[i]` is the ith cell's.
table::OutputTable CellsTable(const Cells& cells, const std::vector<CellResult>& results, int digits,
                              study::Correction correction);
// Of cells read: each cell computed as its row is written, and counted in `tally`.
table::OutputTable CellsTable(const Cells& cells, int digits, study::Correction correction, RowTally& tally);

}  // namespace sdt::runs
