/*
 * Translates the figure choices into the setup the plotting code takes, and tells sizes on paper
 * from those in pixels.
 */
#include "study_window/figure_choices.h"

namespace sdt::study_window {

bool OnPaper(FigureChoices::Size size)
{
    // Without a default, a compiler can warn when a new size is not placed here.
    switch (size) {
    case FigureChoices::Size::Pane:
    case FigureChoices::Size::Pixels: return false;
    case FigureChoices::Size::OneColumn:
    case FigureChoices::Size::TwoColumns:
    case FigureChoices::Size::Millimetres: return true;
    }
    return false;
}

plot::PictureSetup SetupOf(const FigureChoices& choices)
{
    plot::PictureSetup setup;
    switch (choices.size) {
    case FigureChoices::Size::Pane: break;
    // The height of 0 leaves it to the figure's proportion.
    case FigureChoices::Size::OneColumn: setup.paper = plot::PaperSize{plot::kOneColumnMm, 0}; break;
    case FigureChoices::Size::TwoColumns: setup.paper = plot::PaperSize{plot::kTwoColumnsMm, 0}; break;
    case FigureChoices::Size::Millimetres: setup.paper = plot::PaperSize{choices.width, choices.height}; break;
    // Pixels fill `size` and not `paper`, so no resolution is applied to them.
    case FigureChoices::Size::Pixels: setup.size = plot::Size{choices.width, choices.height}; break;
    }
    // Without paper the setup keeps its own resolution, whatever the choices hold.
    if (setup.paper) setup.dpi = choices.dpi;
    setup.appearance.title = choices.title;
    setup.appearance.xLabel = choices.xLabel;
    setup.appearance.yLabel = choices.yLabel;
    setup.appearance.fontSize = choices.fontSize;
    return setup;
}

}  // namespace sdt::study_window
