#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "analysis/study/text_input.h"
#include "app/cells_options.h"
#include "batch/group_report.h"
#include "app/plot_options.h"
#include "app/terminal.h"
#include "batch/group_tables.h"
#include "io/printable.h"
#include "io/report_file.h"
#include "io/texts.h"
#include "plot/study_figures.h"

namespace sdt::terminal {

namespace {

using io::Printable;

constexpr int kReportDigits = 4;

struct GroupOptions {
    CellsOptions cells;
    PlotOptions plot;
    long double level = 0.95L;
    std::vector<batch::GroupIndex> indices = {batch::GroupIndex::DPrime, batch::GroupIndex::C};
    bool everyPair = false;
    std::string csvFolder;
    int csvDigits = batch::kDefaultDigits;
};

constexpr const char* kTables[] = {"cells.csv", "summary.csv", "tests.csv"};

std::string InFolder(const std::string& folder, const char* name) { return folder + "/" + name; }

// Every file the command writes, for the check that none is the table read.
std::vector<OutputFile> Outputs(const GroupOptions& options)
{
    std::vector<OutputFile> outputs = PlotOutputs(options.plot);
    if (!options.csvFolder.empty()) {
        for (const char* table : kTables) outputs.push_back({"--csv", InFolder(options.csvFolder, table)});
    }
    return outputs;
}

std::vector<batch::GroupIndex> ReadIndices(std::string_view text)
{
    std::vector<batch::GroupIndex> indices;
    for (const std::string& code : batch::WordList(text)) {
        const std::optional<batch::GroupIndex> index = batch::IndexNamed(code);
        if (!index) {
            throw UsageProblem("--index takes dprime, c, lnbeta, lambda, aprime, bdoubleprime, h or f, not \"" +
                               code + "\"");
        }
        if (std::find(indices.begin(), indices.end(), *index) == indices.end()) indices.push_back(*index);
    }
    return indices;
}

// Writes the three tables as one set: each replaced whole and together, or
// every one left as it was; says why where it fails. The folder is made
// where it is not there yet.
bool WriteTables(const GroupOptions& options, const batch::StudyCells& study,
                 const std::vector<batch::IndexResult>& results)
{
    const batch::CsvDialect& dialect = study.cells.dialect;
    std::ostringstream cells, summary, tests;
    batch::WriteCells(study.cells, study.results, cells, options.csvDigits, options.cells.settings.correction);
    batch::WriteSummaryTable(results, summary, options.csvDigits, dialect);
    batch::WriteTestsTable(results, tests, options.csvDigits, dialect);
    std::error_code made;
    std::filesystem::create_directories(options.csvFolder, made);
    if (made) {
        std::fprintf(stderr, "sdtreport: cannot make the folder %s: %s\n", Printable(options.csvFolder).c_str(),
                     made.message().c_str());
        return false;
    }
    try {
        io::WriteFilesBytes({{InFolder(options.csvFolder, kTables[0]), cells.str()},
                             {InFolder(options.csvFolder, kTables[1]), summary.str()},
                             {InFolder(options.csvFolder, kTables[2]), tests.str()}});
    } catch (const io::FileError& failed) {
        std::fprintf(stderr, "sdtreport: cannot write %s: %s; the tables are left as they were\n",
                     Printable(failed.failedPath()).c_str(), io::WriteFailureText(failed.systemError()).c_str());
        return false;
    }
    return true;
}

int Run(batch::ByteSource& in, const GroupOptions& options)
{
    batch::Cells cells = batch::ReadCells(in, options.cells.input, options.cells.table.dialect);
    if (const std::string none = NoRowsText(cells); !none.empty()) {
        std::fprintf(stderr, "sdtreport: %s\n", none.c_str());
        return kExitCalculationStopped;
    }
    if (const std::string missing = MissingTrialsText(cells, options.cells.input.missing); !missing.empty()) {
        std::fprintf(stderr, "sdtreport: %s\n", missing.c_str());
    }
    const batch::StudyCells study = batch::ComputeStudyCells(std::move(cells), options.cells.settings.correction);
    std::vector<batch::IndexResult> results;
    for (batch::GroupIndex index : options.indices) {
        results.push_back(batch::AnalyzeIndex(study, index, options.level, options.everyPair));
    }
    for (const std::string& line : batch::GroupReportLines(study, results, options.cells.settings.correction,
                                                           options.level, options.cells.table.digits)) {
        std::printf("%s\n", Printable(line).c_str());
    }
    if (!options.csvFolder.empty() && !WriteTables(options, study, results)) return FinishOutput(kExitOutputFailed);
    batch::RowTally tally;
    for (const batch::CellResult& result : study.results) ++tally[result.outcome.result];
    int status = FinishOutput(tally.AllComplete() ? kExitSuccess : kExitCalculationStopped);
    if (!tally.AllComplete()) {
        std::fprintf(stderr, "sdtreport: %s\n",
                     IncompleteText(tally, "cells", "the error column of cells.csv or of sdtreport cells").c_str());
    }
    if (!options.plot.path.empty()) {
        const batch::GroupIndex drawn = options.plot.index ? *options.plot.index : options.indices.front();
        status = DrawPlot(options.plot,
                          plot::ConditionsOf(study, batch::ResultFor(results, study, drawn, options.level),
                                             options.level),
                          status);
    }
    return status;
}

}  // namespace

int RunGroup(const Arguments& arguments)
{
    GroupOptions options;
    options.cells.table.digits = kReportDigits;
    try {
        CheckOptions(arguments, Mode::Group);
        for (const GivenOption& option : arguments.options) {
            if (ReadCellsOption(option, options.cells) || ReadPlotOption(option, options.plot)) continue;
            long value = 0;
            if (option.name == "--level") {
                try {
                    options.level = study::ReadLevel(option.value);
                } catch (const study::InputError& refused) {
                    throw UsageProblem("--level: " + texts::InputErrorText(refused));
                }
            } else if (option.name == "--index") {
                options.indices = ReadIndices(option.value);
            } else if (option.name == "--pairwise") {
                options.everyPair = true;
            } else if (option.name == "--csv") {
                struct stat status {};
                if (option.value.empty() ||
                    (::stat(std::string(option.value).c_str(), &status) == 0 && !S_ISDIR(status.st_mode))) {
                    throw UsageProblem("--csv takes a folder, not \"" + Printable(option.value) + "\"");
                }
                options.csvFolder = std::string(option.value);
            } else if (option.name == "--csv-digits") {
                if (!ReadWholeNumber(option.value, 2, 21, value)) {
                    throw UsageProblem("--csv-digits takes a whole number from 2 to 21");
                }
                options.csvDigits = static_cast<int>(value);
            }
        }
        FinishCellsOptions(options.cells);
        if (arguments.operands.size() > 1) {
            throw UsageProblem("group reads one table; " + std::to_string(arguments.operands.size()) +
                               " files were given");
        }
    } catch (const UsageProblem& problem) {
        return UsageError(Mode::Group, problem.what());
    }
    const std::string_view file = arguments.operands.empty() ? std::string_view() : arguments.operands[0];
    return RunOnFile(file, Outputs(options), [&](batch::ByteSource& in) { return Run(in, options); });
}

}  // namespace sdt::terminal
