#include "plot/canvas.h"

#include "plot/figures.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace sdt::plot {

namespace {

constexpr double kDesignWidth = 400;
constexpr double kDesignHeight = 250;
// Installed with the programs (fonts-dejavu-core); its outlines are the text.
constexpr char kFamily[] = "DejaVu Sans";

}  // namespace

Canvas::Canvas(QPainter& painter, const QRectF& area, double textUnit)
    : painter_(painter), area_(area), scale_(std::min(area.width() / kDesignWidth, area.height() / kDesignHeight)),
      textUnit_(textUnit > 0 ? textUnit : scale_)
{
    painter_.setRenderHint(QPainter::Antialiasing);
}

namespace {

QString Shown(const QString& text)
{
    return text.size() <= kMostDrawnCharacters ? text : text.left(kMostDrawnCharacters - 1) + QChar(0x2026);
}

}  // namespace

QFont Canvas::Font(double size, bool bold) const
{
    QFont font(kFamily);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * textUnit_ * 8))));
    font.setBold(bold);
    return font;
}

// The font is laid out eight times larger and scaled down, so that the
// outlines keep their shape at small sizes, where hinting would bend them.
double Canvas::TextWidth(const QString& text, double size, bool bold) const
{
    return QFontMetricsF(Font(size, bold)).horizontalAdvance(Shown(text)) / 8;
}

double Canvas::TextHeight(double size) const { return QFontMetricsF(Font(size, false)).ascent() / 8; }

void Canvas::Text(const QPointF& at, const QString& text, double size, Align align, bool bold, const QColor& colour,
                  bool halo)
{
    QPainterPath path;
    path.addText(QPointF(0, 0), Font(size, bold), Shown(text));
    const double width = TextWidth(text, size, bold);
    const double shift = align == Align::Left ? 0 : align == Align::Centre ? -width / 2 : -width;
    QTransform place;
    place.translate(at.x() + shift, at.y());
    place.scale(1.0 / 8, 1.0 / 8);
    const QPainterPath placed = place.map(path);
    if (halo) painter_.strokePath(placed, QPen(Qt::white, 2 * textUnit_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.fillPath(placed, colour);
}

void Canvas::UpwardText(const QPointF& at, const QString& text, double size)
{
    QPainterPath path;
    path.addText(QPointF(0, 0), Font(size, false), Shown(text));
    const double width = TextWidth(text, size);
    QTransform place;
    place.translate(at.x(), at.y());
    place.rotate(-90);
    place.translate(-width / 2, 0);
    place.scale(1.0 / 8, 1.0 / 8);
    painter_.fillPath(place.map(path), Qt::black);
}

void Canvas::Line(const QPointF& a, const QPointF& b, const QColor& colour, double width, Qt::PenStyle style)
{
    Polyline(QPolygonF({a, b}), colour, width, style);
}

void Canvas::Polyline(const QPolygonF& points, const QColor& colour, double width, Qt::PenStyle style)
{
    QPen pen(colour, width * scale_, style, Qt::RoundCap, Qt::RoundJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(points);
}

void Canvas::Frame(const QRectF& rect)
{
    painter_.setPen(QPen(Qt::black, 0.8 * scale_));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(rect);
}

void Canvas::Marker(const QPointF& at, int shape, const QColor& colour, double size, bool hollow)
{
    const double r = size * scale_ / 2;
    painter_.setPen(QPen(colour, 0.9 * scale_, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter_.setBrush(hollow ? QBrush(Qt::white) : QBrush(colour));
    const double x = at.x(), y = at.y();
    switch (shape % 5) {
    case 0: painter_.drawEllipse(at, r, r); return;
    case 1: painter_.drawPolygon(QPolygonF({{x - r, y - r}, {x + r, y - r}, {x + r, y + r}, {x - r, y + r}})); return;
    case 2:
        painter_.drawPolygon(
            QPolygonF({{x, y - r * 1.15}, {x + r * 1.15, y + r * 0.85}, {x - r * 1.15, y + r * 0.85}}));
        return;
    case 3:
        painter_.drawPolygon(QPolygonF({{x, y - r * 1.3}, {x + r * 1.3, y}, {x, y + r * 1.3}, {x - r * 1.3, y}}));
        return;
    default:
        painter_.drawPolygon(
            QPolygonF({{x, y + r * 1.15}, {x + r * 1.15, y - r * 0.85}, {x - r * 1.15, y - r * 0.85}}));
        return;
    }
}

QColor SeriesColour(std::size_t series)
{
    static const QColor palette[] = {QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00), QColor(0x00, 0x9E, 0x73),
                                     QColor(0xCC, 0x79, 0xA7), QColor(0x56, 0xB4, 0xE9), QColor(0xE6, 0x9F, 0x00),
                                     QColor(0x00, 0x00, 0x00), QColor(0xF0, 0xE4, 0x42)};
    return palette[series % std::size(palette)];
}

int SeriesShape(std::size_t series) { return static_cast<int>(series % 5); }

bool SeriesHollow(std::size_t series) { return (series / 5) % 2 == 1; }

}  // namespace sdt::plot
