#include "ui/input_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QValidator>

#include "io/texts.h"
#include "ui/message_boxes.h"
#include "ui/window_layout.h"

namespace sdt::ui {

namespace {

// The line edit cuts anything beyond its maximum length before the validator
// sees it, so a paste of megabytes costs no more than the limit; the one
// character more tells the validator to undo the whole change.
class LengthLimit : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int&) const override
    {
        if (text.size() <= kMaxInputLength) return Acceptable;
        // After the line edit has undone the change, not in the middle of it.
        QTimer::singleShot(0, qApp, [] { ShowPlainMessage(texts::TooLongText(kMaxInputLength)); });
        return Invalid;
    }
};

class ImmediateDelegate : public QStyledItemDelegate {
public:
    explicit ImmediateDelegate(InputGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // A plain line edit: Qt's own grows with its text over the next cells,
    // which then take no clicks. This one scrolls its text within the cell.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* line = new QLineEdit(parent);
        line->setFrame(line->style()->styleHint(QStyle::SH_ItemView_DrawDelegateFrame, nullptr, line));
        RefuseTooLongText(line);
        connect(line, &QLineEdit::textEdited, this,
                [this, line] { emit const_cast<ImmediateDelegate*>(this)->commitData(line); });
        return line;
    }

    // Tab leaves the grid from the editor too, instead of moving to the next cell.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                auto* editor = static_cast<QWidget*>(object);
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
                grid_->LeaveByTab(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    InputGrid* grid_;
};

bool IsHeaderCell(int column, int row) { return column == 0 || row == 0; }

}  // namespace

void RefuseTooLongText(QLineEdit* line)
{
    line->setMaxLength(kMaxInputLength + 1);
    line->setValidator(new LengthLimit(line));
}

InputGrid::InputGrid(QWidget* parent) : QTableWidget(parent)
{
    setItemDelegate(new ImmediateDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    horizontalHeader()->setDefaultSectionSize(layout::kGridDefaultColumnWidth);
    verticalHeader()->setDefaultSectionSize(layout::kGridRowHeight);
    setTabKeyNavigation(false);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(ContiguousSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);  // a grid cell clips its text
}

void InputGrid::SetSize(int columns, int rows)
{
    setColumnCount(columns);
    setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (item(row, column)) continue;
            auto* cell = new QTableWidgetItem;
            if (IsHeaderCell(column, row)) {
                cell->setFlags(Qt::NoItemFlags);
                cell->setBackground(palette().button());
                cell->setForeground(palette().buttonText());
            }
            setItem(row, column, cell);
        }
    }
}

QString InputGrid::Cell(int column, int row) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void InputGrid::SetCell(int column, int row, const QString& text) { item(row, column)->setText(text); }

void InputGrid::SetEditable(bool on)
{
    setEditTriggers(on ? DoubleClicked | EditKeyPressed | AnyKeyPressed | CurrentChanged : NoEditTriggers);
}

void InputGrid::SetEditorMode(bool on)
{
    editorMode_ = on;
    if (on && hasFocus()) OpenEditor();
}

void InputGrid::LeaveByTab(bool forward) { focusNextPrevChild(forward); }

void InputGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    // Queued: focus also comes back here while a closing editor is torn down.
    QTimer::singleShot(0, this, &InputGrid::OpenEditor);
}

void InputGrid::OpenEditor()
{
    if (!editorMode_ || !hasFocus() || state() == EditingState) return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && (current.flags() & Qt::ItemIsEditable)) {
        edit(current, AllEditTriggers, nullptr);
    }
}

}  // namespace sdt::ui
