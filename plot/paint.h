#pragma once

#include <QPainter>
#include <QRectF>

#include "plot/figures.h"

namespace sdt::plot {

// Paints the figure over `area` of the painter's device, on white, its
// type in proportion to the area but its tick labels never smaller than
// `minimumTextPixels` of the device, so that a small pane stays readable;
// the layout makes room for the larger type.
void PaintFigure(QPainter& painter, const QRectF& area, const Figure& figure, double minimumTextPixels = 0);

// The same with the tick labels exactly `tickSize` of the device's units
// (0: in proportion to the area), as a picture for print is drawn.
void PaintFigureWithType(QPainter& painter, const QRectF& area, const Figure& figure, double tickSize);

}  // namespace sdt::plot
