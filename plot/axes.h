#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

#include "plot/canvas.h"

namespace sdt::plot {

// A linear axis from `low` to `high` with round ticks.
struct Scale {
    double low;
    double high;
    std::vector<double> ticks;
};

// Round ticks (steps of 1, 2 or 5 times a power of ten, about five of them)
// over a range that holds every value and its ticks.
Scale NiceScale(double low, double high);

// "0.5", "1", "-0.25": a tick's value as briefly as it reads exactly.
QString TickText(double value, double step);

// Where a value falls between two output coordinates.
inline double Map(double value, const Scale& scale, double from, double to)
{
    return from + (value - scale.low) / (scale.high - scale.low) * (to - from);
}

// Sizes of the parts of a figure, in design units.
inline constexpr double kTitleSize = 11;
inline constexpr double kLabelSize = 9.5;
inline constexpr double kTickSize = 8.5;
inline constexpr double kGap = 5;

// Light grid lines at the y ticks, tick labels at the left (every other
// one, or fewer, where type large for the axis would crowd them), and the frame.
void DrawValueAxis(Canvas& canvas, const QRectF& plot, const Scale& y, const QString& label);
// The same along the bottom.
void DrawBottomAxis(Canvas& canvas, const QRectF& plot, const Scale& x, const QString& label);

// The type size at which the text fits `room` output units, at most `size`.
double FittingSize(const Canvas& canvas, const QString& text, double size, double room, bool bold = false);

// A text that would shrink past reading in one line of `room` goes in
// two, parted at the "; " (else the ", ") nearest its middle.
QStringList LinesToFit(const Canvas& canvas, const QString& text, double size, double room);

// The text cut with "…" where it is wider than `room` at `size`.
QString CutToFit(const Canvas& canvas, const QString& text, double size, double room);

// The title, and the subtitle under it where there is one, each made
// smaller where it would not fit the width; returns where the drawing below
// them may start.
double DrawTitles(Canvas& canvas, const QString& title, const QString& subtitle);

// Room the tick labels of a value axis take at the left.
double ValueAxisWidth(const Canvas& canvas, const Scale& y);

}  // namespace sdt::plot
