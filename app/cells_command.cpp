#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/cells_options.h"
#include "app/plot_options.h"
#include "app/terminal.h"
#include "batch/cells_table.h"
#include "batch/group_data.h"
#include "plot/study_figures.h"

namespace sdt::terminal {

int RunCells(const Arguments& arguments)
{
    CellsOptions options;
    options.table = TableDefaults();
    PlotOptions plotOptions;
    try {
        CheckOptions(arguments, Mode::Cells);
        for (const GivenOption& option : arguments.options) {
            if (!ReadPlotOption(option, plotOptions)) ReadCellsOption(option, options);
        }
        FinishCellsOptions(options);
        if (arguments.operands.size() > 1) {
            throw UsageProblem("cells reads one table; " + std::to_string(arguments.operands.size()) +
                               " files were given");
        }
    } catch (const UsageProblem& problem) {
        return UsageError(Mode::Cells, problem.what());
    }
    const std::string_view file = arguments.operands.empty() ? std::string_view() : arguments.operands[0];
    return RunOnFile(file, PlotOutputs(plotOptions), [&](batch::ByteSource& in) {
        batch::Cells cells = batch::ReadCells(in, options.input, options.table.dialect);
        if (const std::string none = NoRowsText(cells); !none.empty()) {
            batch::WriteCells(cells, std::cout, options.table.digits, options.settings.correction);  // the header
            const int status = FinishOutput(kExitCalculationStopped);
            std::fprintf(stderr, "sdtreport: %s\n", none.c_str());
            return status;
        }
        if (const std::string missing = MissingTrialsText(cells, options.input.missing); !missing.empty()) {
            std::fprintf(stderr, "sdtreport: %s\n", missing.c_str());
        }
        const study::Correction correction = options.settings.correction;
        // A picture needs every cell's result at once; the table alone takes them one by one.
        std::optional<batch::StudyCells> study;
        if (!plotOptions.path.empty()) study = batch::ComputeStudyCells(std::move(cells), correction);
        const batch::RowTally tally =
            study ? batch::WriteCells(study->cells, study->results, std::cout, options.table.digits, correction)
                  : batch::WriteCells(cells, std::cout, options.table.digits, correction);
        int status = FinishOutput(tally.AllComplete() ? kExitSuccess : kExitCalculationStopped);
        if (!tally.AllComplete()) std::fprintf(stderr, "sdtreport: %s\n", IncompleteText(tally, "cells").c_str());
        if (study) status = DrawPlot(plotOptions, plot::RocOf(*study), status);
        return status;
    });
}

}  // namespace sdt::terminal
