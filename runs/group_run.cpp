#include "runs/group_run.h"

#include "runs/cells_table.h"
#include "runs/group_report.h"

namespace sdt::runs {

GroupRun RunGroup(Cells cells, const GroupRequest& request)
{
    GroupRun run;
    run.study = ComputeStudyCells(std::move(cells), request.correction);
    for (group::GroupIndex index : request.indices) {
        run.results.push_back(AnalyzeIndex(run.study, index, request.level, request.everyPair));
    }
    run.drawn = ResultFor(run.results, run.study, request.drawn, request.level);
    for (const CellResult& result : run.study.results) ++run.cellTally[result.verdict.result];
    run.report = GroupReportLines(run.study, run.results, request.correction, request.level, request.reportDigits);
    run.tableDigits = request.tableDigits;
    return run;
}

table::OutputTable GroupRun::CellsTable() const
{
    return runs::CellsTable(study.cells, study.results, tableDigits, study.correction);
}

table::OutputTable GroupRun::SummaryTable() const { return runs::SummaryTable(results, tableDigits); }

table::OutputTable GroupRun::TestsTable() const { return runs::TestsTable(results, tableDigits); }

}  // namespace sdt::runs
