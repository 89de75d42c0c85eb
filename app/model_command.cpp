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
#include "runs/model_run.h"

namespace sdt::terminal {

namespace {

using io::Printable;

struct ModelOptions {
    CellsOptions cells;
    PlotOptions plot;
    runs::ModelRequest request;
    std::string csvFolder;
};

const std::vector<const char*> kTables = {"fixed.csv", "random.csv", "tests.csv", "fit.csv"};

std::vector<OutputFile> Outputs(const ModelOptions& options)
{
    std::vector<OutputFile> outputs = PlotOutputs(options.plot);
    for (OutputFile& file : TableOutputs(options.csvFolder, kTables)) outputs.push_back(std::move(file));
    return outputs;
}

std::string ProblemText(const runs::ModelProblem& problem)
{
    switch (problem.kind) {
    case runs::ModelProblemKind::NoTrials: return "no trials to fit the model to";
    case runs::ModelProblemKind::EmptyCell:
        return "no signal or no noise trials in " + problem.condition +
               (problem.group.empty() ? "" : " for the group " + problem.group) +
               ": the model needs both in every condition" + (problem.group.empty() ? "" : " of every group");
    case runs::ModelProblemKind::TooManyParameters:
        return "the model of a d' and a c for every cell has " + std::to_string(problem.parameters) +
               " parameters, more than the " + std::to_string(problem.limit) +
               " that can be fitted: use fewer conditions or groups";
    }
    return {};
}

bool WriteModelTables(const std::string& folder, const runs::ModelRun& run)
{
    return WriteTables(folder,
                       {{kTables[0], run.FixedTable()},
                        {kTables[1], run.RandomTable()},
                        {kTables[2], run.TestsTable()},
                        {kTables[3], run.FitTable()}},
                       run.study.cells.dialect);
}

int Run(table::ByteSource& in, const ModelOptions& options)
{
    std::optional<runs::Cells> cells = ReadCellsToAnalyse(in, options.cells);
    if (!cells) return kExitCalculationStopped;
    std::optional<ProgressShown> shown(ProgressShown::Phase::Fitting);
    const runs::ModelRun run = runs::RunModel(std::move(*cells), options.request);
    shown.reset();
    for (const std::string& line : run.report) std::printf("%s\n", Printable(line).c_str());
    if (run.problem) {
        std::fprintf(stderr, "sdtreport: %s\n", Printable(ProblemText(*run.problem)).c_str());
        return FinishOutput(kExitCalculationStopped);
    }
    if (!options.csvFolder.empty() && !WriteModelTables(options.csvFolder, run)) return FinishOutput(kExitOutputFailed);
    int status = FinishOutput(run.Complete() ? kExitSuccess : kExitCalculationStopped);
    if (!options.plot.path.empty()) {
        const model::Parameter drawn = options.plot.index == group::GroupIndex::C ? model::Parameter::Criterion
                                                                                  : model::Parameter::Sensitivity;
        status = DrawPlot(options.plot, plot::ModelConditionsOf(run, drawn), status);
    }
    return status;
}

}  // namespace

int RunModel(const Arguments& arguments)
{
    ModelOptions options;
    options.cells.table.digits = 4;
    std::string_view file;
    try {
        CheckOptions(arguments, Mode::Model);
        for (const GivenOption& option : arguments.options) {
            if (ReadCellsOption(option, options.cells) || ReadPlotOption(option, options.plot)) continue;
            long value = 0;
            if (option.name == "--level") {
                options.request.level = ReadLevelOption(option.value);
            } else if (option.name == "--random") {
                const auto random = runs::RandomNamed(option.value);
                if (!random) throw UsageProblem("--random takes correlated, uncorrelated or intercept");
                options.request.fit.random = *random;
            } else if (option.name == "--quadrature") {
                if (!ReadWholeNumber(option.value, 1, 25, value)) {
                    throw UsageProblem("--quadrature takes a whole number of points from 1 to 25");
                }
                options.request.fit.points = static_cast<int>(value);
            } else if (option.name == "--max-evaluations") {
                if (!ReadWholeNumber(option.value, 100, 100000000, value)) {
                    throw UsageProblem("--max-evaluations takes a whole number from 100 to 100000000");
                }
                options.request.fit.maxEvaluations = static_cast<std::size_t>(value);
            } else if (option.name == "--max-seconds") {
                if (!ReadWholeNumber(option.value, 1, 86400, value)) {
                    throw UsageProblem("--max-seconds takes a whole number of seconds from 1 to 86400");
                }
                options.request.fit.maxSeconds = static_cast<double>(value);
            } else if (option.name == "--csv") {
                options.csvFolder = ReadCsvFolder(option.value);
            } else if (option.name == "--csv-digits") {
                options.request.tableDigits = ReadCsvDigits(option.value);
            }
        }
        FinishCellsOptions(options.cells);
        FinishPlotOptions(options.plot);
        if (options.plot.index && *options.plot.index != group::GroupIndex::DPrime &&
            *options.plot.index != group::GroupIndex::C) {
            throw UsageProblem("model's --plot-index takes dprime or c");
        }
        if (options.request.fit.points > 1 && arguments.Has("--item")) {
            throw UsageProblem("--quadrature takes participants as the only random effects, not with --item");
        }
        options.request.reportDigits = options.cells.table.digits;
        file = OnlyTable(arguments, "model");
    } catch (const UsageProblem& problem) {
        return UsageError(Mode::Model, problem.what());
    }
    return RunOnFile(file, Outputs(options), [&](table::ByteSource& in) { return Run(in, options); });
}

}  // namespace sdt::terminal
