#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/axes.h"
#include "plot/draw.h"
#include "runs/fill_places.h"

namespace sdt::plot {

namespace {

Scale DifferenceScale(const ForestFigure& figure)
{
    double low = 0, high = 0;  // the zero line is always drawn
    for (const auto& row : figure.rows) {
        for (const auto& x : {row.value, row.lo, row.hi}) {
            if (!x) continue;
            low = std::min(low, *x);
            high = std::max(high, *x);
        }
    }
    return NiceScale(low, high);
}

}  // namespace

void Draw(Canvas& canvas, const ForestFigure& figure)
{
    const double u = canvas.Unit();
    const QRectF& area = canvas.Area();
    const double top = DrawTitles(canvas, QString::fromStdString(figure.title), {});
    const Scale x = DifferenceScale(figure);
    const double rows = std::max<std::size_t>(1, figure.rows.size());
    const double bottom = area.bottom() - (4 + 2 * kGap) * u - canvas.TextHeight(kTickSize) -
                          1.5 * canvas.TextHeight(kLabelSize);
    const double rowHeight = (bottom - top) / rows;
    // Labels may take up to a third of the width; beyond that their type shrinks.
    double size = std::min(kTickSize, rowHeight / canvas.TextUnit() * 0.8);
    double widest = 0;
    for (const auto& row : figure.rows)
        widest = std::max(widest, canvas.TextWidth(QString::fromStdString(row.label), size));
    if (widest > area.width() / 3) {
        size *= area.width() / 3 / widest;
        widest = area.width() / 3;
    }
    const double named = figure.yLabel.empty() ? 0 : canvas.TextHeight(kLabelSize) + kGap * u;
    const QRectF plot(area.left() + 2 * kGap * u + named + widest, top, area.width() - 4 * kGap * u - named - widest,
                      bottom - top);
    if (named > 0) {
        canvas.UpwardText({area.left() + kGap * u + canvas.TextHeight(kLabelSize), plot.center().y()},
                          QString::fromStdString(figure.yLabel), kLabelSize);
    }
    DrawBottomAxis(canvas, plot, x,
                   QString::fromStdString(figure.xLabel.empty()
                                              ? runs::FillPlaces(figure.axisWithLevel, {figure.axisLabel, figure.level})
                                              : figure.xLabel));
    const auto xOf = [&](double v) { return Map(v, x, plot.left(), plot.right()); };
    canvas.Line({xOf(0), plot.top()}, {xOf(0), plot.bottom()}, QColor(0x66, 0x66, 0x66), 0.8, Qt::DashLine);
    for (std::size_t r = 0; r < figure.rows.size(); ++r) {
        const ForestFigure::Row& row = figure.rows[r];
        const double y = plot.top() + (r + 0.5) * rowHeight;
        const double baseline = y + canvas.TextHeight(size) / 2;
        canvas.Text({plot.left() - kGap * u, baseline}, QString::fromStdString(row.label), size, Canvas::Align::Right);
        if (row.lo && row.hi) {
            const double cap = std::min(2.5 * u, rowHeight * 0.3);
            canvas.Line({xOf(*row.lo), y}, {xOf(*row.hi), y}, SeriesColour(0), 1.1);
            canvas.Line({xOf(*row.lo), y - cap}, {xOf(*row.lo), y + cap}, SeriesColour(0), 1.1);
            canvas.Line({xOf(*row.hi), y - cap}, {xOf(*row.hi), y + cap}, SeriesColour(0), 1.1);
        }
        if (row.value) {
            canvas.Marker({xOf(*row.value), y}, 1, SeriesColour(0), std::min(4.5, rowHeight / u * 0.6));
        } else {
            canvas.Text({plot.left() + kGap * u, baseline}, QString::fromStdString(row.error), size,
                        Canvas::Align::Left, false, SeriesColour(1));
        }
    }
    canvas.Frame(plot);
}

std::string Describe(const ForestFigure& figure)
{
    const Scale x = DifferenceScale(figure);
    return figure.title + ": " + std::to_string(figure.rows.size()) + " rows, each difference with its " +
           figure.level + " interval; x axis: " + (figure.xLabel.empty() ? figure.axisLabel : figure.xLabel) +
           " from " + QString::number(x.low, 'g', 17).toStdString() + " to " +
           QString::number(x.high, 'g', 17).toStdString() + "; y axis: row" +
           (figure.yLabel.empty() ? "" : " (" + figure.yLabel + ")");
}

}  // namespace sdt::plot
