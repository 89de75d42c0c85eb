#include "app/plot_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/problem_words.h"
#include "app/terminal.h"
#include "io/printable.h"
#include "plot/page.h"
#include "plot/render.h"

namespace sdt::terminal {

namespace {

constexpr long kFewestPixels = 16, kMostPixels = plot::kMostPixels;
constexpr double kFewestMm = 10, kMostMm = 1000;

// A plain decimal number from low to high: "7.5", "85".
bool ReadDecimal(std::string_view text, double low, double high, double& value)
{
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) return false;
    double read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || !(read >= low && read <= high)) return false;
    value = read;
    return true;
}

// "85mm" as 85.
bool ReadMillimetres(std::string_view text, double& mm)
{
    return text.ends_with("mm") && ReadDecimal(text.substr(0, text.size() - 2), kFewestMm, kMostMm, mm);
}

void ReadSize(std::string_view text, PlotOptions& options)
{
    if (text == "one-column" || text == "two-column") {
        options.paper = plot::PaperSize{text == "one-column" ? plot::kOneColumnMm : plot::kTwoColumnsMm};
        options.size.reset();
        return;
    }
    const std::size_t comma = text.find(',');
    const std::string_view first = text.substr(0, comma);
    const std::string_view second = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    long width = 0, height = 0;
    double widthMm = 0, heightMm = 0;
    if (comma != std::string_view::npos && ReadWholeNumber(first, kFewestPixels, kMostPixels, width) &&
        ReadWholeNumber(second, kFewestPixels, kMostPixels, height)) {
        options.size = plot::Size{static_cast<double>(width), static_cast<double>(height)};
        options.paper.reset();
    } else if (comma != std::string_view::npos && ReadMillimetres(first, widthMm) &&
               ReadMillimetres(second, heightMm)) {
        options.paper = plot::PaperSize{widthMm, heightMm};
        options.size.reset();
    } else {
        throw UsageProblem(
            "--plot-size takes W,H in pixels for PNG or points for SVG and PDF (whole numbers from 16 to 20000), "
            "in millimetres (85mm,53mm; 10 to 1000), one-column or two-column, not " +
            Quoted(text));
    }
}

// "A=Easy,B=Hard": each name once, each given a name to show.
plot::ShownNames ReadNames(std::string_view text)
{
    plot::ShownNames names;
    if (const std::optional<plot::NamesFault> fault = plot::ReadShownNames(text, names)) {
        switch (fault->kind) {
        case plot::NamesFault::Kind::NoEquals:
            throw UsageProblem("--plot-names takes NAME=SHOWN,NAME=SHOWN,...: " + Quoted(fault->entry) + " has no '='");
        case plot::NamesFault::Kind::EmptySide:
            throw UsageProblem("--plot-names: " + Quoted(fault->entry) + " needs a name on each side of '='");
        case plot::NamesFault::Kind::Twice: throw UsageProblem("--plot-names names " + Quoted(fault->entry) + " twice");
        }
    }
    return names;
}

std::string Text(const GivenOption& option)
{
    if (option.value.empty()) throw UsageProblem(std::string(option.name) + " takes a text that is not empty");
    return std::string(option.value);
}

std::string Millimetres(double mm)
{
    char text[32];
    std::snprintf(text, sizeof text, "%gmm", mm);
    return text;
}

// The pixels of a side `mm` long at `dpi`, as the PNG is made.
long Pixels(double mm, long dpi) { return std::lround(mm / 25.4 * static_cast<double>(dpi)); }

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
        ReadSize(option.value, options);
    } else if (option.name == "--plot-dpi") {
        long dpi = 0;
        if (!ReadWholeNumber(option.value, 72, 2400, dpi))
            throw UsageProblem("--plot-dpi takes a whole number from 72 to 2400");
        options.dpi = dpi;
    } else if (option.name == "--plot-font-size") {
        if (!ReadDecimal(option.value, 4, 72, options.appearance.fontSize))
            throw UsageProblem("--plot-font-size takes points from 4 to 72");
    } else if (option.name == "--plot-title") {
        options.appearance.title = Text(option);
    } else if (option.name == "--plot-x-label") {
        options.appearance.xLabel = Text(option);
    } else if (option.name == "--plot-y-label") {
        options.appearance.yLabel = Text(option);
    } else if (option.name == "--plot-names") {
        options.appearance.names = ReadNames(option.value);
    } else if (option.name == "--plot-index") {
        options.index = group::IndexNamed(option.value);
        if (!options.index) {
            throw UsageProblem("--plot-index takes dprime, c, lnbeta, lambda, aprime, bdoubleprime, h or f");
        }
    } else if (option.name == "--plot-intervals") {
        if (option.value == "within") {
            options.intervals = plot::Intervals::Within;
        } else if (option.value == "between") {
            options.intervals = plot::Intervals::Between;
        } else {
            throw UsageProblem("--plot-intervals takes within or between");
        }
    } else {
        return false;
    }
    if (option.name != "--plot" && options.shapedBy.empty()) options.shapedBy = option.name;
    return true;
}

void FinishPlotOptions(const PlotOptions& options)
{
    if (options.path.empty()) {
        if (!options.shapedBy.empty()) {
            throw UsageProblem(std::string(options.shapedBy) + " shapes the picture, and no --plot FILE asks for one");
        }
        return;
    }
    const plot::Format format = *plot::FormatOf(options.path);
    if (options.dpi && format != plot::Format::Png) {
        throw UsageProblem("--plot-dpi is a PNG's resolution; " + options.path +
                           " is measured in points, as SVG and PDF are");
    }
    if (!options.paper || format != plot::Format::Png) return;
    const long dpi = options.dpi.value_or(static_cast<long>(plot::kDefaultDpi));
    for (const double mm : {options.paper->widthMm, options.paper->heightMm}) {
        const long pixels = Pixels(mm, dpi);
        if (mm > 0 && (pixels < kFewestPixels || pixels > kMostPixels)) {
            throw UsageProblem("--plot-size: " + Millimetres(mm) + " at " + std::to_string(dpi) + " dpi is " +
                               std::to_string(pixels) + " pixels; a PNG's side is 16 to 20000");
        }
    }
}

std::vector<OutputFile> PlotOutputs(const PlotOptions& options)
{
    if (options.path.empty()) return {};
    return {{"--plot", options.path}};
}

int DrawPlot(const PlotOptions& options, const plot::Figure& figure, int status)
{
    if (options.path.empty()) return status;
    const plot::Format format = *plot::FormatOf(options.path);
    if (format == plot::Format::Pdf) {
        if (const std::string problem = plot::SourceDateEpochProblem(); !problem.empty()) {
            std::fprintf(stderr, "sdtreport: warning: %s\n", io::Printable(problem).c_str());
        }
    }
    for (const std::string& name : plot::UnusedNames(figure, options.appearance)) {
        std::fprintf(stderr, "sdtreport: warning: --plot-names: %s names nothing in the picture\n",
                     io::Printable(Quoted(name)).c_str());
    }
    const plot::Page page = plot::PageOf(
        {options.size, options.paper, options.dpi ? std::optional<double>(*options.dpi) : std::nullopt,
         options.appearance},
        figure, format);
    try {
        plot::WritePlot(options.path, plot::Styled(figure, options.appearance), page.size, page.print);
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
