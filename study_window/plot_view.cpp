#include "study_window/plot_view.h"

#include <QPainter>

#include <new>
#include <string>

#include "plot/canvas.h"
#include "plot/draw.h"

namespace sdt::study_window {

PlotView::PlotView(QWidget* parent) : QWidget(parent) { setMinimumSize(320, 200); }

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
    if (const std::string crowded = plot::TooLargeToDraw(*figure_); !crowded.empty()) {
        painter.drawText(
            rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
            tr("Not drawn: %1. Keep fewer rows (Keep rows where) to draw it.").arg(QString::fromStdString(crowded)));
        return;
    }
    try {
        plot::Canvas canvas(painter, QRectF(rect()));
        plot::Draw(canvas, *figure_);
    } catch (const std::bad_alloc&) {
        painter.fillRect(rect(), Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, tr("Not drawn: there is not enough memory for this picture."));
    }
}

}  // namespace sdt::study_window
