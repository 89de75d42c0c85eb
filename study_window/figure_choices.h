#pragma once

#include <optional>
#include <string>

#include "plot/page.h"
#include "plot/study_figures.h"

namespace sdt::study_window {

// How the picture is set up for a paper: its size, type and words, as the
// figure panel shows them, an analysis file keeps them and an undo restores them.
struct FigureChoices {
    enum class Size {
        Pane,        // the pane's shape on screen; a page's picture when exported
        OneColumn,   // a journal's column, 85 mm wide
        TwoColumns,  // two columns, 174 mm wide
        Millimetres,
        Pixels,
    };
    Size size = Size::Pane;
    double width = 0;   // mm or pixels, where the size is given so
    double height = 0;  // the same; 0 on paper: the figure's proportion
    int dpi = static_cast<int>(plot::kDefaultDpi);
    double fontSize = 0;  // points; 0: in proportion, or 8 on paper
    std::string title, xLabel, yLabel;
    std::string names;                         // as typed: "low=Easy, high=Hard"
    std::optional<plot::Intervals> intervals;  // none: within participants where they can be

    bool operator==(const FigureChoices&) const = default;
};

// The picture asked for, but for the names, which `names` reads.
plot::PictureSetup SetupOf(const FigureChoices& choices);

// Whether the size is on paper, where the resolution applies.
bool OnPaper(FigureChoices::Size size);

}  // namespace sdt::study_window
