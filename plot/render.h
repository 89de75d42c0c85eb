#pragma once

#include <exception>
#include <optional>
#include <string>

#include "plot/figures.h"

namespace sdt::plot {

// Why a picture was not written.
enum class PlotProblem {
    UnknownFormat,  // the file's extension is none of .svg, .png, .pdf
    NothingToPlot,  // the figure holds no value that can be drawn
    TooLarge,       // the figure holds more than a picture can show: detail says what
    CannotWrite,    // the file could not be written: the system's reason
    CannotDraw,     // no memory for the picture
};

class PlotError : public std::exception {
public:
    PlotError(PlotProblem problem, std::string path, int systemError = 0, const std::string& detail = {});
    PlotProblem problem() const noexcept { return problem_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    PlotProblem problem_;
    std::string message_;
};

// How a picture meets paper; by default its type is in proportion to its
// size and a PNG states no resolution of its own.
struct Print {
    double tickSize = 0;  // the tick labels' type in the format's units (TypeSize); 0: in proportion
    double dpi = 0;       // written into a PNG as its resolution; 0: Qt's default
};

// The picture's bytes: the same bytes for the same figure, every time (the
// PDF's creation date is SOURCE_DATE_EPOCH, or 1970, not the clock's). Empty
// where the memory does not hold it.
std::string Render(const Figure& figure, Format format, Size size, const Print& print = {});

// Why SOURCE_DATE_EPOCH is not taken as the PDF's creation date: it must be
// whole seconds since 1970 up to the end of year 9999. Empty where it is
// taken or not set.
std::string SourceDateEpochProblem();

// Checks the path's extension before any work is done (PlotError).
Format CheckPlotPath(const std::string& path);

// Renders the figure for the path's format and replaces the file with it
// whole, or leaves it as it was (PlotError). Needs no display: where the
// program has no Qt application, one is made for the offscreen platform.
void WritePlot(const std::string& path, const Figure& figure, std::optional<Size> size, const Print& print = {});

}  // namespace sdt::plot
