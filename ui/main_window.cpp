#include "ui/main_window.h"

#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

#include "analysis/report/comparison_input.h"
#include "analysis/report/comparison_report.h"
#include "io/decimal_separator.h"
#include "io/texts.h"
#include "ui/application.h"
#include "ui/commands.h"
#include "ui/input_grid.h"
#include "ui/message_boxes.h"
#include "ui/report_export.h"
#include "ui/window_layout.h"

namespace sdt::ui {

TForm1* Form1 = nullptr;

namespace {

QFont WindowFont(int pixelHeight)
{
    QFont font(kWindowFontFamily);
    font.setPixelSize(pixelHeight);
    return font;
}

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

void Place(QWidget* widget, const layout::Rect& r) { widget->setGeometry(r.left, r.top, r.width, r.height); }

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    Form1 = this;
    BuildLayout();
    FormCreate(this);
}

TForm1::~TForm1()
{
    if (Form1 == this) Form1 = nullptr;
}

// The controls as laid out, before FormCreate adjusts them.
void TForm1::BuildLayout()
{
    setWindowTitle(texts::kWindowCaption);
    setFont(WindowFont(layout::kWindowFontHeight));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    move(layout::kWindow.left, layout::kWindow.top);
    resize(layout::kWindow.width, layout::kWindow.height);

    StringGrid1 = new InputGrid(this);
    Place(StringGrid1, layout::kStringGrid1);
    StringGrid1->SetSize(5, 5);

    Memo1 = new QPlainTextEdit(texts::kMemoPlaceholder, this);
    Place(Memo1, layout::kMemo1);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);

    CloseButton = new QPushButton(texts::kCloseCaption, this);
    Place(CloseButton, layout::kCloseButton);

    Label1 = new QLabel(texts::kTrialCountLabel, this);
    Place(Label1, layout::kLabel1);
    Label1->setFont(WindowFont(layout::kTrialCountFontHeight));

    Edit1 = new QLineEdit(this);
    // Qt's default cuts a text at 32,767 characters silently, so the window
    // would compute with another N than the one pasted.
    RefuseTooLongText(Edit1);
    Edit1->setText(texts::kEditPlaceholder);
    Place(Edit1, layout::kEdit1);
    Edit1->setFont(WindowFont(layout::kTrialCountFontHeight));

    CalcButton = new QPushButton(texts::kCalcCaption, this);
    Place(CalcButton, layout::kCalcButton);

    PrintButton = new QPushButton(texts::kPrintCaption, this);
    Place(PrintButton, layout::kPrintButton);
    // Nothing to export before the first report, with or without a window
    // manager to activate the window.
    PrintButton->setEnabled(false);

    // Built at the first export: built here, it makes the start-up a third slower.
    SaveDialog1 = nullptr;

    for (QPushButton* button : {CloseButton, CalcButton, PrintButton}) {
        button->setAutoDefault(false);
        button->installEventFilter(this);
    }
    setTabOrder(StringGrid1, Memo1);
    setTabOrder(Memo1, CloseButton);
    setTabOrder(CloseButton, Edit1);
    setTabOrder(Edit1, CalcButton);
    setTabOrder(CalcButton, PrintButton);

    CloseOnAltF4(this);

    ConnectCommand(CloseButton, [this] { CloseButtonClick(CloseButton); });
    ConnectCommand(CalcButton, [this] { CalcButtonClick(CalcButton); });
    ConnectCommand(PrintButton, [this] { PrintButtonClick(PrintButton); });
}

void TForm1::FormCreate(QObject*)
{
    Edit1->setText(QString());
    StringGrid1->SetSize(3, 3);
    QFont gridFont = StringGrid1->font();
    gridFont.setPixelSize(layout::kGridFontHeight);
    StringGrid1->setFont(gridFont);
    StringGrid1->setColumnWidth(0, static_cast<int>(std::lround(StringGrid1->columnWidth(0) * 1.2L)));
    StringGrid1->SetCell(0, 1, texts::kSession1Header);
    StringGrid1->SetCell(0, 2, texts::kSession2Header);
    StringGrid1->SetCell(1, 0, texts::kFalseAlarmHeader);
    StringGrid1->SetCell(2, 0, texts::kHitHeader);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setCurrentCell(1, 1);
    StringGrid1->SetEditable(true);
    StringGrid1->SetEditorMode(true);
    StringGrid1->setFocus();
    Memo1->clear();
    QFont memoFont = Memo1->font();
    memoFont.setPointSize(layout::kMemoPointSize);
    Memo1->setFont(memoFont);
    AppendReportLine(texts::kPrompt);
}

void TForm1::CloseButtonClick(QObject*) { close(); }

void TForm1::FormActivate(QObject*) { PrintButton->setEnabled(false); }

void TForm1::CalcButtonClick(QObject*)
{
    const std::string fields[] = {Utf8(StringGrid1->Cell(1, 1)), Utf8(StringGrid1->Cell(2, 1)),
                                  Utf8(StringGrid1->Cell(1, 2)), Utf8(StringGrid1->Cell(2, 2)), Utf8(Edit1->text())};
    const char32_t separator = io::DecimalSeparator();
    report::ComparisonInput input;
    try {
        input = report::ReadComparisonInput({fields[0], fields[1], fields[2], fields[3], fields[4]}, separator);
    } catch (const report::InputRefused&) {
        ShowPlainMessage(texts::kInvalidInput);
        return;
    }
    Memo1->clear();
    report::WriteComparisonReport(input.first, input.second, input.n, AppendReportLine, separator);
    PrintButton->setEnabled(true);
}

void TForm1::PrintButtonClick(QObject*)
{
    if (!SaveDialog1) {
        SaveDialog1 = new QFileDialog(this);
        SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
        SaveDialog1->setFileMode(QFileDialog::AnyFile);
        SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
        CloseOnAltF4(SaveDialog1);
    }
    ExportReport(SaveDialog1, Memo1);
}

// Return and Enter press a focused button, as Space does; the report box
// keeps them as line breaks.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (button && enter && plain) {
            if (!key->isAutoRepeat() && button->isEnabled()) button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm1::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Qt reports every reactivation; the export command is disabled at the first only.
        if (!activatedOnce_) {
            activatedOnce_ = true;
            RunCommand([this] { FormActivate(this); });
        }
        ApplyOuterSize();
        break;
    case QEvent::LocaleChange: ReadDecimalSeparator(); break;
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize: ApplyOuterSize(); break;
    default: break;
    }
    return QWidget::event(event);
}

// The laid-out size is the outer size, frame and title bar included. Only the
// window manager knows the frame, and it tells some time after the window is
// shown: the size is set once, the first time a frame is known. Without a
// window manager there is never a frame, and the outer size is the size.
void TForm1::ApplyOuterSize()
{
    if (outerSizeSet_ || !isVisible()) return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.isEmpty()) return;
    outerSizeSet_ = true;
    resize(layout::kWindow.width - frame.width(), layout::kWindow.height - frame.height());
}

void AppendReportLine(const std::string& line) { Form1->AppendLine(line); }

void TForm1::AppendLine(const std::string& line)
{
    QPlainTextEdit* memo = Memo1;
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    // An empty last block: the box is empty or its text ends with a line break.
    const bool atLineStart = memo->document()->lastBlock().text().isEmpty();
    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(atLineStart ? text + '\n' : '\n' + text);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
}

}  // namespace sdt::ui
