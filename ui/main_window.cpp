#include "ui/main_window.h"

#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

#include "analysis/comparison_report.h"
#include "ui/application.h"
#include "ui/commands.h"
#include "ui/input_grid.h"
#include "ui/input_syntax.h"
#include "ui/message_boxes.h"
#include "ui/report_export.h"

TForm1* Form1 = nullptr;

namespace {

constexpr int kLeft = 192, kTop = 114, kOuterWidth = 696, kOuterHeight = 480;

const char* const kPrompt = "  値を設定して、「計算」ボタンをクリックして下さい。";

QFont WindowFont(int pixelHeight)
{
    QFont font(kWindowFontFamily);
    font.setPixelSize(pixelHeight);
    return font;
}

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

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
    setWindowTitle("Form1");
    setFont(WindowFont(12));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    move(kLeft, kTop);
    resize(kOuterWidth, kOuterHeight);

    StringGrid1 = new InputGrid(this);
    StringGrid1->setGeometry(88, 224, 241, 97);
    StringGrid1->SetSize(5, 5);

    Memo1 = new QPlainTextEdit("Memo1", this);
    Memo1->setGeometry(136, 8, 377, 193);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);

    CloseButton = new QPushButton("閉じる", this);
    CloseButton->setGeometry(512, 352, 75, 25);

    Label1 = new QLabel("N = ", this);
    Label1->setGeometry(440, 272, 34, 19);
    Label1->setFont(WindowFont(19));

    Edit1 = new QLineEdit("Edit1", this);
    Edit1->setGeometry(480, 264, 121, 27);
    Edit1->setFont(WindowFont(19));

    CalcButton = new QPushButton("計\u3000算", this);
    CalcButton->setGeometry(120, 352, 75, 25);

    PrintButton = new QPushButton("ファイルに出力", this);
    PrintButton->setGeometry(288, 352, 121, 25);

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);

    for (QPushButton* button : {CloseButton, CalcButton, PrintButton}) button->setAutoDefault(false);
    setTabOrder(StringGrid1, Memo1);
    setTabOrder(Memo1, CloseButton);
    setTabOrder(CloseButton, Edit1);
    setTabOrder(Edit1, CalcButton);
    setTabOrder(CalcButton, PrintButton);

    ConnectCommand(CloseButton, [this] { CloseButtonClick(CloseButton); });
    ConnectCommand(CalcButton, [this] { CalcButtonClick(CalcButton); });
    ConnectCommand(PrintButton, [this] { PrintButtonClick(PrintButton); });
}

void TForm1::FormCreate(QObject*)
{
    Edit1->setText(QString());
    StringGrid1->SetSize(3, 3);
    QFont gridFont = StringGrid1->font();
    gridFont.setPixelSize(16);
    StringGrid1->setFont(gridFont);
    StringGrid1->setColumnWidth(0, static_cast<int>(std::lround(StringGrid1->columnWidth(0) * 1.2L)));
    StringGrid1->SetCell(0, 1, "Session 1");
    StringGrid1->SetCell(0, 2, "Session 2");
    StringGrid1->SetCell(1, 0, "   f");
    StringGrid1->SetCell(2, 0, "   h");
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setCurrentCell(1, 1);
    StringGrid1->SetEditable(true);
    StringGrid1->SetEditorMode(true);
    StringGrid1->setFocus();
    Memo1->clear();
    QFont memoFont = Memo1->font();
    memoFont.setPointSize(11);
    Memo1->setFont(memoFont);
    AppendReportLine(kPrompt);
}

void TForm1::CloseButtonClick(QObject*) { close(); }

void TForm1::FormActivate(QObject*) { PrintButton->setEnabled(false); }

void TForm1::CalcButtonClick(QObject*)
{
    sdt::SessionRates first{}, second{};
    std::int32_t n = 0;
    try {
        first.f = sdt::ParseRate(Utf8(StringGrid1->Cell(1, 1)));
        first.h = sdt::ParseRate(Utf8(StringGrid1->Cell(2, 1)));
        second.f = sdt::ParseRate(Utf8(StringGrid1->Cell(1, 2)));
        second.h = sdt::ParseRate(Utf8(StringGrid1->Cell(2, 2)));
        n = sdt::ParseTrialCount(Utf8(Edit1->text()));
    } catch (...) {
        ShowPlainMessage(sdt::kInvalidInputMessage);
        return;
    }
    Memo1->clear();
    sdt::WriteComparisonReport(first, second, n, AppendReportLine);
    PrintButton->setEnabled(true);
}

void TForm1::PrintButtonClick(QObject*) { ExportReport(SaveDialog1, Memo1); }

bool TForm1::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Qt reports every reactivation; the export command is disabled at the first only.
        if (!activatedOnce_) {
            activatedOnce_ = true;
            RunCommand([this] { FormActivate(this); });
        }
        break;
    case QEvent::LocaleChange:
        ReadDecimalSeparator();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// The laid-out size is the outer size, frame and title bar included, which
// only the window manager knows once the window is shown.
void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (outerSizeSet_) return;
    outerSizeSet_ = true;
    const QSize frame = frameGeometry().size() - size();
    if (!frame.isEmpty()) resize(kOuterWidth - frame.width(), kOuterHeight - frame.height());
}

void AppendReportLine(const std::string& line)
{
    QPlainTextEdit* memo = Form1->Memo1;
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    // An empty last block: the box is empty or its text ends with a line break.
    const bool atLineStart = memo->document()->lastBlock().text().isEmpty();
    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(atLineStart ? text + '\n' : '\n' + text);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
}
