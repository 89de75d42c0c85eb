/*
 * Drives a live TForm1 through Qt Test: it types into the grid and N, presses the buttons, and
 * compares the report box, the message boxes and the exported bytes with expected texts. The
 * MainWindow fixture builds a new window for each test. Its helpers work in order: Enter fills the
 * inputs, Calculate presses the button through a ModalDriver that collects the boxes shown, and
 * Reactivate makes the window active again before more keys are sent. The Export fixture adds a
 * temporary folder and a driver that answers the file dialog with a queued name.
 */
#include "ui/main_window.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "numerics/report/normal.h"
#include "numerics/report/solvers.h"
#include "tests/expected_texts.h"
#include "tests/full_example.h"
#include "tests/read_file.h"
#include "tests/ui/window_driver.h"
#include "ui/commands.h"
#include "ui/input_grid.h"

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace sdt::ui {
namespace {

using expected::kPrompt;
const char* const kInvalid = expected::kInvalidInput;

// Owns one window per test through a raw pointer. SetUp assigns it before its first assertion and
// TearDown still runs after a fatal failure in SetUp, so the window is deleted on that path too.
class MainWindow : public testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm1;
        form->show();
        // Focus, and with it the grid's in-place editor, depends on an active window, so no test
        // may start before this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        QTest::qWait(20);
    }
    void TearDown() override { delete form; }

    QString Memo() const { return form->Memo1->toPlainText(); }

    // Finds the open cell editor by focus: a focused widget inside the grid, but not the grid
    // itself. A null result means that no editor is open or that the focus is elsewhere.
    QWidget* Editor() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus && form->StringGrid1->isAncestorOf(focus) && focus != form->StringGrid1 ? focus : nullptr;
    }

    // Clicks a cell and types into its in-place editor, without Return.
    void TypeInCell(int column, int row, const QString& text)
    {
        InputGrid* grid = form->StringGrid1;
        // The model takes row before column, while this helper and Cell() take column before row.
        // The rectangle is in viewport coordinates, so the click has to go to the viewport.
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::qWait(10);
        QWidget* editor = Editor();
        // A fatal assertion leaves only this helper, not the test that called it; the caller goes
        // on with whatever the cell held.
        ASSERT_NE(editor, nullptr);
        // With the old text selected, the first key replaces it. An empty `text` sends no key, so
        // TypeInCell(1, 1, "") just opens the editor and leaves the cell's content selected.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
        QTest::keyClicks(editor, text);
    }

    // Column 1 holds f and column 2 holds h, one row per session. The editor of the last cell is
    // left open, so a Calculate that follows meets text nobody has confirmed.
    void Enter(const char* f1, const char* h1, const char* f2, const char* h2, const char* n)
    {
        TypeInCell(1, 1, f1);
        TypeInCell(2, 1, h1);
        TypeInCell(1, 2, f2);
        TypeInCell(2, 2, h2);
        form->Edit1->setText(n);
    }

    // The driver is local, so the boxes returned belong to this click alone. An empty result means
    // the calculation ran to its end without a message.
    std::vector<SeenBox> Calculate()
    {
        ModalDriver driver;
        driver.Click(form->CalcButton);
        Reactivate();
        return driver.boxes;
    }

    // A window manager hands activation back when a modal window closes;
    // the offscreen platform leaves that to the program.
    void Reactivate()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    TForm1* form = nullptr;
};

TEST_F(MainWindow, StartUpState)
{
    // Each test makes a new TForm1, and the global has to point to the one just built.
    EXPECT_EQ(Form1, form);
    EXPECT_EQ(form->windowTitle(), "Form1");
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(192, 114));
    EXPECT_EQ(form->frameGeometry().size(), QSize(696, 480));

    InputGrid* grid = form->StringGrid1;
    EXPECT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->columnWidth(0), 77);
    EXPECT_EQ(grid->columnWidth(1), 64);
    EXPECT_EQ(grid->columnWidth(2), 64);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(grid->rowHeight(row), 24);
    EXPECT_EQ(grid->Cell(1, 0), "   f");
    EXPECT_EQ(grid->Cell(2, 0), "   h");
    EXPECT_EQ(grid->Cell(0, 1), "Session 1");
    EXPECT_EQ(grid->Cell(0, 2), "Session 2");
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Qt::ItemFlags flags = grid->model()->index(row, column).flags();
            // Row 0 and column 0 are captions and can be neither selected nor edited; the
            // remaining four cells can be both and start empty.
            const bool header = row == 0 || column == 0;
            EXPECT_EQ(bool(flags & Qt::ItemIsSelectable), !header);
            EXPECT_EQ(bool(flags & Qt::ItemIsEditable), !header);
            if (!header) {
                EXPECT_EQ(grid->Cell(column, row), "");
            }
        }
    }
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    // Typing can begin without a click: the first input cell is current and its editor is already
    // open.
    EXPECT_TRUE(grid->IsEditing());
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(grid->font().pixelSize(), 16);

    EXPECT_EQ(form->Edit1->text(), "");
    EXPECT_EQ(Memo(), QString(kPrompt) + "\n");
    EXPECT_FALSE(form->PrintButton->isEnabled());
    EXPECT_TRUE(form->CalcButton->isEnabled());
    EXPECT_TRUE(form->CloseButton->isEnabled());
    EXPECT_EQ(form->CalcButton->text(), "計\u3000算");
    EXPECT_EQ(form->PrintButton->text(), "ファイルに出力");
    EXPECT_EQ(form->CloseButton->text(), "閉じる");
    EXPECT_EQ(form->Label1->text(), "N = ");

    EXPECT_EQ(form->font().family(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(form->font().pixelSize(), 12);
    EXPECT_EQ(form->Label1->font().pixelSize(), 19);
    EXPECT_EQ(form->Edit1->font().pixelSize(), 19);
    // The report box is sized in points, the other fonts in pixels. QFont gives -1 for the unit
    // that was not set, so the two checks can't be exchanged.
    EXPECT_EQ(form->Memo1->font().pointSize(), 11);
    // font() gives the family asked for, QFontInfo the one really used. This line needs IPAPGothic
    // to be what the font matching finds on the machine.
    EXPECT_EQ(QFontInfo(form->font()).family(), "IPAPGothic");
    EXPECT_EQ(QApplication::applicationName(), "sdtcompare");
}

TEST_F(MainWindow, TabOrderSkipsTheDisabledExportButton)
{
    std::vector<QWidget*> visited;
    for (int i = 0; i < 5; ++i) {
        // Each Tab goes to whatever holds the focus at that moment, so the walk starts in the
        // grid's open editor and every step begins where the last one landed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(10);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited[0], form->Memo1);
    EXPECT_EQ(visited[1], form->CloseButton);
    EXPECT_EQ(visited[2], form->Edit1);
    EXPECT_EQ(visited[3], form->CalcButton);
    EXPECT_NE(Editor(), nullptr) << "back in the grid with its editor open";
}

TEST_F(MainWindow, CalculateImmediatelyRefusesTheEmptyInputs)
{
    const std::vector<SeenBox> boxes = Calculate();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kInvalid);
    EXPECT_EQ(boxes[0].title, "sdtcompare");
    // A refusal is a plain box without an icon; the division by zero tested further down has the
    // Critical one.
    EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(boxes[0].buttons, QStringList{"OK"});
    EXPECT_EQ(Memo(), QString(kPrompt) + "\n");
    EXPECT_FALSE(form->PrintButton->isEnabled());
}

TEST_F(MainWindow, UnconfirmedTypingIsReadAndTheFullReportEnablesExport)
{
    Enter("0.15", "0.75", "0.3", "0.9", "100");
    ASSERT_NE(Editor(), nullptr) << "the last cell is still being edited";
    // The value is in the grid while its editor is still open, so it gets there as it is typed and
    // not when the editor closes.
    EXPECT_EQ(form->StringGrid1->Cell(2, 2), "0.9");
    EXPECT_TRUE(Calculate().empty());
    EXPECT_EQ(Memo(), kFullReport);
    EXPECT_TRUE(form->PrintButton->isEnabled());
}

TEST_F(MainWindow, RefusalKeepsTheReportAndErrorsKeepTheLinesSoFar)
{
    Enter("0.15", "0.75", "0.3", "0.9", "100");
    Calculate();
    TypeInCell(2, 1, "abc");
    const std::vector<SeenBox> refused = Calculate();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].text, kInvalid);
    // Inputs are checked before the report box is touched, so a refusal leaves the earlier report
    // whole.
    EXPECT_EQ(Memo(), kFullReport);

    // Puts back a valid h, so that N = 0 is the only thing wrong in the next run.
    TypeInCell(2, 1, "0.75");
    form->Edit1->setText("0");
    const std::vector<SeenBox> stopped = Calculate();
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].text, QString(expected::kDivisionByZero) + ".");
    EXPECT_EQ(stopped[0].icon, QMessageBox::Critical);
    EXPECT_EQ(stopped[0].title, "sdtcompare");
    EXPECT_EQ(stopped[0].buttons, QStringList{"OK"});
    // Lines are written as they are worked out. With N = 0 the run gets through the deviate of the
    // first f, 1.0364, and stops at the next step; those six lines stay.
    EXPECT_EQ(Memo(), "N = 0\n \nSession 1...\nf = 0.15\nh = 0.75\nLambda = 1.0364\n");
    // Still enabled from the first, complete run: a run that stops halfway does not take the
    // export away again.
    EXPECT_TRUE(form->PrintButton->isEnabled());

    form->Edit1->setText("100");
    EXPECT_TRUE(Calculate().empty());
    // The new report replaces the partial one instead of following it.
    EXPECT_EQ(Memo(), kFullReport);
}

TEST_F(MainWindow, FailureKinds)
{
    struct Case {
        const char* f1;
        const char* h1;
        const char* f2;
        const char* h2;
        const char* n;
        int lines;
        std::string box;
    };
    // The two arithmetic errors are expected with an added full stop, kNoDeviate as it stands. An
    // f of 1 fails because no finite normal deviate belongs to that probability.
    const Case cases[] = {
        {"0.15", "0.75", "0.3", "0.9", "-5", 6, std::string(expected::kInvalidOperation) + "."},
        {"0.5", "0.5", "0.5", "0.5", "100", 27, std::string(expected::kInvalidOperation) + "."},
        {"0.15", "0.75", "1", "0.9", "100", 15, expected::kNoDeviate},
    };
    for (const Case& c : cases) {
        Enter(c.f1, c.h1, c.f2, c.h2, c.n);
        const std::vector<SeenBox> boxes = Calculate();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QString::fromStdString(c.box));
        // The cases share one window, and each count covers its own run only: 6, 27, then 15. If a
        // run did not start from an empty box, the second would give 33.
        EXPECT_EQ(Memo().count('\n'), c.lines);
        // No run in this window has completed, so nothing has enabled the export yet.
        EXPECT_FALSE(form->PrintButton->isEnabled());
    }
}

TEST_F(MainWindow, AppendReportLine)
{
    AppendReportLine("");
    EXPECT_EQ(Memo(), QString(kPrompt) + "\n\n");

    // Text typed after the last break stays, and each new line starts below
    // the text before it, with the break in front.
    form->Memo1->setPlainText("typed");
    // The box does not end in a break here, so one is put in front of the new line and none after
    // it.
    AppendReportLine("next");
    EXPECT_EQ(Memo(), "typed\nnext");
    // Inserting at the cursor would replace the selected text; the line has to go to the end
    // whatever is selected.
    form->Memo1->selectAll();
    AppendReportLine("after a selection");
    EXPECT_EQ(Memo(), "typed\nnext\nafter a selection");
}

TEST_F(MainWindow, LongReportScrollsToItsEnd)
{
    Enter("0.15", "0.75", "0.3", "0.9", "100");
    Calculate();
    // A value above zero shows that the report is taller than the box, so the checks on the cursor
    // below mean something.
    EXPECT_GT(form->Memo1->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(form->Memo1->viewport()->rect().contains(form->Memo1->cursorRect()));
    EXPECT_TRUE(form->Memo1->textCursor().atEnd());
}

// The solver's bad-bracket message: the plain message window, then the end
// of the program once the running command is back in the event loop.
TEST_F(MainWindow, BadBracketShowsItsMessageThenEndsTheProgram)
{
    long double x = 0;
    bool commandReturned = false;
    // Queued so that the command runs inside exec(): a request to quit has no effect before the
    // event loop has started.
    QTimer::singleShot(0, [&] {
        // Between 1 and 2 NormalCdf rises from about 0.841 to 0.977, so it never reaches 0.5. Each
        // halving then keeps the lower part, and x closes in on 1 from above to within 1e-12.
        RunCommand([&] { report::SolveBisection(report::NormalCdf, x, 1, 0.5L, 1, 2, 1e-12L); });
        commandReturned = true;
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // If the program does not end by itself, this stops the loop after 20 seconds with status 1,
    // so the test fails instead of hanging.
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(20000);

    ModalDriver driver;
    int status = -1;
    driver.Run([&] { status = QApplication::exec(); });
    EXPECT_EQ(status, 0);
    // The end of the program waits for the command: code after RunCommand still ran.
    EXPECT_TRUE(commandReturned);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0].text, expected::kBadBracket);
    EXPECT_EQ(driver.boxes[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(driver.boxes[0].title, "sdtcompare");
    EXPECT_GT(x, 1.0L) << "the bisection went on after the message";
    EXPECT_LT(x, 1.000000000001L);
}

TEST_F(MainWindow, CloseButtonClosesTheWindow)
{
    QTest::mouseClick(form->CloseButton, Qt::LeftButton);
    // The pointer is used after the click, here and in TearDown, so closing must not destroy the
    // window at once.
    EXPECT_FALSE(form->isVisible());
}

// Before any activation too: without a window manager nothing activates the
// window until the user clicks it.
TEST(MainWindowBeforeActivation, ExportIsDisabledUntilAReport)
{
    // Does without the fixture, because SetUp waits for the activation that this case must not
    // have had.
    TForm1 unshown;
    EXPECT_FALSE(unshown.PrintButton->isEnabled());
    unshown.show();
    EXPECT_FALSE(unshown.PrintButton->isEnabled());
}

// Pasted text longer than Qt's default limit of 32,767 characters is read
// whole, as the terminal tool reads it: cut, these would read as zero.
TEST_F(MainWindow, LongPastedTextIsReadWhole)
{
    // 40,960 zeros and "100" make 40,963 characters: past Qt's default but below the window's own
    // limit of 65,536. The value is still 100, so the usual report is expected.
    const QString zeros(40960, '0');
    struct Case {
        const char* where;
        QString text;
        // `focus` returns the line edit ready for input, and `stored` reads back what the program
        // holds, which for a cell is the grid's text and not the editor's.
        std::function<QLineEdit*()> focus;
        std::function<QString()> stored;
    };
    const Case cases[] = {
        {"N", zeros + "100",
         [this] {
             form->Edit1->setFocus();
             return form->Edit1;
         },
         [this] { return form->Edit1->text(); }},
        {"f of session 1", zeros + "0.15",
         [this] {
             TypeInCell(1, 1, "");
             return qobject_cast<QLineEdit*>(Editor());
         },
         [this] { return form->StringGrid1->Cell(1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Enter("0.15", "0.75", "0.3", "0.9", "100");
        // Emptied so that the report found below can only come from this round's calculation.
        form->Memo1->clear();
        QApplication::clipboard()->setText(c.text);
        QLineEdit* line = c.focus();
        ASSERT_NE(line, nullptr);
        line->selectAll();
        line->paste();
        EXPECT_EQ(c.stored(), c.text);
        EXPECT_TRUE(Calculate().empty());
        EXPECT_EQ(Memo(), kFullReport);
    }
}

// Text beyond 65,536 characters is refused whole, with a message, however it
// comes (pasted, typed one character too many): the cell or N keeps what it
// held, and nothing is ever cut. Taken, 20 MB froze the window for half a
// minute and took gigabytes.
TEST_F(MainWindow, TextBeyondTheLimitIsRefusedWithAMessage)
{
    const int limit = 65536;
    constexpr qsizetype kLargePaste = 20'000'000;
    struct Case {
        const char* where;
        std::function<QLineEdit*()> focus;
        std::function<QString()> stored;
    };
    const Case cases[] = {
        {"f of session 1",
         [this] {
             TypeInCell(1, 1, "");
             return qobject_cast<QLineEdit*>(Editor());
         },
         [this] { return form->StringGrid1->Cell(1, 1); }},
        {"N",
         [this] {
             form->Edit1->setFocus();
             return form->Edit1;
         },
         [this] { return form->Edit1->text(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // One character too many tests the boundary, 65,537 against 65,536; the large paste tests
        // that the length is refused before the text is taken in.
        for (const qsizetype length : {qsizetype{limit} + 1, kLargePaste}) {
            SCOPED_TRACE(length);
            QLineEdit* line = c.focus();
            ASSERT_NE(line, nullptr);
            line->selectAll();
            QTest::keyClicks(line, "0.15");
            // The cursor stands inside "0.15" with nothing selected, so a paste that was cut or
            // taken in part would show up between the digits.
            line->setCursorPosition(2);
            QApplication::clipboard()->setText(QString(length, '1'));
            ModalDriver driver;
            driver.Run([&] {
                line->paste();
                // Lets the event loop turn, so that a box opened only after paste() has returned
                // is seen as well.
                QTest::qWait(50);
            });
            ASSERT_EQ(driver.boxes.size(), 1u);
            EXPECT_EQ(driver.boxes[0].text, expected::kTooLong);
            EXPECT_EQ(driver.boxes[0].icon, QMessageBox::NoIcon);
            EXPECT_EQ(driver.boxes[0].buttons, QStringList{"OK"});
            EXPECT_EQ(c.stored(), "0.15");
            Reactivate();
        }

        // The limit itself is taken; one more typed character is not.
        QLineEdit* line = c.focus();
        ASSERT_NE(line, nullptr);
        // 65,532 zeros and the four characters of "0.15" make exactly 65,536. The old text is
        // selected and gets replaced, so it must not count towards the length.
        QApplication::clipboard()->setText(QString(limit - 4, '0') + "0.15");
        line->selectAll();
        line->paste();
        EXPECT_EQ(c.stored().size(), limit);
        ModalDriver driver;
        driver.Run([&] {
            // This key would make 65,537 characters, and the value has to stay as it was.
            QTest::keyClick(line, Qt::Key_5);
            QTest::qWait(50);
        });
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].text, expected::kTooLong);
        EXPECT_EQ(c.stored(), QString(limit - 4, '0') + "0.15");
        Reactivate();
    }
}

// Return and Enter press the focused button, as Space does, and stay line
// breaks in the report box.
TEST_F(MainWindow, ReturnAndEnterPressTheFocusedButton)
{
    // Qt::Key_Return is the main key and Qt::Key_Enter the one on the keypad; Qt reports them
    // separately, so both need handling.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter");
        Enter("0.15", "0.75", "0.3", "0.9", "100");
        form->Memo1->clear();
        form->CalcButton->setFocus();
        ModalDriver driver;
        driver.Run([&] { QTest::keyClick(form->CalcButton, key); });
        EXPECT_TRUE(driver.boxes.empty());
        EXPECT_EQ(Memo(), kFullReport);

        form->Memo1->setPlainText("typed");
        form->Memo1->moveCursor(QTextCursor::End);
        form->Memo1->setFocus();
        QTest::keyClick(form->Memo1, key);
        EXPECT_EQ(Memo(), "typed\n");

        form->Edit1->setText("abc");
        form->CalcButton->setFocus();
        driver.Run([&] { QTest::keyClick(form->CalcButton, key); });
        // The driver is the one from the first press, which left no boxes, so the single box comes
        // from this press.
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].text, kInvalid);
        Reactivate();
    }
    form->CloseButton->setFocus();
    QTest::keyClick(form->CloseButton, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
}

// Adds a folder that is removed with its files when the fixture is destroyed. The driver is a
// member so that tests can still read the names the dialog proposed after ExportTo has returned.
class Export : public MainWindow {
protected:
    std::string PathOf(const char* name) const { return dir.filePath(name).toStdString(); }

    // Exports to `name` and returns the error boxes shown.
    std::vector<SeenBox> ExportTo(const QString& name)
    {
        // A new driver drops the boxes and names of the export before. The file name is queued
        // ahead of the click, because the dialog opens and is answered during it.
        driver = ModalDriver{};
        driver.fileNames.push_back(name);
        driver.Click(form->PrintButton);
        Reactivate();
        return driver.boxes;
    }

    static std::string Bytes(const std::string& path) { return ReadWholeFile(path); }

    void Calculated(const char* n)
    {
        Enter("0.15", "0.75", "0.3", "0.9", n);
        Calculate();
    }

    QTemporaryDir dir;
    ModalDriver driver;
};

TEST_F(Export, FullReportIs444Bytes)
{
    Calculated("100");
    const std::string path = PathOf("report");
    EXPECT_TRUE(ExportTo(QString::fromStdString(path)).empty());
    const std::string bytes = Bytes(path);
    EXPECT_EQ(bytes.size(), 444u);
    EXPECT_EQ(bytes.substr(0, 9), "N = 100\r\n");
    // The last line has 28 characters and a two-byte break, 30 in all: the file ends with a break
    // and nothing after it.
    EXPECT_EQ(bytes.substr(bytes.size() - 30), "z = 3.3791    p = 0.00036355\r\n");
    EXPECT_EQ(bytes, WithCrLf(kFullReport));
    EXPECT_TRUE(std::filesystem::exists(path)) << "no extension added";
    EXPECT_EQ(Memo(), kFullReport);
    EXPECT_TRUE(form->PrintButton->isEnabled());
}

TEST_F(Export, PartialEmptyAndTypedBoxes)
{
    // Only a complete report enables the export button, so this run has to come before the one
    // that stops.
    Calculated("100");
    Calculated("0");
    const std::string partial = PathOf("partial.txt");
    ExportTo(QString::fromStdString(partial));
    // The six lines have 5, 1, 12, 8, 8 and 15 characters, 49 together; six two-byte breaks make
    // 61.
    EXPECT_EQ(Bytes(partial).size(), 61u);

    struct Case {
        QString text;
        std::string bytes;
    };
    // Each line ends in CR LF, the last one too if the box has no break there, yet an empty box
    // gives an empty file. The Japanese characters take two bytes each in code page 932.
    const Case cases[] = {
        {"", ""},
        {"日本語\n", "\x93\xfa\x96\x7b\x8c\xea\r\n"},
        {"a\n\nb", "a\r\n\r\nb\r\n"},
        {"line\ntyped after", "line\r\ntyped after\r\n"},
    };
    for (const Case& c : cases) {
        form->Memo1->setPlainText(c.text);
        const std::string path = PathOf("typed");
        EXPECT_TRUE(ExportTo(QString::fromStdString(path)).empty());
        EXPECT_EQ(Bytes(path), c.bytes) << c.text.toStdString();
    }
}

TEST_F(Export, WrappedLineGivesTheRowsOnScreen)
{
    QString words;
    for (int i = 0; i < 40; ++i) words += QString("word%1 ").arg(i);
    Calculated("100");
    form->Memo1->setPlainText(words.trimmed() + "\n");
    const std::string path = PathOf("wrapped");
    ExportTo(QString::fromStdString(path));
    // Every row on screen becomes a line of the file. The spaces where the text wraps have to be
    // kept, or the rows put together again would not equal the words.
    const std::string bytes = Bytes(path);
    const long rows = std::count(bytes.begin(), bytes.end(), '\n');
    EXPECT_GT(rows, 2);
    std::string joined = bytes;
    std::erase(joined, '\r');
    std::erase(joined, '\n');
    EXPECT_EQ(joined, words.trimmed().toStdString()) << "rows split the text, losing nothing";
}

TEST_F(Export, CancelWritesNothingAndTheNameIsProposedAgain)
{
    Calculated("100");
    driver.Click(form->PrintButton);  // no name queued: cancelled
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    const QString path = dir.filePath("again.txt");
    ExportTo(path);
    // The second export has to propose the name of the first, without its folder. Its own new
    // driver holds that one proposal, and the size of 444 shows the file was replaced, not added
    // to.
    ExportTo(path);
    ASSERT_EQ(driver.proposedNames.size(), 1);
    EXPECT_EQ(driver.proposedNames[0], "again.txt");
    EXPECT_EQ(Bytes(path.toStdString()).size(), 444u);
}

// Root may write anything: its file-system checks are made as nobody here.
class AsUnprivileged {
public:
    // setfsuid returns the id it replaces, which is 0 for root; -1 marks that nothing was changed,
    // so the destructor leaves other users alone.
    AsUnprivileged() : saved_(geteuid() == 0 ? setfsuid(65534) : -1) {}
    ~AsUnprivileged()
    {
        if (saved_ >= 0) setfsuid(saved_);
    }

private:
    int saved_;
};

TEST_F(Export, ReadOnlyTargetAndMissingFolder)
{
    Calculated("100");
    // QTemporaryDir makes its folder for the owner alone. Mode 0755 lets the other user reach the
    // file without being able to write in the folder.
    std::filesystem::permissions(dir.path().toStdString(), std::filesystem::perms::all &
                                                               ~std::filesystem::perms::others_write &
                                                               ~std::filesystem::perms::group_write);
    const std::string readOnly = PathOf("readonly.txt");
    std::ofstream(readOnly) << "keep";
    chmod(readOnly.c_str(), 0444);
    std::vector<SeenBox> denied;
    {
        AsUnprivileged unprivileged;
        denied = ExportTo(QString::fromStdString(readOnly));
    }
    ASSERT_EQ(denied.size(), 1u);
    EXPECT_EQ(denied[0].text, QString(expected::kFileAccessDenied) + ".");
    EXPECT_EQ(denied[0].icon, QMessageBox::Critical);
    EXPECT_EQ(denied[0].title, "sdtcompare");
    EXPECT_EQ(Bytes(readOnly), "keep");
    EXPECT_EQ(Memo(), kFullReport);
    EXPECT_TRUE(form->PrintButton->isEnabled());

    const std::vector<SeenBox> missing = ExportTo(dir.filePath("no/such/folder/report.txt"));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].text, QString(expected::kInvalidFilename) + ".");
}

// Failures the export used to turn into a destroyed file or a frozen window:
// each shows its box at once, and the file there before keeps its bytes.
TEST_F(Export, FailuresKeepTheOldFileAndTheWindowResponsive)
{
    Calculated("100");
    const std::string fifo = PathOf("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    const std::vector<SeenBox> fifoBoxes = ExportTo(QString::fromStdString(fifo));
    ASSERT_EQ(fifoBoxes.size(), 1u);
    // On Linux 6 is ENXIO, which a non-blocking open for writing gives when a FIFO has no reader.
    // A blocking open would wait here and freeze the window.
    EXPECT_EQ(fifoBoxes[0].text, "I/O error 6.");

    // A folder that takes no new file: the old file cannot be replaced safely.
    const QTemporaryDir locked;
    const std::string old = locked.filePath("old.txt").toStdString();
    std::ofstream(old) << "keep";
    // The file itself may be written by anyone; only the folder refuses. The export has to give up
    // rather than overwrite the old file in place.
    chmod(old.c_str(), 0666);
    chmod(locked.path().toLocal8Bit().constData(), 0555);
    std::vector<SeenBox> denied;
    {
        AsUnprivileged unprivileged;
        denied = ExportTo(QString::fromStdString(old));
    }
    // Comes before the assertions, which may leave the test early: without write permission an
    // ordinary user could not remove the folder's content at the end.
    chmod(locked.path().toLocal8Bit().constData(), 0755);
    ASSERT_EQ(denied.size(), 1u);
    EXPECT_EQ(denied[0].text, QString(expected::kFileAccessDenied) + ".");
    EXPECT_EQ(Bytes(old), "keep");
    // Hidden entries are listed too, so a temporary file left behind would be found.
    EXPECT_EQ(QDir(locked.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"old.txt"});
}

// A reader that stops reading, or goes away, while a report longer than a
// pipe holds goes out: the box tells the failure within seconds, and the
// window lives on with its report.
TEST_F(Export, FifoReaderThatStopsReadingOrGoesAway)
{
    Calculated("100");
    QString text;
    // The rows come to 76,890 characters even before the carriage returns, more than the 65,536
    // bytes a Linux pipe holds by default, so the export can't finish without a reader.
    for (int i = 0; i < 3000; ++i) text += QString("row %1 of a long report\n").arg(i);
    form->Memo1->setPlainText(text);
    struct Case {
        const char* name;
        const char* box;
        bool readerLeaves;
    };
    // On Linux 110 is ETIMEDOUT and 32 is EPIPE. A write without a reader also raises SIGPIPE,
    // which by default ends the process, so the box shows that the program outlives it.
    const Case cases[] = {
        {"reader never reads", "I/O error 110.", false},
        {"reader goes away", "I/O error 32.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fifo = PathOf("fifo");
        std::filesystem::remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
        // Opened before the export, so that the export finds a reader. O_NONBLOCK makes this open
        // return at once although nobody writes yet.
        const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        std::atomic<bool> exported = false;
        // Leaves after a while, or reads everything where the export still
        // waits after ten seconds, so that a failing test ends.
        std::thread other([&] {
            if (c.readerLeaves) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                close(reader);
                return;
            }
            for (int i = 0; i < 1000 && !exported; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            char sink[65536];
            while (!exported) static_cast<void>(read(reader, sink, sizeof sink));
        });
        const std::vector<SeenBox> boxes = ExportTo(QString::fromStdString(fifo));
        // Has to be set before the join, as the other thread reads on until it sees it. The join
        // in turn comes before the assertions, since destroying a thread that was not joined ends
        // the program.
        exported = true;
        other.join();
        // The leaving reader has closed its descriptor itself; a second close could hit one opened
        // since.
        if (!c.readerLeaves) close(reader);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.box);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(Memo(), text);
        EXPECT_TRUE(form->PrintButton->isEnabled());
    }
}

TEST_F(Export, CharacterOutsideCodePage932LeavesTheFileAlone)
{
    Calculated("100");
    const std::string path = PathOf("kept.txt");
    std::ofstream(path) << "earlier";
    form->Memo1->setPlainText("smile \U0001F600\n");
    const std::vector<SeenBox> boxes = ExportTo(QString::fromStdString(path));
    ASSERT_EQ(boxes.size(), 1u);
    // The message names the character by its code point, and the old content below shows that the
    // text is converted before the file is replaced.
    EXPECT_TRUE(boxes[0].text.contains("U+1F600")) << boxes[0].text.toStdString();
    EXPECT_EQ(Bytes(path), "earlier");
}

}  // namespace
}  // namespace sdt::ui
