#include "runs/group_run.h"

#include <algorithm>

#include "runs/cells_table.h"
#include "runs/group_report.h"

namespace sdt::runs {

namespace {

// The result of the index among those analysed, where it is one of them.
const IndexResult* ResultOf(const std::vector<IndexResult>& results, group::GroupIndex index)
{
    const auto at = std::find_if(results.begin(), results.end(),
                                 [&](const IndexResult& r) { return r.index == index; });
    return at == results.end() ? nullptr : &*at;
}

}  // namespace

GroupRun RunGroup(Cells cells, const GroupRequest& request)
{
    GroupRun run;
    run.study = ComputeStudyCells(std::move(cells), request.correction);
    for (group::GroupIndex index : request.indices) {
        run.results.push_back(AnalyzeIndex(run.study, index, request.level, request.everyPair));
    }
    run.drawn = request.drawn;
    if (!ResultOf(run.results, request.drawn)) run.drawnAlone = AnalyzeIndex(run.study, request.drawn, request.level);
    for (const CellResult& result : run.study.results) ++run.cellTally[result.verdict.result];
    run.report = GroupReportLines(run.study, run.results, request.correction, request.level, request.reportDigits,
                                  request.words);
    run.tableDigits = request.tableDigits;
    return run;
}

const IndexResult& GroupRun::Drawn() const
{
    if (drawnAlone) return *drawnAlone;
    return *ResultOf(results, drawn);
}

table::OutputTable GroupRun::CellsTable() const
{
    return runs::CellsTable(study.cells, study.results, tableDigits, study.correction);
}

table::OutputTable GroupRun::SummaryTable() const { return runs::SummaryTable(results, tableDigits); }

table::OutputTable GroupRun::TestsTable() const { return runs::TestsTable(results, tableDigits); }

}  // namespace sdt::runs
