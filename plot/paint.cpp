/*
 * Paints a figure on white over a given area; the first function only decides whether proportional
 * type is large enough or the minimum must be imposed, then leaves the drawing to the second.
 */
#include "plot/paint.h"

#include "plot/axes.h"
#include "plot/draw.h"

namespace sdt::plot {

void PaintFigure(QPainter& painter, const QRectF& area, const Figure& figure, double minimumTextPixels)
{
    const double proportional = Canvas(painter, area).TextUnit() * kTickSize;
    PaintFigureWithType(painter, area, figure, proportional >= minimumTextPixels ? 0 : minimumTextPixels);
}

void PaintFigureWithType(QPainter& painter, const QRectF& area, const Figure& figure, double tickSize)
{
    painter.fillRect(area, Qt::white);
    Canvas canvas(painter, area, tickSize / kTickSize);
    Draw(canvas, figure);
}

}  // namespace sdt::plot
