#include <string>
#include <string_view>

#include "app/cells_options.h"
#include "app/plot_options.h"
#include "app/table_folder.h"
#include "app/terminal.h"
#include "io/printable.h"
#include "plot/study_figures.h"
#include "runs/group_run.h"
#include "runs/table_words.h"

namespace sdt::terminal {

namespace {

using io::Printable;

constexpr int kReportDigits = 4;

struct GroupOptions {
    CellsOptions cells;
    PlotOptions plot;
    runs::GroupRequest request;
    std::string csvFolder;
};

const std::vector<const char*> kTables = {"cells.csv", "summary.csv", "tests.csv"};

// Every file the command writes, for the check that none is the table read.
std::vector<OutputFile> Outputs(const GroupOptions& options)
{
    std::vector<OutputFile> outputs = PlotOutputs(options.plot);
    for (OutputFile& file : TableOutputs(options.csvFolder, kTables)) outputs.push_back(std::move(file));
    return outputs;
}

std::vector<group::GroupIndex> ReadIndices(std::string_view text)
{
    std::vector<group::GroupIndex> indices;
    for (const std::string& code : runs::WordList(text)) {
        const std::optional<group::GroupIndex> index = group::IndexNamed(code);
        if (!index) {
            throw UsageProblem("--index takes dprime, c, lnbeta, lambda, aprime, bdoubleprime, h or f, not \"" + code +
                               "\"");
        }
        if (std::find(indices.begin(), indices.end(), *index) == indices.end()) indices.push_back(*index);
    }
    return indices;
}

bool WriteGroupTables(const std::string& folder, const runs::GroupRun& run)
{
    return WriteTables(
        folder, {{kTables[0], run.CellsTable()}, {kTables[1], run.SummaryTable()}, {kTables[2], run.TestsTable()}},
        run.study.cells.dialect);
}

int Run(table::ByteSource& in, const GroupOptions& options)
{
    std::optional<runs::Cells> cells = ReadCellsToAnalyse(in, options.cells);
    if (!cells) return kExitCalculationStopped;
    const runs::GroupRun run = runs::RunGroup(std::move(*cells), options.request);
    for (const std::string& line : run.report) std::printf("%s\n", Printable(line).c_str());
    if (!options.csvFolder.empty() && !WriteGroupTables(options.csvFolder, run)) return FinishOutput(kExitOutputFailed);
    int status = FinishOutput(run.cellTally.AllComplete() ? kExitSuccess : kExitCalculationStopped);
    if (!run.cellTally.AllComplete()) {
        std::fprintf(
            stderr, "sdtreport: %s\n",
            IncompleteText(run.cellTally, "cells", "the error column of cells.csv or of sdtreport cells").c_str());
    }
    if (!options.plot.path.empty()) {
        const runs::IndexResult& drawn = run.Drawn();
        const plot::Intervals intervals = options.plot.intervals.value_or(plot::DefaultIntervals(drawn));
        status = DrawPlot(options.plot, plot::ConditionsOf(run.study, drawn, options.request.level, intervals), status);
    }
    return status;
}

}  // namespace

int RunGroup(const Arguments& arguments)
{
    GroupOptions options;
    options.cells.table.digits = kReportDigits;
    std::string_view file;
    try {
        CheckOptions(arguments, Mode::Group);
        for (const GivenOption& option : arguments.options) {
            if (ReadCellsOption(option, options.cells) || ReadPlotOption(option, options.plot)) continue;
            if (option.name == "--level") {
                options.request.level = ReadLevelOption(option.value);
            } else if (option.name == "--index") {
                options.request.indices = ReadIndices(option.value);
            } else if (option.name == "--pairwise") {
                options.request.everyPair = true;
            } else if (option.name == "--csv") {
                options.csvFolder = ReadCsvFolder(option.value);
            } else if (option.name == "--csv-digits") {
                options.request.tableDigits = ReadCsvDigits(option.value);
            }
        }
        FinishCellsOptions(options.cells);
        FinishPlotOptions(options.plot);
        options.request.correction = options.cells.settings.correction;
        options.request.reportDigits = options.cells.table.digits;
        options.request.drawn = options.plot.index ? *options.plot.index : options.request.indices.front();
        file = OnlyTable(arguments, "group");
    } catch (const UsageProblem& problem) {
        return UsageError(Mode::Group, problem.what());
    }
    return RunOnFile(file, Outputs(options), [&](table::ByteSource& in) { return Run(in, options); });
}

}  // namespace sdt::terminal
