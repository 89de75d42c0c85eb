#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include "study_window/study_data.h"

namespace sdt::study_window {

// A table of fields shown where it is kept: the table of a whole study is
// not copied on the window's thread. Numbers give their values under
// kNumberRole, for sorting.
class FieldTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // The table must outlive the model's use of it; null shows none. The
    // correction is the one its rates were computed under.
    void SetTable(const ShownTable* table, study::Correction correction = study::Correction::None);
    static constexpr int kNumberRole = Qt::UserRole + 1;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ShownTable* table_ = nullptr;
    study::Correction correction_ = study::Correction::None;
};

// Sorts numbers by value, empty cells last, other texts as texts.
class NumericSortProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

// The formula of an output column, for its tooltip; empty where none. The
// corrected rates h and f say what the correction does.
QString ColumnFormula(const QString& column, study::Correction correction = study::Correction::None);

}  // namespace sdt::study_window
