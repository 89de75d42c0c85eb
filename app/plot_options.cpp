#include "app/plot_options.h"

#include <cstdio>
#include <cstdlib>

#include "app/terminal.h"
#include "io/printable.h"
#include "plot/render.h"

namespace sdt::terminal {

namespace {

bool ReadSize(std::string_view text, plot::Size& size)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    long width = 0, height = 0;
    if (!ReadWholeNumber(text.substr(0, comma), 16, 20000, width)) return false;
    if (!ReadWholeNumber(text.substr(comma + 1), 16, 20000, height)) return false;
    size = {static_cast<double>(width), static_cast<double>(height)};
    return true;
}

}  // namespace

bool ReadPlotOption(const GivenOption& option, PlotOptions& options)
{
    if (option.name == "--plot") {
        try {
            plot::CheckPlotPath(std::string(option.value));
        } catch (const plot::PlotError& refused) {
            throw UsageProblem(std::string("--plot: ") + refused.what());
        }
        options.path = std::string(option.value);
    } else if (option.name == "--plot-size") {
        plot::Size size{};
        if (!ReadSize(option.value, size))
            throw UsageProblem("--plot-size takes W,H: two whole numbers from 16 to 20000");
        options.size = size;
    } else if (option.name == "--plot-index") {
        options.index = group::IndexNamed(option.value);
        if (!options.index) {
            throw UsageProblem("--plot-index takes dprime, c, lnbeta, lambda, aprime, bdoubleprime, h or f");
        }
    } else {
        return false;
    }
    return true;
}

std::vector<OutputFile> PlotOutputs(const PlotOptions& options)
{
    if (options.path.empty()) return {};
    return {{"--plot", options.path}};
}

int DrawPlot(const PlotOptions& options, const plot::Figure& figure, int status)
{
    if (options.path.empty()) return status;
    if (plot::FormatOf(options.path) == plot::Format::Pdf) {
        if (const std::string problem = plot::SourceDateEpochProblem(); !problem.empty()) {
            std::fprintf(stderr, "sdtreport: warning: %s\n", io::Printable(problem).c_str());
        }
    }
    try {
        plot::WritePlot(options.path, figure, options.size);
    } catch (const plot::PlotError& failed) {
        std::fprintf(stderr, "sdtreport: %s\n", io::Printable(failed.what()).c_str());
        switch (failed.problem()) {
        case plot::PlotProblem::CannotWrite: return kExitOutputFailed;
        case plot::PlotProblem::CannotDraw: return kExitOutOfMemory;
        case plot::PlotProblem::UnknownFormat:
        case plot::PlotProblem::NothingToPlot:
        case plot::PlotProblem::TooLarge: break;
        }
        return status == kExitSuccess ? kExitCalculationStopped : status;
    }
    return status;
}

}  // namespace sdt::terminal
