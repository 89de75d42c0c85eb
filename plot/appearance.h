#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plot/figures.h"

// A figure set up for print: its words as the author wants them, and its
// size on paper.
namespace sdt::plot {

// A condition's, group's, series', row's or model's name, and the name shown for it.
using ShownNames = std::vector<std::pair<std::string, std::string>>;

// Why "A=Easy,B=Hard" cannot be read: `entry` is the part at fault, or the name given twice.
struct NamesFault {
    enum class Kind { NoEquals, EmptySide, Twice };
    Kind kind;
    std::string entry;
};

// Reads a comma list of NAME=SHOWN into `names`, each name once.
std::optional<NamesFault> ReadShownNames(std::string_view text, ShownNames& names);

// Empty texts keep the figure's own.
struct Appearance {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    ShownNames names;
    // The tick labels' type size in points on paper; 0: in proportion to the picture.
    double fontSize = 0;
};

// The figure with the appearance's texts in place of its own.
Figure Styled(Figure figure, const Appearance& appearance);

// The names of `appearance.names` that name nothing in the figure, in their order.
std::vector<std::string> UnusedNames(const Figure& figure, const Appearance& appearance);

// Journals' column widths, the resolution print asks of a PNG, and the
// type a picture on paper gets where no size is asked for: 8 points reads
// in print and is what the journals ask as a least size.
inline constexpr double kOneColumnMm = 85;
inline constexpr double kTwoColumnsMm = 174;
inline constexpr double kDefaultDpi = 300;
inline constexpr double kPaperFontSize = 8;

// heightMm 0: the figure's own proportion (PaperFor).
struct PaperSize {
    double widthMm;
    double heightMm = 0;
};

// The paper's height where it is 0: the default picture's proportion, or
// for a forest plot as tall as its rows need at `fontSize` points.
PaperSize PaperFor(PaperSize paper, const Figure& figure, double fontSize);

// The size in the format's units: a PNG's pixels at `dpi`, else points.
Size OutputSize(PaperSize paper, Format format, double dpi = kDefaultDpi);

// `points` of type in the format's units.
double TypeSize(double points, Format format, double dpi = kDefaultDpi);

}  // namespace sdt::plot
