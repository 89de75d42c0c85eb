#pragma once

#include <optional>
#include <string>

#include "app/arguments.h"
#include "app/terminal.h"
#include "plot/figures.h"
#include "runs/group_data.h"

namespace sdt::terminal {

// --plot FILE, --plot-size W,H and --plot-index INDEX.
struct PlotOptions {
    std::string path;  // empty: no picture
    std::optional<plot::Size> size;
    std::optional<group::GroupIndex> index;
};

// Reads one of the three, refusing at once a file whose format the
// extension does not say; false for any other option. Throws UsageProblem.
bool ReadPlotOption(const GivenOption& option, PlotOptions& options);

// The picture's file, where one was asked for, for the check that it is not the table read.
std::vector<OutputFile> PlotOutputs(const PlotOptions& options);

// Writes the picture where one was asked for; says what went wrong on
// standard error, and gives the status: `status` as it was, 1 for a picture
// of nothing or of more than a picture shows, 3 for a file that could not be
// written, 4 where memory ran out.
int DrawPlot(const PlotOptions& options, const plot::Figure& figure, int status);

}  // namespace sdt::terminal
