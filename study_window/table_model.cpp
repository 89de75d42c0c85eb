/*
 * Presents a ShownTable to Qt without copying it. FieldTableModel reads each answer straight from
 * the table it points to and gives one field in several forms, chosen by role: the shown text, the
 * exact text, the number. NumericSortProxy orders rows by two of these forms, and NewTableView
 * stacks view, proxy and model. The correction and the level kept beside the table shape titles,
 * tooltips and shown texts, and ColumnFormula supplies the explanations in header tooltips.
 */
#include "study_window/table_model.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableView>

#include <optional>

namespace sdt::study_window {

void FieldTableModel::SetTable(const ShownTable* table, study::Correction correction, long double level)
{
    // The pointer changes between the two reset calls because the counts and the cells are read
    // through it: views drop their old indexes and ask again after the reset.
    beginResetModel();
    // A table without columns counts as no table, so a non-null table_ has at least one column.
    table_ = table && !table->columns.empty() ? table : nullptr;
    correction_ = correction;
    level_ = level;
    endResetModel();
}

void FieldTableModel::SetDigits(int digits)
{
    if (digits == digits_) return;
    digits_ = digits;
    // Without rows there is no last cell to name. Only the shown text is announced, since the
    // exact text and the number do not depend on the digits.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

int FieldTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->rows.size());
}

int FieldTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->columns.size());
}

QVariant FieldTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const table::FieldRow& row = table_->rows[static_cast<std::size_t>(index.row())];
    const std::size_t column = static_cast<std::size_t>(index.column());
    // A row may be shorter than the list of columns; its missing cells then give nothing in any
    // role.
    if (column >= row.size()) return {};
    const table::Field& field = row[column];
    const QString name = QString::fromStdString(table_->columns[column]);
    // Only numbers change their separator: 1.25 reads 1,25 where the table's decimal is a comma,
    // while a text with a full stop stays as it is.
    const auto inDecimal = [&](QString text) {
        return field.number ? text.replace('.', QChar(table_->decimal)) : text;
    };
    if (role == Qt::DisplayRole) {
        // Words are looked up by row and column in the table's own order and win over the rounded
        // number. The cell still gives its number under kNumberRole, so it sorts by value.
        if (const auto words = table_->inWords.find({static_cast<std::size_t>(index.row()), column});
            words != table_->inWords.end())
            return QString::fromStdString(words->second);
        return field.number ? inDecimal(ShownNumber(field, name, digits_))
                            : ShownText(QString::fromStdString(field.text), name, level_);
    }
    if (role == kExactRole) return inDecimal(QString::fromStdString(field.text));
    if (role == Qt::ToolTipRole) {
        // The value as exported, where the cell shows it rounded or in words.
        const QString exact = inDecimal(QString::fromStdString(field.text));
        // Asks this method again for the shown text. A cell showing 1.23 for 1.2345 gets the
        // tooltip 1.2345; a cell that already shows its exact text gets none.
        return exact != data(index, Qt::DisplayRole).toString() ? QVariant(exact) : QVariant();
    }
    // An invalid value marks a field without a number, which is how the sort tells the two kinds
    // apart.
    if (role == kNumberRole) return field.number ? QVariant(static_cast<double>(*field.number)) : QVariant();
    if (role == Qt::TextAlignmentRole) {
        return field.number ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant FieldTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers come from the base class, which numbers the rows from 1.
    if (orientation != Qt::Horizontal || !table_) return QAbstractTableModel::headerData(section, orientation, role);
    const QString name = QString::fromStdString(table_->columns[static_cast<std::size_t>(section)]);
    if (role == Qt::DisplayRole) return ColumnTitle(name, level_);
    if (role == kExactRole) return name;
    if (role == Qt::ToolTipRole) {
        // The name the exports give the column, then what it is.
        const QString formula = ColumnFormula(name, correction_);
        return formula.isEmpty() ? name : name + QStringLiteral(": ") + formula;
    }
    return {};
}

bool NumericSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Emptiness is judged by the shown text. With a empty and b "5", ascending order answers
    // false, so a goes after b; descending order answers true, and the reversal again puts a after
    // b.
    const QString a = left.data().toString(), b = right.data().toString();
    // A descending sort reverses this order; the empty cells stay last.
    if (a.isEmpty() != b.isEmpty()) return sortOrder() == Qt::AscendingOrder ? b.isEmpty() : a.isEmpty();
    // By value 9 comes before 10, where as texts "10" would come first. If either side has no
    // number, both are compared as shown.
    const QVariant x = left.data(FieldTableModel::kNumberRole), y = right.data(FieldTableModel::kNumberRole);
    if (x.isValid() && y.isValid()) return x.toDouble() < y.toDouble();
    return QString::localeAwareCompare(a, b) < 0;
}

QTableView* NewTableView(FieldTableModel* model, const QString& name, QWidget* parent)
{
    // The view belongs to the parent and the proxy to the view. The model is not taken over, so
    // its owner must keep it alive while the view uses it.
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    auto* sorted = new NumericSortProxy(view);
    sorted->setSourceModel(model);
    view->setModel(sorted);
    view->setSortingEnabled(true);
    // Must follow setSortingEnabled, which sorts at once by the header's current section; column
    // -1 puts the rows back in the model's order.
    view->sortByColumn(-1, Qt::AscendingOrder);
    view->setAlternatingRowColors(true);
    // A table is one stop of Tab; the arrows move within it.
    view->setTabKeyNavigation(false);
    view->horizontalHeader()->setSectionsMovable(false);
    // Row height follows the font: a font 16 pixels high gives rows of 22.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    // Columns are sized from their first hundred rows: sizing from a
    // thousand held the window a fifth of a second after each analysis.
    view->horizontalHeader()->setResizeContentsPrecision(100);
    return view;
}

QString ColumnFormula(const QString& column, study::Correction correction)
{
    // One final 1 or 2 is dropped, so dprime1 and dprime2 share the text of dprime. The rest must
    // match exactly, case included.
    const QString stem = column.endsWith('1') || column.endsWith('2') ? column.chopped(1) : column;
    // For example, z(h) = 1 and z(f) = -1 give d' = 2, c = 0, lambda = 1, ln beta = 0 and beta =
    // 1.
    if (stem == "dprime")
        return QCoreApplication::translate("ColumnFormula", "d\u2032 = z(h) \u2212 z(f): sensitivity");
    if (stem == "c")
        return QCoreApplication::translate("ColumnFormula", "c = \u2212(z(h) + z(f)) / 2: criterion from the midpoint");
    if (stem == "lambda")
        return QCoreApplication::translate("ColumnFormula", "Lambda = \u2212z(f): criterion from the noise mean");
    if (stem == "lnbeta")
        return QCoreApplication::translate(
            "ColumnFormula", "ln \u03b2 = (z(f)\u00b2 \u2212 z(h)\u00b2) / 2: bias as a log likelihood ratio");
    if (stem == "beta") return QCoreApplication::translate("ColumnFormula", "\u03b2 = exp(ln \u03b2)");
    if (stem == "aprime") return QCoreApplication::translate("ColumnFormula", "A\u2032: nonparametric sensitivity");
    if (stem == "bdoubleprime") return QCoreApplication::translate("ColumnFormula", "B\u2033: nonparametric bias");
    // The corrected rates, as the correction made them; h_raw and f_raw are the counts' own.
    using study::Correction;
    // The corrected cases must stand before the plain h and f below, which would otherwise take
    // them. Here 10 hits in 10 trials give 10.5 / 11, about 0.955, so a perfect rate stays below
    // 1.
    if (stem == "h" && correction == Correction::LogLinear) {
        return QCoreApplication::translate("ColumnFormula", "hit rate, log-linear: (hits + 0.5) / (signal trials + 1)");
    }
    if (stem == "f" && correction == Correction::LogLinear) {
        return QCoreApplication::translate("ColumnFormula",
                                           "false-alarm rate, log-linear: (false alarms + 0.5) / (noise trials + 1)");
    }
    // With n = 20, a rate of 0 becomes 0.025 and a rate of 1 becomes 0.975; rates in between stay
    // as counted.
    if (stem == "h" && correction == Correction::Half) {
        return QCoreApplication::translate("ColumnFormula",
                                           "hit rate: hits / signal trials, with 0 moved to 0.5/n and 1 to "
                                           "(n \u2212 0.5)/n, n the signal trials");
    }
    if (stem == "f" && correction == Correction::Half) {
        return QCoreApplication::translate("ColumnFormula",
                                           "false-alarm rate: false alarms / noise trials, with 0 moved to 0.5/n "
                                           "and 1 to (n \u2212 0.5)/n, n the noise trials");
    }
    // Reached by h when neither correction above applies, and by h_raw under any correction.
    if (stem == "h" || stem == "h_raw")
        return QCoreApplication::translate("ColumnFormula", "hit rate: hits / signal trials");
    if (stem == "f" || stem == "f_raw")
        return QCoreApplication::translate("ColumnFormula", "false-alarm rate: false alarms / noise trials");
    // The names above are compared whole, so se_dprime1 comes here and not to dprime.
    if (stem.startsWith("se_"))
        return QCoreApplication::translate("ColumnFormula", "standard error by the delta method");
    return {};
}

}  // namespace sdt::study_window
