#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/group/index.h"
#include "analysis/study/input.h"
#include "runs/cell_counts.h"
#include "runs/group_data.h"
#include "runs/group_tables.h"
#include "runs/options.h"
#include "runs/report_words.h"
#include "runs/row_result.h"
#include "table/output_table.h"

namespace sdt::runs {

// What a group analysis is asked for.
struct GroupRequest {
    study::Correction correction = study::Correction::None;
    long double level = 0.95L;
    std::vector<group::GroupIndex> indices = {group::GroupIndex::DPrime, group::GroupIndex::C};
    group::GroupIndex drawn = group::GroupIndex::DPrime;  // the index of the conditions picture
    bool everyPair = false;                               // pairwise tests of many conditions too
    int tableDigits = kDefaultDigits;
    int reportDigits = 4;
    ReportWords words;  // the report's phrases, in the language of the face showing it
};

// A study's cells analysed across participants: everything either face shows.
struct GroupRun {
    StudyCells study;
    std::vector<IndexResult> results;  // one for each index asked for
    group::GroupIndex drawn = group::GroupIndex::DPrime;
    std::optional<IndexResult> drawnAlone;  // the picture's index where it is none of them
    RowTally cellTally;                     // how the cells came out
    std::vector<std::string> report;        // the readable report
    int tableDigits = kDefaultDigits;

    // The picture's index analysed.
    const IndexResult& Drawn() const;

    // The three tables, referring to the run.
    table::OutputTable CellsTable() const;
    table::OutputTable SummaryTable() const;
    table::OutputTable TestsTable() const;
};

GroupRun RunGroup(Cells cells, const GroupRequest& request);

}  // namespace sdt::runs
