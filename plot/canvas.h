#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace sdt::plot {

// A text far past any label's length is drawn cut to this many characters,
// the last an "…": the raster engine does not survive a line of a million.
inline constexpr int kMostDrawnCharacters = 160;

// Draws in the output's own units, scaled from a design of 400 by 250
// with 10-unit type, so that every coordinate written is where the thing is
// (no transforms for a reader of the SVG to undo). Text goes as outlines:
// the SVG and PDF need no font on the machine that shows them. The type
// has a scale of its own where print asks a size of it; 0 scales it with
// the drawing.
class Canvas {
public:
    Canvas(QPainter& painter, const QRectF& area, double textUnit = 0);

    double Unit() const { return scale_; }         // one design unit in output units
    double TextUnit() const { return textUnit_; }  // one design point of type in output units
    const QRectF& Area() const { return area_; }

    enum class Align { Left, Centre, Right };
    // Text whose baseline starts, centres or ends at `at`, in design points
    // of type size; with a halo, outlined in white, to read over markers.
    void Text(const QPointF& at, const QString& text, double size, Align align, bool bold = false,
              const QColor& colour = Qt::black, bool halo = false);
    // The same turned a quarter left, reading upwards, centred on `at`.
    void UpwardText(const QPointF& at, const QString& text, double size);
    double TextWidth(const QString& text, double size, bool bold = false) const;
    double TextHeight(double size) const;  // ascent

    void Line(const QPointF& a, const QPointF& b, const QColor& colour, double width,
              Qt::PenStyle style = Qt::SolidLine);
    void Polyline(const QPolygonF& points, const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine);
    void Frame(const QRectF& rect);
    // A marker of the given shape centred on `at`, `size` design units across.
    void Marker(const QPointF& at, int shape, const QColor& colour, double size, bool hollow = false);

private:
    QFont Font(double size, bool bold) const;

    QPainter& painter_;
    QRectF area_;
    double scale_;
    double textUnit_;
};

// Colours that colour-blind readers tell apart (Okabe and Ito), darkest
// first; with the marker shapes they also tell apart in greyscale.
QColor SeriesColour(std::size_t series);
int SeriesShape(std::size_t series);
bool SeriesHollow(std::size_t series);

}  // namespace sdt::plot
