#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

class QTableView;

#include "study_window/readable.h"
#include "study_window/study_data.h"

namespace sdt::study_window {

// A table of fields shown where it is kept: the table of a whole study is
// not copied on the window's thread. Numbers and names are shown for
// reading; numbers give their values under kNumberRole, for sorting, and
// every field its written text under kExactRole, and every column its
// name under kExactRole, for copying.
class FieldTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The table must outlive the model's use of it; null shows none. The
    // correction is the one its rates were computed under.
    void SetTable(const ShownTable* table, study::Correction correction = study::Correction::None,
                  long double level = 0.95L);
    // Significant digits of the numbers shown (p values and whole numbers aside).
    void SetDigits(int digits);
    static constexpr int kNumberRole = Qt::UserRole + 1;
    static constexpr int kExactRole = Qt::UserRole + 2;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ShownTable* table_ = nullptr;
    study::Correction correction_ = study::Correction::None;
    long double level_ = 0.95L;
    int digits_ = kDefaultShownDigits;
};

// Sorts numbers by value, empty cells last, other texts as texts.
class NumericSortProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

// A view of the model, sorted by value where a header is clicked and in the
// table's own order until then.
QTableView* NewTableView(FieldTableModel* model, const QString& name, QWidget* parent);

// The formula of an output column, for its tooltip; empty where none. The
// corrected rates h and f say what the correction does.
QString ColumnFormula(const QString& column, study::Correction correction = study::Correction::None);

}  // namespace sdt::study_window
