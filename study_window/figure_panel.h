#pragma once

#include <QWidget>

#include "study_window/figure_choices.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QUndoStack;

namespace sdt::study_window {

// The picture set up for a paper: size, resolution, type, title, axis
// labels, the names shown and the intervals drawn.
class FigurePanel : public QWidget {
    Q_OBJECT
public:
    explicit FigurePanel(QWidget* parent = nullptr);

    FigureChoices Choices() const;
    // Sets every choice at once, followed by one `changed`.
    void SetChoices(const FigureChoices& choices);
    // Each change the user makes goes onto the history, to be undone.
    void SetHistory(QUndoStack* history);
    // The names as read; none where they cannot be, which the panel says beside the box.
    plot::ShownNames Names() const;
    // Only the conditions picture has intervals to choose.
    void OfferIntervals(bool offered);

signals:
    void changed();

private:
    void Record();
    void ShowSizeKind();
    void ShowNamesProblem();
    void LimitToPixels();
    QString ChangeName(const FigureChoices& before, const FigureChoices& after, int& merging) const;

    QComboBox* sizeBox_;
    QDoubleSpinBox* widthBox_;
    QDoubleSpinBox* heightBox_;
    QSpinBox* dpiBox_;
    QDoubleSpinBox* fontBox_;
    QLineEdit* titleEdit_;
    QLineEdit* xLabelEdit_;
    QLineEdit* yLabelEdit_;
    QLineEdit* namesEdit_;
    QLabel* namesProblem_;
    QComboBox* intervalsBox_;
    QUndoStack* history_ = nullptr;
    FigureChoices recorded_;
};

}  // namespace sdt::study_window
