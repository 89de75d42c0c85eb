#pragma once

#include <QWidget>

#include <optional>

#include "plot/figures.h"
#include "plot/page.h"

namespace sdt::study_window {

// Draws a figure over the whole widget, anew at every size, its text never
// too small to read; a picture asked for at a size is shown in its
// proportions, its type as it will be on the page.
class PlotView : public QWidget {
    Q_OBJECT
public:
    explicit PlotView(QWidget* parent = nullptr);
    void SetFigure(std::optional<plot::Figure> figure, const plot::PictureSetup& setup = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<plot::Figure> figure_;
    plot::PictureSetup setup_;
};

}  // namespace sdt::study_window
