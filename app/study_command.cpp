#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/study/text_input.h"
#include "app/cells_options.h"
#include "app/plot_options.h"
#include "app/study_report.h"
#include "app/terminal.h"
#include "io/texts.h"
#include "plot/study_figures.h"
#include "runs/study_table.h"
#include "runs/table_words.h"

namespace sdt::terminal {

using namespace study;

namespace {

// The readable report is read by people; tables keep every digit for programs.
constexpr int kReportDigits = 4;

CountSession ReadCounts(const std::vector<std::string_view>& texts, std::size_t from, int session)
{
    const CountSyntax counts;
    return {ReadCount(texts[from], counts, session, InputField::Hits),
            ReadCount(texts[from + 1], counts, session, InputField::SignalTrials),
            ReadCount(texts[from + 2], counts, session, InputField::FalseAlarms),
            ReadCount(texts[from + 3], counts, session, InputField::NoiseTrials)};
}

// What the options set, with the texts of the option values' own errors.
void ReadStudyOptions(const Arguments& arguments, Mode mode, Settings& settings, runs::Options& options,
                      PlotOptions& plotOptions)
{
    CheckOptions(arguments, mode);
    for (const GivenOption& option : arguments.options) {
        if (ReadTableOption(option, options) || ReadPlotOption(option, plotOptions)) continue;
        try {
            if (option.name == "--correction") {
                if (!ReadCorrection(option.value, settings.correction)) {
                    throw UsageProblem("--correction takes none, loglinear or half");
                }
            } else if (option.name == "--level") {
                settings.level = ReadLevel(option.value);
            } else if (option.name == "--digits") {
                options.digits = ReadDigits(option.value);
            } else if (option.name == "--na") {
                options.naWords = ReadNaWords(option.value);
            }
        } catch (const InputError& refused) {
            throw UsageProblem(std::string(option.name) + ": " + runs::InputErrorText(refused));
        }
    }
}

}  // namespace

int RunStudy(const Arguments& arguments)
{
    const Mode mode = arguments.Has("--batch") ? Mode::StudyTable : Mode::Study;
    Settings settings;
    runs::Options options = TableDefaults();
    PlotOptions plotOptions;
    if (mode == Mode::Study) options.digits = kReportDigits;
    try {
        ReadStudyOptions(arguments, mode, settings, options, plotOptions);
        FinishPlotOptions(plotOptions);
        using group::GroupIndex;
        if (plotOptions.index && *plotOptions.index != GroupIndex::DPrime && *plotOptions.index != GroupIndex::C &&
            *plotOptions.index != GroupIndex::Lambda && *plotOptions.index != GroupIndex::LnBeta) {
            throw UsageProblem(
                "--plot-index of study --batch takes dprime, c, lambda or lnbeta: the indices it compares");
        }
        const std::size_t given = arguments.operands.size();
        if (mode == Mode::StudyTable && given > 1) {
            throw UsageProblem("study --batch reads one table; " + std::to_string(given) + " files were given");
        }
        if (mode == Mode::Study && given != 8) {
            throw UsageProblem(
                "study needs eight counts, HITS1 SIGNAL1 FAS1 NOISE1 HITS2 SIGNAL2 FAS2 NOISE2; " +
                std::to_string(given) + (given == 1 ? " was" : " were") + " given" +
                (given == 1 ? " (to read a table: sdtreport study --batch " + std::string(arguments.operands[0]) + ")"
                            : ""));
        }
    } catch (const UsageProblem& problem) {
        return UsageError(mode, problem.what());
    }
    if (mode == Mode::StudyTable) {
        const std::string_view file = arguments.operands.empty() ? std::string_view() : arguments.operands[0];
        if (plotOptions.path.empty()) {
            return RunOnTable(
                file, [&](table::ByteSource& in) { return runs::WriteStudyTable(in, std::cout, options, settings); },
                "rows");
        }
        return RunOnFile(file, PlotOutputs(plotOptions), [&](table::ByteSource& in) {
            std::vector<runs::StudyRowResult> rows;
            std::vector<std::string> passThroughNames;
            const runs::RowTally tally = runs::WriteStudyTable(in, std::cout, options, settings, &rows,
                                                               &passThroughNames, plot::kMaxForestRows);
            int status = FinishOutput(tally.AllComplete() ? kExitSuccess : kExitCalculationStopped);
            if (!tally.AllComplete()) std::fprintf(stderr, "sdtreport: %s\n", IncompleteText(tally, "rows").c_str());
            const group::GroupIndex index = plotOptions.index ? *plotOptions.index : group::GroupIndex::DPrime;
            return DrawPlot(
                plotOptions,
                plot::ForestOf(rows, index, settings.level,
                               passThroughNames.empty() ? std::string() : passThroughNames[0], tally.rows()),
                status);
        });
    }

    RowInput input;
    Row row;
    try {
        input = {ReadCounts(arguments.operands, 0, 1), ReadCounts(arguments.operands, 4, 2), settings};
        row = ComputeRow(input);
    } catch (const InputError& refused) {
        std::fprintf(stderr, "sdtreport study: %s\n", runs::InputErrorText(refused).c_str());
        return kExitBadInput;
    }
    for (const std::string& line : StudyReportLines(input, row, options.digits)) std::printf("%s\n", line.c_str());
    return FinishOutput(row.problems.empty() ? kExitSuccess : kExitCalculationStopped);
}

}  // namespace sdt::terminal
