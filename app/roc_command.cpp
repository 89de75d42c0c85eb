/*
 * Carries out the roc command: turns its arguments into options, reads the table into cells,
 * analyses them, and writes the report, the CSV tables and the plot. An option fault is thrown as
 * UsageProblem and caught in one place, before RunOnFile opens the table. RunOnFile then receives
 * the work as a callback, along with the files it may write, so that it can refuse one that is the
 * table being read. The exit status is settled once the report is flushed, and the plot step comes
 * last.
 */
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "app/cells_options.h"
#include "app/plot_options.h"
#include "app/progress.h"
#include "app/table_folder.h"
#include "app/terminal.h"
#include "io/printable.h"
#include "plot/study_figures.h"
#include "runs/roc_run.h"
#include "runs/trial_values.h"
#include "table/text.h"

namespace sdt::terminal {

namespace {

using io::Printable;

struct RocOptions {
    CellsOptions cells;
    PlotOptions plot;
    runs::RocRequest request;
    std::string csvFolder;
};

// Run pairs these names with their tables by position, so a change of order here must be made
// there too.
const std::vector<const char*> kTables = {"points.csv", "roc.csv", "fits.csv", "metad.csv"};
// With --index, the group analysis's tables beside them.
const std::vector<const char*> kGroupTables = {"summary.csv", "tests.csv"};

// Turns the text of --index into indices, in the order given. A code given twice is kept once, at
// its first place, so the analysis does not repeat it. An unknown code throws UsageProblem with
// the list of known ones, built from kRatingIndices so that it follows that table.
std::vector<runs::RatingIndex> ReadIndices(std::string_view text)
{
    std::vector<runs::RatingIndex> indices;
    for (const std::string& code : runs::WordList(text)) {
        const std::optional<runs::RatingIndex> index = runs::RatingIndexNamed(code);
        if (!index) {
            std::string known;
            for (runs::RatingIndex i : runs::kRatingIndices)
                known += (known.empty() ? "" : ", ") + std::string(runs::RatingIndexCode(i));
            throw UsageProblem("roc's --index takes " + known + "; not \"" + code + "\"");
        }
        if (std::find(indices.begin(), indices.end(), *index) == indices.end()) indices.push_back(*index);
    }
    return indices;
}

// Lists what the run may write, for the check against the table being read. The group tables are
// listed as soon as an index is asked for, although Run writes them only when there are group
// results; the check has to come before that is known.
std::vector<OutputFile> Outputs(const RocOptions& options)
{
    std::vector<const char*> names = kTables;
    if (!options.request.indices.empty()) names.insert(names.end(), kGroupTables.begin(), kGroupTables.end());
    std::vector<OutputFile> outputs = PlotOutputs(options.plot);
    for (OutputFile& file : TableOutputs(options.csvFolder, names)) outputs.push_back(std::move(file));
    return outputs;
}

std::string ProblemText(runs::RocProblem problem)
{
    switch (problem) {
    case runs::RocProblem::NoTrials: return "no trials to analyse";
    case runs::RocProblem::NoRatings: return "no ratings were read";
    }
    return {};
}

// Analyses the table and writes every result, returning the exit status. Results go to standard
// output and the files, problems to standard error. A table without usable trials or ratings ends
// after the report lines, with no CSV files or plot.
int Run(table::ByteSource& in, const RocOptions& options)
{
    std::optional<runs::Cells> cells = ReadCellsToAnalyse(in, options.cells);
    if (!cells) return kExitCalculationStopped;
    runs::RocRequest request = options.request;
    // Taken before the cells are moved into RunRoc, and before the line is shown, which would
    // otherwise start with "of 0 cells".
    Progress().steps = cells->cells.size();
    // RunRoc gets the address of the shared counter, the same one the progress line reads.
    request.cellsDone = &Progress().done;
    std::optional<ProgressShown> shown(ProgressShown::Phase::Analysing);
    const runs::RocRun run = runs::RunRoc(std::move(*cells), request);
    // The line has to end before the report is printed, since nothing else may be written to the
    // terminal while it shows.
    shown.reset();
    for (const std::string& line : run.report) std::printf("%s\n", Printable(line).c_str());
    if (run.problem) {
        std::fprintf(stderr, "sdtreport: %s\n", ProblemText(*run.problem).c_str());
        return FinishOutput(kExitCalculationStopped);
    }
    if (!options.csvFolder.empty()) {
        std::vector<NamedTable> tables = {{kTables[0], run.PointsTable()},
                                          {kTables[1], run.RocTable()},
                                          {kTables[2], run.FitsTable()},
                                          {kTables[3], run.MetaTable()}};
        // Group tables depend on results, not on the request: an index asked for without group
        // results leaves only the first four files.
        if (!run.groupResults.empty()) {
            tables.push_back({kGroupTables[0], run.SummaryTable()});
            tables.push_back({kGroupTables[1], run.TestsTable()});
        }
        // A failed write ends the run here, so no plot is drawn, and the status says that output
        // failed.
        if (!WriteTables(options.csvFolder, tables, run.study.cells.dialect)) return FinishOutput(kExitOutputFailed);
    }
    // FinishOutput flushes the report first, so the message about incomplete cells follows it
    // where both streams go to one place. Incomplete cells change the status but do not stop the
    // plot.
    const int status = FinishOutput(run.cellTally.AllComplete() ? kExitSuccess : kExitCalculationStopped);
    if (!run.cellTally.AllComplete()) {
        std::fprintf(stderr, "sdtreport: %s\n",
                     IncompleteText(run.cellTally, "cells", "the report",
                                    {.incomplete = "no signal or no noise trials",
                                     .refused = "refused, or failed in a calculation"})
                         .c_str());
    }
    if (options.plot.path.empty()) return status;
    return DrawPlot(options.plot, plot::RatingRocOf(run), status);
}

}  // namespace

// Reads all options in one pass, then checks the rules that join several of them, and only then
// runs. Each fault leaves through the catch below as a usage error for roc.
int RunRoc(const Arguments& arguments)
{
    RocOptions options;
    // Set ahead of the loop, so that it holds only where no option replaces it.
    options.cells.table.digits = 4;
    std::string_view file;
    try {
        CheckOptions(arguments, Mode::Roc);
        for (const GivenOption& option : arguments.options) {
            // The options shared with other commands are tried first; the chain below sees just
            // those that neither reader took.
            if (ReadCellsOption(option, options.cells) || ReadPlotOption(option, options.plot)) continue;
            if (option.name == "--level") {
                options.request.level = ReadLevelOption(option.value);
            } else if (option.name == "--rating-order") {
                options.cells.input.ratingOrder = runs::WordList(option.value);
                if (const std::optional<table::ListFault> fault = table::FindListFault(
                        options.cells.input.ratingOrder)) {
                    switch (fault->kind) {
                    case table::ListFault::Kind::EmptyValue:
                        throw UsageProblem("--rating-order has an empty value: a comma too many?");
                    case table::ListFault::Kind::Twice:
                        throw UsageProblem("--rating-order names \"" + fault->value + "\" twice");
                    }
                }
            } else if (option.name == "--signal-counts" || option.name == "--noise-counts") {
                // Both count options share this branch and its check; the option's name then picks
                // the list that receives the columns.
                std::vector<std::string> columns = table::CommaList(option.value);
                if (std::find(columns.begin(), columns.end(), std::string()) != columns.end()) {
                    throw UsageProblem(std::string(option.name) + " has an empty column name: a comma too many?");
                }
                (option.name == "--signal-counts" ? options.cells.input.signalCounts
                                                  : options.cells.input.noiseCounts) = std::move(columns);
            } else if (option.name == "--index") {
                options.request.indices = ReadIndices(option.value);
            } else if (option.name == "--padding") {
                options.request.metaPadding = ratings::MetaPadding::HalfOverLevels;
            } else if (option.name == "--csv") {
                options.csvFolder = ReadCsvFolder(option.value);
            } else if (option.name == "--csv-digits") {
                options.request.tableDigits = ReadCsvDigits(option.value);
            }
        }
        // These checks wait for the end of the loop because options may come in any order.
        FinishCellsOptions(options.cells);
        FinishPlotOptions(options.plot);
        const runs::CellsInput& input = options.cells.input;
        // Either count option alone already makes one way. So --signal-counts with 4 columns and
        // no --noise-counts gives ways = 1 and passes here, and the comparison of sizes below
        // refuses it as 4 and 0.
        const int ways = (arguments.Has("--rating") ? 1 : 0) + (arguments.Has("--confidence") ? 1 : 0) +
                         (input.signalCounts.empty() && input.noiseCounts.empty() ? 0 : 1);
        if (ways != 1) {
            throw UsageProblem(ways > 1 ? "--rating, --confidence and --signal-counts with --noise-counts are three "
                                          "ways to give the ratings: give one"
                                        : "roc needs the ratings: --rating COL, --confidence COL beside the yes/no "
                                          "--response, or a count table's --signal-counts and --noise-counts");
        }
        if (input.ratingOrder.size() > runs::kMaxRatingLevels) {
            throw UsageProblem("--rating-order names " + std::to_string(input.ratingOrder.size()) +
                               " levels; a rating scale has at most " + std::to_string(runs::kMaxRatingLevels));
        }
        // The noise list needs no limit of its own: the next check makes it as long as this one.
        if (input.signalCounts.size() > runs::kMaxRatingLevels) {
            throw UsageProblem("--signal-counts names " + std::to_string(input.signalCounts.size()) +
                               " levels; a rating scale has at most " + std::to_string(runs::kMaxRatingLevels));
        }
        if (input.signalCounts.size() != input.noiseCounts.size()) {
            throw UsageProblem("--signal-counts and --noise-counts name a column for each level, as many of each; " +
                               std::to_string(input.signalCounts.size()) + " and " +
                               std::to_string(input.noiseCounts.size()) + " were given");
        }
        if (arguments.Has("--layout")) {
            throw UsageProblem("roc takes no --layout: the ratings' options say how the table is laid out");
        }
        // The sizes are equal by now, so an empty signal list means that no counts were given at
        // all, and each row is a trial.
        if (input.signalCounts.empty()) options.cells.input.layout = runs::Layout::Trials;
        if (options.cells.input.missing == runs::MissingResponse::No) {
            throw UsageProblem("roc's --missing takes skip: a trial without a rating cannot be counted as \"no\"");
        }
        // RunRoc sees the request and not the table options, so the final digits and jobs are
        // copied over once all options are read.
        options.request.reportDigits = options.cells.table.digits;
        options.request.jobs = options.cells.table.jobs;
        file = OnlyTable(arguments, "roc");
    } catch (const UsageProblem& problem) {
        return UsageError(Mode::Roc, problem.what());
    }
    // The callback holds options by reference, which works because RunOnFile calls it before
    // returning.
    return RunOnFile(file, Outputs(options), [&](table::ByteSource& in) { return Run(in, options); });
}

}  // namespace sdt::terminal
