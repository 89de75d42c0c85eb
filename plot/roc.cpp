/*
 * Draws hit rate against false-alarm rate in one square, over the chance diagonal and curves of
 * equal sensitivity, with a legend of the series at its right. Square and legend compete for the
 * same width, so the legend's columns and type scale are settled before the square's side. Markers
 * and legend entries take their look from the same series number, which is what ties them
 * together. A second function gives a one-line description in words.
 */
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

#include "plot/axes.h"
#include "plot/draw.h"

namespace sdt::plot {

namespace {

constexpr double kIsoSensitivities[] = {0.5, 1, 2, 3};
constexpr double kMarker = 5;

// The standard normal distribution function. Through erfc the far lower tail keeps its precision,
// where 1 + erf would cancel to almost nothing.
double Phi(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

}  // namespace

void Draw(Canvas& canvas, const RocFigure& figure)
{
    const double u = canvas.Unit();
    const QRectF& area = canvas.Area();
    const double top = DrawTitles(canvas, QString::fromStdString(figure.title), {});
    const Scale unit = {0, 1, {0, 0.2, 0.4, 0.6, 0.8, 1}};

    const double left = area.left() + (kGap + 4) * u + ValueAxisWidth(canvas, unit) + canvas.TextHeight(kLabelSize) +
                        kGap * u;
    const double bottomRoom = (4 + 2 * kGap) * u + canvas.TextHeight(kTickSize) + canvas.TextHeight(kLabelSize) +
                              canvas.TextHeight(kLabelSize) / 2;
    // The legend at the right, beside the square and no taller: in the
    // number of columns, each as wide as its longest name, that lets its
    // type shrink least.
    const double lineHeight = 1.6 * canvas.TextHeight(kLabelSize);
    const double room = area.right() - kGap * u - left, height = area.bottom() - bottomRoom - top;
    const std::size_t series = figure.series.size();
    std::vector<double> lineWidths;
    for (const std::string& name : figure.series) {
        // The three gaps are the two left before an entry's marker and the one between marker and
        // name.
        lineWidths.push_back(canvas.TextWidth(QString::fromStdString(name), kLabelSize) + (kMarker + 3 * kGap) * u);
    }
    // Names fill one column before the next, and each column is as wide as its longest: 7 series
    // at 3 a column give columns of 3, 3 and 1. perColumn must not be 0.
    const auto widths = [&](std::size_t perColumn) {
        std::vector<double> columns((series + perColumn - 1) / perColumn, 0);
        for (std::size_t s = 0; s < series; ++s)
            columns[s / perColumn] = std::max(columns[s / perColumn], lineWidths[s]);
        return columns;
    };
    const auto sum = [](const std::vector<double>& columns) {
        double total = 0;
        for (double width : columns) total += width;
        return total;
    };
    // The legend at `scale` takes perColumn lines of scale * lineHeight and
    // scale * its widths beside the square, whose side is that height.
    const auto scaleFor = [&](std::size_t perColumn) {
        const double lines = static_cast<double>(perColumn) * lineHeight;
        return std::min({1.0, height / lines, room / (lines + sum(widths(perColumn)))});
    };
    // One column is the starting point; without any series this stays 1, so that nothing is
    // divided by 0.
    std::size_t perColumn = std::max<std::size_t>(1, series);
    double scale = scaleFor(perColumn);
    for (std::size_t columns = 2; columns <= series; ++columns) {
        const std::size_t lines = (series + columns - 1) / columns;
        // Different column counts can need the same number of lines: 7 series take 2 lines in 4, 5
        // or 6 columns.
        if (lines == perColumn) continue;
        // The small margin keeps rounding noise from adding columns, so a tie stays with fewer.
        if (const double s = scaleFor(lines); s > scale + 1e-9) {
            scale = s;
            perColumn = lines;
        }
    }
    const std::vector<double> columnWidths = series ? widths(perColumn) : std::vector<double>();
    const std::size_t columns = columnWidths.size();
    const double legend = scale * sum(columnWidths);
    const double side = std::max(10 * u, std::min(room - legend, height));
    // The square and its legend stand in the middle of what width is left.
    const double spare = area.right() - kGap * u - (left + side + legend);
    // Where the smallest side already overfills the width, spare is negative and the square stays
    // at the left margin.
    const QRectF plot(left + std::max(0.0, spare / 2), top, side, side);

    DrawValueAxis(canvas, plot, unit, QString::fromStdString(figure.yLabel.empty() ? figure.hitName : figure.yLabel));
    DrawBottomAxis(canvas, plot, unit,
                   QString::fromStdString(figure.xLabel.empty() ? figure.falseAlarmName : figure.xLabel));
    const auto at = [&](double f, double h) {
        return QPointF(Map(f, unit, plot.left(), plot.right()), Map(h, unit, plot.bottom(), plot.top()));
    };
    canvas.Line(at(0, 0), at(1, 1), QColor(0x88, 0x88, 0x88), 0.7, Qt::DashLine);
    for (double d : kIsoSensitivities) {
        QPolygonF curve;
        // Each curve holds z(h) - z(f) at d: for d = 1, z = 0 gives f = 0.5 and h = 0.84. Stopping
        // at 7 - d keeps both values within 7 of zero, so the curve runs practically from corner
        // to corner.
        for (double z = -7; z <= 7 - d; z += 0.05) curve << at(Phi(z), Phi(z + d));
        canvas.Polyline(curve, QColor(0xAA, 0xAA, 0xAA), 0.6);
    }
    for (const RocFigure::Point& point : figure.points) {
        canvas.Marker(at(point.f, point.h), SeriesShape(point.series), SeriesColour(point.series), kMarker,
                      SeriesHollow(point.series));
    }
    // The curves' names over the markers, where each curve comes nearest
    // the top left corner.
    for (double d : kIsoSensitivities) {
        // The curve crosses the line h = 1 - f at z = -d / 2: for d = 2 that is f = 0.16, h =
        // 0.84.
        const QPointF mark = at(Phi(-d / 2), Phi(d / 2));
        canvas.Text(mark + QPointF(3 * u, 5 * u + canvas.TextHeight(kTickSize)),
                    QString::fromUtf8("d\u2032 = ") + QString::number(d), kTickSize * 0.85, Canvas::Align::Left, false,
                    QColor(0x66, 0x66, 0x66), true);
    }
    canvas.Frame(plot);

    const double type = scale * kLabelSize, marker = scale * kMarker;
    double x = plot.right() + 2 * kGap * u * scale;
    for (std::size_t column = 0; column < columns; ++column) {
        double y = plot.top() + canvas.TextHeight(type);
        // The first bound ends a short last column: with 7 series at 3 a column, the third holds
        // only number 6.
        for (std::size_t s = column * perColumn; s < series && s < (column + 1) * perColumn; ++s) {
            canvas.Marker({x + marker * u / 2, y - canvas.TextHeight(type) / 2}, SeriesShape(s), SeriesColour(s),
                          marker, SeriesHollow(s));
            canvas.Text({x + (marker + kGap * scale) * u, y}, QString::fromStdString(figure.series[s]), type,
                        Canvas::Align::Left);
            y += scale * lineHeight;
        }
        x += scale * columnWidths[column];
    }
}

// Gives the number of points, not their values, and falls back on fixed axis names where the
// figure has no labels of its own.
std::string Describe(const RocFigure& figure)
{
    return figure.title + ": " + std::to_string(figure.points.size()) +
           " cells; x axis: " + (figure.xLabel.empty() ? "false-alarm rate" : figure.xLabel) +
           " from 0 to 1; y axis: " + (figure.yLabel.empty() ? "hit rate" : figure.yLabel) + " from 0 to 1";
}

}  // namespace sdt::plot
