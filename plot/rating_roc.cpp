/*
 * Draws rating-scale ROC data as a row of panels, each with a square of plain rates above a square
 * of the same data in z units, and puts the same content into words. The drawing function measures
 * titles, labels and legend first, since what they leave over fixes the side shared by all
 * squares. It then goes panel by panel, sending curves and points through one mapping that leaves
 * out what the z axes cannot show, and ends with the legend.
 */
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <optional>

#include <boost/math/special_functions/erf.hpp>

#include "plot/axes.h"
#include "plot/draw.h"

namespace sdt::plot {

namespace {

constexpr double kMarker = 3.5;
constexpr double kZLimit = 3;  // the z panels' axes run from -3 to 3

// Inverse of the standard normal distribution: p = 0.5 gives erfc_inv(1) = 0, so z = 0. Rates of 0
// and 1 have no finite z and give nothing, which also keeps them away from erfc_inv, whose result
// there is infinite.
std::optional<double> Z(double p)
{
    if (p <= 0 || p >= 1) return std::nullopt;
    return -std::sqrt(2.0) * boost::math::erfc_inv(2 * p);
}

}  // namespace

void Draw(Canvas& canvas, const RatingRocFigure& figure)
{
    const double u = canvas.Unit();
    const QRectF& area = canvas.Area();
    const double top = DrawTitles(canvas, QString::fromStdString(figure.title), QString::fromStdString(figure.caption));
    const Scale unit = {0, 1, {0, 0.5, 1}};
    const Scale z = {-kZLimit, kZLimit, {-2, 0, 2}};
    // At least 1, because the column width below is divided by it.
    const std::size_t panels = std::max<std::size_t>(1, figure.panels.size());
    // The legend takes its curves from the first panel alone, so the other panels must list theirs
    // in the same order for colours and names to agree.
    const std::size_t curves = figure.panels.empty() ? 0 : figure.panels.front().curves.size();

    // A column per condition, its name over it, the ROC square over the
    // zROC square; each square's own tick labels, the axes' names only at
    // the left; the legend along the bottom.
    const QColor curveColours[] = {QColor(0x00, 0x00, 0x00), QColor(0xD5, 0x5E, 0x00), QColor(0x00, 0x72, 0xB2)};
    const Qt::PenStyle curveStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};
    const QColor pointColour(0x33, 0x33, 0x33);
    const QString pointsName = QString::fromStdString(figure.pointsName);
    const QString hitName = QString::fromStdString(figure.yLabel.empty() ? figure.hitName : figure.yLabel);
    const QString falseAlarmName = QString::fromStdString(figure.xLabel.empty() ? figure.falseAlarmName
                                                                                : figure.xLabel);
    // The legend's width at full type size: marker and name, then for each curve three gaps, a
    // 16-unit sample line, a gap and its name. The drawing at the end advances x by the same
    // terms, so the two must change together.
    double legendWidth = (kMarker + kGap) * u + canvas.TextWidth(pointsName, kLabelSize);
    for (std::size_t c = 0; c < curves; ++c) {
        legendWidth += (3 * kGap + 16 + kGap) * u +
                       canvas.TextWidth(QString::fromStdString(figure.panels.front().curves[c].name), kLabelSize);
    }
    // Type only shrinks, never grows: a legend 500 wide with 400 available is set at 0.8 of the
    // label size.
    const double legendType = kLabelSize * std::min(1.0, (area.width() - 2 * kGap * u) / legendWidth);
    const double legendHeight = 1.8 * canvas.TextHeight(legendType);
    const double heading = canvas.TextHeight(kLabelSize) + kGap * u;
    const double nameRoom = canvas.TextHeight(kLabelSize) + kGap * u;
    const double tickRoom = 4 * u + std::max(ValueAxisWidth(canvas, z), ValueAxisWidth(canvas, unit)) + 3 * kGap * u;
    const double below = 4 * u + canvas.TextHeight(kTickSize) + kGap * u + canvas.TextHeight(kLabelSize) + kGap * u;
    const double columns = static_cast<double>(panels);
    // The last panel's right-hand tick label stands half beyond its edge.
    const double overhang = std::max(ValueAxisWidth(canvas, z), ValueAxisWidth(canvas, unit)) / 2;
    const double byWidth = (area.width() - nameRoom - columns * tickRoom - overhang - kGap * u) / columns;
    const double byHeight = (area.bottom() - top - heading - 2 * below - legendHeight) / 2;
    // The squares fit the tighter direction. The floor of 10 units keeps the side positive in a
    // tiny area, even if the row then runs past its edges.
    const double side = std::max(10 * u, std::min(byWidth, byHeight));
    const double rowWidth = nameRoom + columns * (tickRoom + side) + overhang;
    const double left = area.left() + std::max(0.0, (area.width() - rowWidth) / 2) + nameRoom;

    for (std::size_t p = 0; p < figure.panels.size(); ++p) {
        const RatingRocFigure::Panel& panel = figure.panels[p];
        const double x = left + static_cast<double>(p) * (tickRoom + side) + tickRoom;
        canvas.Text({x + side / 2, top + canvas.TextHeight(kLabelSize)}, QString::fromStdString(Elided(panel.name, 24)),
                    kLabelSize, Canvas::Align::Centre, true);
        for (const bool inZ : {false, true}) {
            const QRectF plot(x, top + heading + (inZ ? side + below : 0), side, side);
            const Scale& scale = inZ ? z : unit;
            // The vertical axis is named at the first panel only, while the horizontal name is
            // repeated under every square.
            DrawValueAxis(canvas, plot, scale, p == 0 ? (inZ ? "z(h)" : hitName) : "");
            DrawBottomAxis(canvas, plot, scale, inZ ? "z(f)" : falseAlarmName);
            // The vertical range is given bottom first because device y grows downwards.
            const auto at = [&](double f, double h) {
                return QPointF(Map(f, scale, plot.left(), plot.right()), Map(h, scale, plot.bottom(), plot.top()));
            };
            // In the z square a point is dropped if either rate is 0 or 1, or lies beyond the
            // axes: f = 0.001 has z of about -3.09 and is left out, though the upper square still
            // shows it.
            const auto mapped = [&](const RatingRocFigure::Point& point) -> std::optional<QPointF> {
                if (!inZ) return at(point.f, point.h);
                const auto zf = Z(point.f), zh = Z(point.h);
                if (!zf || !zh || std::fabs(*zf) > kZLimit || std::fabs(*zh) > kZLimit) return std::nullopt;
                return at(*zf, *zh);
            };
            // Equal hit and false-alarm rates, that is chance performance, lie on this diagonal in
            // both squares.
            canvas.Line(at(scale.low, scale.low), at(scale.high, scale.high), QColor(0xAA, 0xAA, 0xAA), 0.6,
                        Qt::DashLine);
            for (std::size_t c = 0; c < panel.curves.size(); ++c) {
                QPolygonF line;
                for (const auto& point : panel.curves[c].points) {
                    // A dropped point leaves no break: its neighbours on either side are joined
                    // directly.
                    if (const auto q = mapped(point)) line << *q;
                }
                // Colours and styles repeat after three curves, so a fourth looks like the first.
                canvas.Polyline(line, curveColours[c % 3], 0.9, curveStyles[c % 3]);
            }
            for (const auto& point : panel.points) {
                if (const auto q = mapped(point)) canvas.Marker(*q, 0, pointColour, kMarker);
            }
            canvas.Frame(plot);
        }
    }
    const double scale = legendType / kLabelSize;
    double x = area.left() + std::max(kGap * u, (area.width() - scale * legendWidth) / 2);
    const double y = area.bottom() - 0.6 * canvas.TextHeight(legendType);
    const double middle = y - canvas.TextHeight(legendType) / 2;
    canvas.Marker({x + scale * kMarker * u / 2, middle}, 0, pointColour, scale * kMarker);
    x += scale * (kMarker + kGap) * u;
    canvas.Text({x, y}, pointsName, legendType, Canvas::Align::Left);
    x += canvas.TextWidth(pointsName, legendType) + scale * 3 * kGap * u;
    for (std::size_t c = 0; c < curves; ++c) {
        canvas.Line({x, middle}, {x + scale * 16 * u, middle}, curveColours[c % 3], 0.9, curveStyles[c % 3]);
        x += scale * (16 + kGap) * u;
        const QString name = QString::fromStdString(figure.panels.front().curves[c].name);
        canvas.Text({x, y}, name, legendType, Canvas::Align::Left);
        x += canvas.TextWidth(name, legendType) + scale * 3 * kGap * u;
    }
}

// The panel names are joined by commas. The range of -3 to 3 is written out here and must follow
// kZLimit if that changes.
std::string Describe(const RatingRocFigure& figure)
{
    std::string text = figure.title + ": " + std::to_string(figure.panels.size()) + " conditions (";
    for (std::size_t p = 0; p < figure.panels.size(); ++p) text += (p ? ", " : "") + figure.panels[p].name;
    return text + "); top row: " + (figure.yLabel.empty() ? "hit rate" : figure.yLabel) + " against " +
           (figure.xLabel.empty() ? "false-alarm rate" : figure.xLabel) +
           ", 0 to 1; bottom row: z(h) against z(f), -3 to 3; " + figure.caption;
}

}  // namespace sdt::plot
