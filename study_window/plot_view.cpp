#include "study_window/plot_view.h"

#include <QPainter>

#include "plot/canvas.h"
#include "plot/draw.h"

namespace sdt::study_window {

PlotView::PlotView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(320, 200);
}

void PlotView::SetFigure(std::optional<plot::Figure> figure)
{
    figure_ = std::move(figure);
    update();
}

void PlotView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!figure_ || !plot::HasData(*figure_)) {
        painter.drawText(rect(), Qt::AlignCenter, tr("Nothing to draw yet: open or paste a table."));
        return;
    }
    plot::Canvas canvas(painter, QRectF(rect()));
    plot::Draw(canvas, *figure_);
}

}  // namespace sdt::study_window
