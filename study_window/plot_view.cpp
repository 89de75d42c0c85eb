/*
 * Paints the stored figure over the widget, or a sentence in its place when there is nothing to
 * draw, too much to draw or too little memory. SetFigure keeps the figure with its setup and asks
 * for a repaint. paintEvent then takes the type size from the page, from the chosen font size, or
 * from a least size for tick labels.
 */
#include "study_window/plot_view.h"

#include <QPainter>

#include <new>
#include <string>

#include "plot/paint.h"

namespace sdt::study_window {

PlotView::PlotView(QWidget* parent) : QWidget(parent) { setMinimumSize(320, 200); }

namespace {

// Tick labels smaller than this many pixels are hard to read on a screen.
constexpr double kLeastTickPixels = 9;

}  // namespace

void PlotView::SetFigure(std::optional<plot::Figure> figure, const plot::PictureSetup& setup)
{
    figure_ = std::move(figure);
    setup_ = setup;
    update();
}

void PlotView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // This test comes first because the lines below dereference figure_.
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
        if (setup_.paper || setup_.size) {
            // The page in its proportions, its type scaled with it.
            const plot::Page page = plot::PageOf(setup_, *figure_, plot::Format::Png);
            const QSizeF size(page.size->width, page.size->height);
            const QSizeF shown = size.scaled(QSizeF(rect().adjusted(8, 8, -8, -8).size()), Qt::KeepAspectRatio);
            const QRectF area(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
            painter.fillRect(rect(), palette().window());
            // The type shrinks with the page: ticks of 10 on a page 600 wide, shown 300 wide, are
            // drawn at 5.
            plot::PaintFigureWithType(painter, area, *figure_, page.print.tickSize * shown.width() / size.width());
        } else if (setup_.appearance.fontSize > 0) {
            // Points to pixels: 12 points at 96 dots per inch give 16.
            plot::PaintFigureWithType(painter, QRectF(rect()), *figure_,
                                      setup_.appearance.fontSize * logicalDpiY() / 72.0);
        } else {
            plot::PaintFigure(painter, QRectF(rect()), *figure_, kLeastTickPixels);
        }
    } catch (const std::bad_alloc&) {
        // Painting may have stopped halfway, so what was drawn is covered before the message.
        painter.fillRect(rect(), Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, tr("Not drawn: there is not enough memory for this picture."));
    }
}

}  // namespace sdt::study_window
