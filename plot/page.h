#pragma once

#include <optional>

#include "plot/appearance.h"
#include "plot/figures.h"
#include "plot/render.h"

namespace sdt::plot {

// The largest side of a PNG, in pixels.
inline constexpr long kMostPixels = 20000;

// How a picture is asked for: a size in the format's units or on paper,
// the PNG's resolution, and its words and type.
struct PictureSetup {
    std::optional<Size> size;        // in pixels or points, as given
    std::optional<PaperSize> paper;  // or on paper; a height of 0 waits for the figure
    std::optional<double> dpi;
    Appearance appearance;
};

// What the picture of a figure is drawn at: the size in the format's units
// (none: the default), and the type; on paper 8-point type where none is asked.
struct Page {
    std::optional<Size> size;
    Print print;
};

Page PageOf(const PictureSetup& setup, const Figure& figure, Format format);

}  // namespace sdt::plot
