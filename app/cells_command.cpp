#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/cells_options.h"
#include "app/plot_options.h"
#include "app/terminal.h"
#include "plot/study_figures.h"
#include "runs/cells_table.h"
#include "runs/group_data.h"

namespace sdt::terminal {

int RunCells(const Arguments& arguments)
{
    CellsOptions options;
    options.table = TableDefaults();
    PlotOptions plotOptions;
    std::string_view file;
    try {
        CheckOptions(arguments, Mode::Cells);
        for (const GivenOption& option : arguments.options) {
            if (!ReadPlotOption(option, plotOptions)) ReadCellsOption(option, options);
        }
        FinishCellsOptions(options);
        FinishPlotOptions(plotOptions);
        file = OnlyTable(arguments, "cells");
    } catch (const UsageProblem& problem) {
        return UsageError(Mode::Cells, problem.what());
    }
    return RunOnFile(file, PlotOutputs(plotOptions), [&](table::ByteSource& in) {
        runs::Cells cells = runs::ReadCells(in, options.input, options.table.dialect);
        if (const std::string none = NoRowsText(cells); !none.empty()) {
            runs::RowTally uncounted;
            table::WriteCsv(runs::CellsTable(cells, options.table.digits, options.settings.correction, uncounted),
                            cells.dialect, std::cout);  // the header
            const int status = FinishOutput(kExitCalculationStopped);
            std::fprintf(stderr, "sdtreport: %s\n", none.c_str());
            return status;
        }
        TellWhatWasLeftOut(cells, options.input.missing);
        const study::Correction correction = options.settings.correction;
        // A picture needs every cell's result at once; the table alone takes them one by one.
        std::optional<runs::StudyCells> study;
        if (!plotOptions.path.empty()) study = runs::ComputeStudyCells(std::move(cells), correction);
        runs::RowTally tally;
        if (study) {
            for (const runs::CellResult& result : study->results) ++tally[result.verdict.result];
            table::WriteCsv(runs::CellsTable(study->cells, study->results, options.table.digits, correction),
                            study->cells.dialect, std::cout);
        } else {
            table::WriteCsv(runs::CellsTable(cells, options.table.digits, correction, tally), cells.dialect, std::cout);
        }
        int status = FinishOutput(tally.AllComplete() ? kExitSuccess : kExitCalculationStopped);
        if (!tally.AllComplete()) std::fprintf(stderr, "sdtreport: %s\n", IncompleteText(tally, "cells").c_str());
        if (study) status = DrawPlot(plotOptions, plot::RocOf(*study), status);
        return status;
    });
}

}  // namespace sdt::terminal
