// The study window offscreen: the handlers between the widgets and the engine.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <QTranslator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "study_window/application.h"
#include "study_window/main_window.h"
#include "study_window/table_model.h"
#include "tests/read_file.h"

// gtest shows a QString as its text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace sdt::study_window {
namespace {

std::string Fixture(const std::string& name) { return std::string(BATCH_FIXTURES) + "/" + name; }

class StudyWindowTest : public testing::Test {
protected:
    // Waits for the reading or analysis started last.
    void WaitForWork()
    {
        QSignalSpy ended(&window, &StudyWindow::workEnded);
        if (window.Busy()) {
            ASSERT_TRUE(ended.wait(30000));
        }
    }
    QAction* Action(const QString& text)
    {
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->text() == text) return action;
        }
        ADD_FAILURE() << "no action " << text.toStdString();
        return nullptr;
    }
    template <class Widget>
    Widget* Named(const char* name)
    {
        auto* widget = window.findChild<Widget*>(name);
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    int Rows(const char* table) { return Named<QTableView>(table)->model()->rowCount(); }
    QString Text(const char* table, int row, int column)
    {
        const QAbstractItemModel* model = Named<QTableView>(table)->model();
        return model->index(row, column).data().toString();
    }
    QStringList Messages()
    {
        QStringList texts;
        auto* list = Named<QListWidget>("messages");
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    void Choose(const char* box, const QString& text)
    {
        auto* combo = Named<QComboBox>(box);
        const int index = combo->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << box << " has no " << text.toStdString();
        combo->setCurrentIndex(index);
    }

    StudyWindow window;
};

TEST_F(StudyWindowTest, AFileShowsItsCellsTestsAndPlotAsTheTerminalTool)
{
    window.OpenFile(QString::fromStdString(Fixture("group/study.csv")));
    WaitForWork();
    EXPECT_EQ(window.windowTitle(), "study.csv — sdtstudy");
    EXPECT_EQ(Rows("cells"), 35);
    EXPECT_EQ(Named<QComboBox>("role-participant")->currentText(), "Found: participant");
    Choose("role-group", "group");  // reads the table again, by group
    WaitForWork();
    EXPECT_EQ(Named<QPlainTextEdit>("report")->toPlainText().toStdString(),
              ReadWholeFile(Fixture("group/none/report.txt")));
    const TextTable tests = ParseCsv(ReadWholeFile(Fixture("group/none/tests.csv")), ',');
    ASSERT_EQ(Rows("tests"), static_cast<int>(tests.size() - 1));
    for (std::size_t column = 0; column < tests[1].size(); ++column) {
        EXPECT_EQ(Text("tests", 0, static_cast<int>(column)).toStdString(), tests[1][column]) << column;
    }
    EXPECT_EQ(Messages().size(), 3);  // the cells with a rate of 0 or 1
    EXPECT_EQ(Named<QComboBox>("figure")->count(), 2);

    Choose("correction", "Log-linear");
    WaitForWork();
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(Text("tests", 0, 7).toStdString(), ParseCsv(ReadWholeFile(Fixture("group/loglinear/tests.csv")), ',')[1][7]);

    const QStringList recent = QSettings().value("recentFiles").toStringList();
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_EQ(recent.first().toStdString(), Fixture("group/study.csv"));
}

TEST_F(StudyWindowTest, PastedCellsAreReadAndCopiedBackAsTabSeparatedText)
{
    QApplication::clipboard()->setText(
        "participant\tcondition\thits\tmisses\tfas\tcrs\n"
        "p1\ta\t30\t10\t10\t30\n"
        "p1\tb\t25\t15\t5\t35\n"
        "p2\ta\t28\t12\t8\t32\n"
        "p2\tb\tmany\t15\t6\t34\n");
    Action("&Paste Table")->trigger();
    WaitForWork();
    EXPECT_EQ(window.windowTitle(), "pasted cells — sdtstudy");
    ASSERT_EQ(Rows("cells"), 4);
    EXPECT_EQ(Named<QComboBox>("layout")->currentText(), "Found: counts");
    // The refused count names its cell; the others stand.
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith("participant p2 in condition b (from line 5)")) << Messages()[0].toStdString();

    auto* cells = Named<QTableView>("cells");
    cells->selectionModel()->select(QItemSelection(cells->model()->index(0, 0), cells->model()->index(1, 3)),
                                    QItemSelectionModel::Select);
    Action("&Copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "p1\ta\t30\t10\np1\tb\t25\t15\n");
    cells->selectAll();
    Action("&Copy")->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("participant\tcondition\thits\tmisses\tfas\tcrs\t"));
    EXPECT_EQ(QApplication::clipboard()->text().count('\n'), 5);
}

TEST_F(StudyWindowTest, ACancelledReadingKeepsWhatWasShown)
{
    window.OpenFile(QString::fromStdString(Fixture("group/study.csv")));
    WaitForWork();
    const std::string big = testing::TempDir() + "/big-log.csv";
    {
        std::ofstream out(big);
        out << "participant,stimulus,response\n";
        for (int i = 0; i < 200000; ++i) out << 'p' << i % 50 << (i % 2 ? ",signal,yes\n" : ",noise,no\n");
    }
    QSignalSpy ended(&window, &StudyWindow::workEnded);
    window.OpenFile(QString::fromStdString(big));
    ASSERT_TRUE(window.Busy());
    Action("Cancel &Loading")->trigger();
    EXPECT_FALSE(window.Busy());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(window.windowTitle(), "study.csv — sdtstudy");
    EXPECT_EQ(Rows("cells"), 35);
    // The reading left behind is never shown.
    QTest::qWait(500);
    EXPECT_EQ(Rows("cells"), 35);

    window.OpenFile(QString::fromStdString(big));
    WaitForWork();
    EXPECT_EQ(Rows("cells"), 50);
}

// The columns chosen for one table are not looked for in the next.
TEST_F(StudyWindowTest, ANewTableIsReadWithTheColumnsItHas)
{
    window.OpenFile(QString::fromStdString(Fixture("group/study.csv")));
    WaitForWork();
    Choose("role-group", "group");
    WaitForWork();
    ASSERT_EQ(Named<QComboBox>("role-group")->currentText(), "group");
    window.PasteTable("participant\thits\tmisses\tfas\tcrs\np1\t30\t10\t10\t30\np2\t25\t15\t5\t35\n");
    WaitForWork();
    EXPECT_EQ(Rows("cells"), 2);
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(Named<QComboBox>("role-group")->currentText(), "None");
}

// A reading that never ends by itself: a FIFO that the test writes to.
TEST_F(StudyWindowTest, ACancelledReadingLeavesTheTableShownAsTheUserSetIt)
{
    window.OpenFile(QString::fromStdString(Fixture("group/study.csv")));
    WaitForWork();
    Choose("role-group", "group");
    WaitForWork();
    ASSERT_EQ(Messages().size(), 3);  // the cells with a rate of 0 or 1, without a correction

    const std::string fifo = testing::TempDir() + "/slow-table.csv";
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);  // the reading's open does not wait
    ASSERT_GE(writer, 0);
    window.OpenFile(QString::fromStdString(fifo));
    const std::string header = "participant,stimulus,response\n";
    ASSERT_EQ(::write(writer, header.data(), header.size()), static_cast<ssize_t>(header.size()));
    Choose("correction", "Log-linear");  // waits for the reading
    QTest::qWait(400);
    ASSERT_TRUE(window.Busy());
    Action("Cancel &Loading")->trigger();
    WaitForWork();
    EXPECT_EQ(window.windowTitle(), "study.csv — sdtstudy");
    EXPECT_EQ(Messages(), QStringList()) << "the correction chosen during the reading is not applied";

    Choose("missing", "Count it as no");  // reads the table shown again
    WaitForWork();
    EXPECT_EQ(Named<QComboBox>("role-group")->currentText(), "group");
    EXPECT_EQ(Rows("cells"), 35);
    // The reading let go of ends although the FIFO gives nothing more, and
    // so can the program, whose thread pool waits for it.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
    ::close(writer);

    window.OpenFile(QString::fromStdString(fifo));  // no writer at all
    QTest::qWait(200);
    ASSERT_TRUE(window.Busy());
    Action("Cancel &Loading")->trigger();
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
    ::unlink(fifo.c_str());
}

TEST(StudyWindowTables, NumbersSortByValueWithAPointOrAComma)
{
    const TextTable table = {{"value"}, {"10,2"}, {""}, {"9,5"}, {"abc"}, {"-1e3"}, {"9.75"}};
    TextTableModel model;
    model.SetTable(&table);
    NumericSortProxy sorted;
    sorted.setSourceModel(&model);
    sorted.sort(0);
    QStringList order;
    for (int row = 0; row < sorted.rowCount(); ++row) order << sorted.index(row, 0).data().toString();
    EXPECT_EQ(order, QStringList({"-1e3", "9,5", "9.75", "10,2", "abc", ""}));
    EXPECT_EQ(model.index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(StudyWindowTest, AnUnreadableTableShowsWhyAndItsColumns)
{
    window.PasteTable("subject\trt\ns1\t300\n");
    WaitForWork();
    EXPECT_EQ(Rows("cells"), 0);
    ASSERT_FALSE(Messages().isEmpty());
    EXPECT_TRUE(Messages()[0].contains("cannot tell whether the table holds trials or counts")) << Messages()[0].toStdString();
    auto* participant = Named<QComboBox>("role-participant");
    EXPECT_GE(participant->findText("rt"), 0);
}

TEST(StudyWindowLanguage, JapaneseMenusComeFromTheCatalogue)
{
    auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
    SetUpApplication(app, Language::Japanese);
    {
        StudyWindow window;
        const QList<QAction*> menus = window.menuBar()->actions();
        ASSERT_FALSE(menus.isEmpty());
        EXPECT_EQ(menus[0]->text(), "ファイル(&F)");
    }
    for (QTranslator* words : app.findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(words);
        delete words;
    }
}

}  // namespace
}  // namespace sdt::study_window
