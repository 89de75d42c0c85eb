#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/arguments.h"
#include "app/terminal.h"
#include "plot/appearance.h"
#include "plot/figures.h"
#include "plot/study_figures.h"
#include "runs/group_data.h"

namespace sdt::terminal {

// --plot FILE, its size, its words and type, --plot-index INDEX and
// --plot-intervals.
struct PlotOptions {
    std::string path;                      // empty: no picture
    std::optional<plot::Size> size;        // in pixels or points, as given
    std::optional<plot::PaperSize> paper;  // or on paper; a column's height waits for the figure
    std::optional<long> dpi;
    plot::Appearance appearance;
    std::optional<group::GroupIndex> index;
    std::optional<plot::Intervals> intervals;  // none: within participants where there are such
    std::string_view shapedBy;                 // the first --plot-* option read, which needs --plot
};

// Reads one of the --plot options, refusing at once a file whose format
// the extension does not say; false for any other option. Throws UsageProblem.
bool ReadPlotOption(const GivenOption& option, PlotOptions& options);

// Refuses (UsageProblem) options that do not go together: a --plot-*
// option without --plot, a resolution for a picture that is no PNG, or a
// PNG too large in pixels at it.
void FinishPlotOptions(const PlotOptions& options);

// The picture's file, where one was asked for, for the check that it is not the table read.
std::vector<OutputFile> PlotOutputs(const PlotOptions& options);

// Writes the picture where one was asked for; says what went wrong on
// standard error, and gives the status: `status` as it was, 1 for a picture
// of nothing or of more than a picture shows, 3 for a file that could not be
// written, 4 where memory ran out. A name of --plot-names that names
// nothing in the picture is warned of.
int DrawPlot(const PlotOptions& options, const plot::Figure& figure, int status);

}  // namespace sdt::terminal
