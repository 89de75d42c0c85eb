#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "analysis/study/text_input.h"
#include "app/cells_options.h"
#include "batch/group_report.h"
#include "app/plot_options.h"
#include "app/terminal.h"
#include "batch/group_tables.h"
#include "io/report_file.h"
#include "io/texts.h"
#include "plot/study_figures.h"

namespace sdt::terminal {

namespace {

constexpr int kReportDigits = 4;

struct GroupOptions {
    CellsOptions cells;
    PlotOptions plot;
    long double level = 0.95L;
    std::vector<batch::GroupIndex> indices = {batch::GroupIndex::DPrime, batch::GroupIndex::C};
    std::string csvFolder;
    int csvDigits = batch::kDefaultDigits;
};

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

// Replaces the file whole, or leaves it as it was and says why; true when
// it is written.
bool WriteFile(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    std::ostringstream bytes;
    write(bytes);
    try {
        io::WriteFileBytes(path, bytes.str());
    } catch (const io::FileError& failed) {
        std::fprintf(stderr, "sdtreport: cannot write %s: %s\n", path.c_str(), std::strerror(failed.systemError()));
        return false;
    }
    return true;
}

int Run(batch::ByteSource& in, const GroupOptions& options)
{
    const batch::StudyCells study =
        batch::ComputeStudyCells(batch::ReadCells(in, options.cells.input, options.cells.table.dialect),
                                 options.cells.settings.correction);
    std::vector<batch::IndexResult> results;
    for (batch::GroupIndex index : options.indices) results.push_back(batch::AnalyzeIndex(study, index, options.level));
    for (const std::string& line : batch::GroupReportLines(study, results, options.cells.settings.correction, options.level,
                                                    options.cells.table.digits)) {
        std::printf("%s\n", line.c_str());
    }
    if (!options.csvFolder.empty()) {
        const std::string folder = options.csvFolder + "/";
        const batch::CsvDialect& dialect = study.cells.dialect;
        const bool written =
            WriteFile(folder + "cells.csv",
                      [&](std::ostream& out) {
                          batch::WriteCells(study.cells, study.results, out, options.csvDigits,
                                            options.cells.settings.correction);
                      }) &&
            WriteFile(folder + "summary.csv",
                      [&](std::ostream& out) { batch::WriteSummaryTable(results, out, options.csvDigits, dialect); }) &&
            WriteFile(folder + "tests.csv",
                      [&](std::ostream& out) { batch::WriteTestsTable(results, out, options.csvDigits, dialect); });
        if (!written) return FinishOutput(kExitOutputFailed);
    }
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
                          plot::ConditionsOf(batch::ResultFor(results, study, drawn, options.level), options.level),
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
            } else if (option.name == "--csv") {
                struct stat status {};
                if (::stat(std::string(option.value).c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
                    throw UsageProblem("--csv takes a folder that exists, not \"" + std::string(option.value) + "\"");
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
    return RunOnFile(file, [&](batch::ByteSource& in) { return Run(in, options); });
}

}  // namespace sdt::terminal
