#pragma once

#include <QWidget>

#include "study_window/study_data.h"

class QComboBox;
class QPlainTextEdit;
class QTableView;

namespace sdt::study_window {

class FieldTableModel;
class PlotView;

// A rating study's analysis: the report, one of its four tables (ROC
// points, areas and zROC lines, model fits, meta-d') and the ROC picture.
class RatingsTab : public QWidget {
    Q_OBJECT
public:
    explicit RatingsTab(QWidget* parent = nullptr);

    // The analysis must outlive the tab's use of it.
    void Show(const Analysis& analysis);
    TableKind ShownTable() const;
    void SetDigits(int digits);
    QTableView* TableView() const { return view_; }
    QPlainTextEdit* Report() const { return report_; }

private:
    void ShowTable();

    const Analysis* analysis_ = nullptr;
    QComboBox* tableBox_;
    QPlainTextEdit* report_;
    QTableView* view_;
    FieldTableModel* model_;
    PlotView* plot_;
};

}  // namespace sdt::study_window
