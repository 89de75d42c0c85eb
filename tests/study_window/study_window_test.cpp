// The study window offscreen: the handlers between the widgets and the engine.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTranslator>
#include <QWheelEvent>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>

#include "study_window/application.h"
#include "study_window/equivalent_command.h"
#include "study_window/figure_panel.h"
#include "study_window/main_window.h"
#include "study_window/model_tab.h"
#include "study_window/ratings_tab.h"
#include "study_window/results_tabs.h"
#include "study_window/table_model.h"
#include "table/csv.h"
#include "tests/read_file.h"

// gtest shows a QString as its text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// gtest finds PrintTo by looking in the namespace of its argument's type. The function therefore
// has to stand in Qt's namespace, which these macros open and close when Qt is built with one.
QT_END_NAMESPACE

namespace sdt::study_window {
namespace {

std::string Fixture(const std::string& name) { return std::string(RUNS_FIXTURES) + "/" + name; }

// A CSV file's records, header first.
std::vector<std::vector<std::string>> CsvRows(const std::string& bytes)
{
    // Reads with the reader's default separator, so it serves for comma-separated exports. A
    // caller that wants data row n takes element n + 1, since the header is element 0.
    std::vector<std::vector<std::string>> rows;
    table::StringSource source(bytes);
    table::CsvReader reader(source);
    table::CsvRecord record;
    while (reader.Next(record)) {
        std::vector<std::string>& row = rows.emplace_back();
        for (std::size_t i = 0; i < record.size(); ++i) row.emplace_back(record[i]);
    }
    return rows;
}

// One notch of the wheel, down, over the widget's middle.
void TurnWheelDown(QWidget* widget)
{
    // Qt counts the wheel in eighths of a degree, and a usual notch is 15 degrees, hence 120; a
    // negative value turns towards the user. The event is handled before sendEvent returns, so its
    // effect can be checked at once.
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(widget, &wheel);
}

// gtest makes a new object of this class for each test, so each one starts with a fresh window and
// no table. The settings in QSettings are shared between the tests, though, and a test that
// changes one which matters to others has to put it back. Widgets are reached by their object
// names, which these tests rely on.
class StudyWindowTest : public testing::Test {
protected:
    // Waits for the reading or analysis started last.
    void WaitForWork()
    {
        // The spy has to exist before the event loop runs in wait, or the signal could be missed.
        // When the window is not busy this returns at once, so it is harmless after a step that
        // starts nothing. A timeout ends this helper, not the test that called it.
        QSignalSpy ended(&window, &StudyWindow::workEnded);
        if (window.Busy()) {
            ASSERT_TRUE(ended.wait(30000));
        }
    }
    // Compares the whole text, with the ampersand of its shortcut, and takes the first match.
    // "&Copy" and "Copy Co&mmand" are thus kept apart, and the search depends on the language the
    // window was made in.
    QAction* Action(const QString& text)
    {
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->text() == text) return action;
        }
        ADD_FAILURE() << "no action " << text.toStdString();
        return nullptr;
    }
    // Searches the window's children at any depth for one of this type and object name. The
    // failure is recorded here with the name, as the callers mostly use the pointer straight away.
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
        // Reads the exact role, which holds the value at its full digits. The text on display is
        // rounded to the digits set in the View menu and would not match an export.
        const QAbstractItemModel* model = Named<QTableView>(table)->model();
        return model->index(row, column).data(FieldTableModel::kExactRole).toString();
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
        // The text need only be the start of an entry, and the first that matches is taken.
        // "group" therefore chooses the column itself and not the entry "Found: group", which
        // begins otherwise. Choosing the entry already shown changes nothing and starts no work.
        const int index = combo->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << box << " has no " << text.toStdString();
        combo->setCurrentIndex(index);
    }
    // A text typed into a line and the line left, then its reading awaited.
    void Enter(const char* line, const QString& text)
    {
        auto* edit = Named<QLineEdit>(line);
        ASSERT_TRUE(edit);
        // Setting the text from code clears the line's modified flag, so the flag is set by hand
        // to make the text count as typed. The signal then stands in for the user leaving the box.
        edit->setText(text);
        edit->setModified(true);
        emit edit->editingFinished();
        WaitForWork();
    }
    // The roles of the rating fixture, each applied before the next.
    void ChooseRatingRoles()
    {
        const std::pair<const char*, const char*> roles[] = {{"role-participant", "subject"},
                                                             {"role-condition", "depth"},
                                                             {"role-stimulus", "status"},
                                                             {"role-rating", "confidence"}};
        // Each choice reads the table again, and the wait lets the panel settle before the next
        // box is used.
        for (const auto& [role, column] : roles) {
            Choose(role, column);
            WaitForWork();
        }
    }

    StudyWindow window;
};

// The Model tab fits the trials shown when asked, off the window's thread,
// and gives the terminal tool's report; a Cancel drops the fit, and a new
// analysis clears the model of the last.
TEST_F(StudyWindowTest, TheModelIsFittedWhenAskedAndCanBeCancelled)
{
    window.OpenFile(QString::fromStdString(Fixture("group/study.csv")));
    WaitForWork();
    Choose("role-group", "group");
    WaitForWork();
    auto* tab = window.findChild<ModelTab*>();
    ASSERT_TRUE(tab);
    auto* fit = Named<QPushButton>("model-fit");
    ASSERT_TRUE(fit->isEnabled());
    // The event loop does not run between this click and the one on Cancel, so the cancelling
    // meets a fit that still counts as running, however fast the machine.
    fit->click();
    EXPECT_TRUE(tab->Fitting());
    Named<QPushButton>("model-cancel")->click();
    EXPECT_FALSE(tab->Fitting());
    EXPECT_EQ(tab->ReportText(), "");
    EXPECT_TRUE(fit->isEnabled());

    fit->click();
    // qWait runs the event loop, which lets the end of the fit reach the tab. After 60 seconds the
    // loop gives up, and the assertion below tells a fit that is too slow from one that ended.
    for (int waited = 0; tab->Fitting() && waited < 60000; waited += 20) QTest::qWait(20);
    ASSERT_FALSE(tab->Fitting());
    const std::string report = tab->ReportText().toStdString();
    EXPECT_TRUE(report.starts_with("Probit mixed model of 12 participants' 1400 trials in 3 conditions and 2 groups\n"))
        << report;
    EXPECT_NE(report.find("d' the same condition differences in every group: chi-square(2) = "), std::string::npos);
    EXPECT_EQ(Rows("model-fixed"), 12);

    // Another correction gives a new analysis, and the report of the earlier model must not stay
    // beside its tables.
    Choose("correction", "Log-linear");
    WaitForWork();
    EXPECT_EQ(tab->ReportText(), "") << "a model of other trials";
}

// Items are no role found by name: chosen, they join the model's random effects.
TEST_F(StudyWindowTest, TheModelTakesTheItemsChosen)
{
    window.OpenFile(QString::fromStdString(Fixture("model/words.csv")));
    WaitForWork();
    EXPECT_EQ(Named<QComboBox>("role-item")->currentText(), "None");
    // The report below can name 30 items only if the chosen column went into the model, for before
    // this the role stands at "None".
    Choose("role-item", "word");
    WaitForWork();
    auto* tab = window.findChild<ModelTab*>();
    ASSERT_TRUE(tab);
    Named<QPushButton>("model-fit")->click();
    for (int waited = 0; tab->Fitting() && waited < 60000; waited += 20) QTest::qWait(20);
    ASSERT_FALSE(tab->Fitting());
    const std::string report = tab->ReportText().toStdString();
    EXPECT_TRUE(report.starts_with("Probit mixed model of 12 participants' 360 trials in 1 condition, of 30 items\n"))
        << report;
    EXPECT_NE(report.find("Random effects (item)"), std::string::npos);
}

// A rating column chosen, the trials are analysed as ratings in a tab of
// their own, with the terminal tool's report and tables; the yes/no tabs
// wait until the rating is set aside again.
TEST_F(StudyWindowTest, RatingsAreAnalysedInTheirOwnTab)
{
    window.OpenFile(QString::fromStdString(Fixture("ratings/recognition.csv")));
    WaitForWork();
    EXPECT_EQ(Named<QComboBox>("role-rating")->currentText(), "None") << "a rating is never found by its name";
    ChooseRatingRoles();
    auto* tabs = window.findChild<ResultsTabs*>();
    ASSERT_TRUE(tabs);
    // Tabs are looked up by their widget and not by a fixed position, so another order of the tabs
    // does not break these checks.
    EXPECT_EQ(tabs->currentWidget(), tabs->Ratings());
    EXPECT_FALSE(tabs->isTabEnabled(tabs->indexOf(Named<QTableView>("cells"))));
    EXPECT_FALSE(tabs->isTabEnabled(tabs->indexOf(tabs->Model())));
    const QString report = Named<QPlainTextEdit>("rating-report")->toPlainText();
    EXPECT_TRUE(
        report.startsWith("Confidence ratings of 8 participants in 2 conditions, on a scale of 6 levels "
                          "from \"1\" (surest noise) to \"6\" (surest signal)\n"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("Every model's fit is empty (every trial at one level) in 1 cell (p7 deep)."));
    // Every cell's three models, the first p0's equal-variance fit in the group found by name.
    ASSERT_EQ(Rows("rating-view"), 48);
    EXPECT_EQ(Text("rating-view", 0, 3), "evsd");
    EXPECT_EQ(Text("rating-view", 0, 10), "0.995279439372654");
    // Shown rounded under its title, as written in its tooltip, at the digits the View menu sets.
    const QAbstractItemModel* fitsShown = Named<QTableView>("rating-view")->model();
    EXPECT_EQ(fitsShown->headerData(10, Qt::Horizontal).toString(), "d\u2032");
    EXPECT_EQ(fitsShown->index(0, 10).data().toString(), "0.9953");
    EXPECT_EQ(fitsShown->index(0, 10).data(Qt::ToolTipRole).toString(), "0.995279439372654");
    // The same value is shown as 0.9953 at four digits and 0.995279 at six, while its tooltip
    // keeps the whole text. The choice is written to the settings, which outlive this window, so
    // it is set back to four below before other tests read them.
    Action("6")->trigger();
    EXPECT_EQ(fitsShown->index(0, 10).data().toString(), "0.995279");
    EXPECT_EQ(QSettings().value("shownDigits").toInt(), 6);
    Action("4")->trigger();
    const std::vector<std::vector<std::string>> fits = CsvRows(ExportBytes(tabs->Shown(), TableKind::RatingFits));
    // 48 rows of fits and the header.
    ASSERT_EQ(fits.size(), 49u);
    EXPECT_EQ(fits[0].back(), "state");
    EXPECT_EQ(tabs->ShownTable(), TableKind::RatingFits);
    Choose("rating-table", "Meta");
    EXPECT_EQ(Rows("rating-view"), 16);
    // The table that would be exported or copied follows the one chosen in the box.
    EXPECT_EQ(tabs->ShownTable(), TableKind::RatingMeta);
    EXPECT_TRUE(tabs->CopiedText().startsWith("participant\tcondition\tgroup\tdprime\tc\tmeta_dprime\t"));
    ASSERT_EQ(Named<QComboBox>("figure")->count(), 1);
    EXPECT_TRUE(plot::HasData(*tabs->ShownFigure()));

    // Words put in order; a value they leave out, or one named twice, is said.
    const std::pair<const char*, const char*> orders[] = {
        {"6,5,4,3,2,1", ""},
        {"1,2,3,4,5", "column confidence holds \u201c6\u201d, which the order of the ratings does not list"},
        {"1,2,2,3", "The rating order names \"2\" twice"}};
    // An empty second string stands for an order that is accepted. The first order turns the scale
    // round, and the report has to name "6" as the surest noise. The second leaves out a level the
    // column holds, and the third repeats one; both have to be said in the messages.
    for (const auto& [typed, said] : orders) {
        Enter("rating-order", typed);
        const QString messages = Messages().join('|');
        if (*said) {
            EXPECT_TRUE(messages.contains(said)) << typed << ": " << messages.toStdString();
        } else {
            EXPECT_TRUE(Named<QPlainTextEdit>("rating-report")->toPlainText().contains("from \"6\" (surest noise)"))
                << typed;
        }
    }

    // With the rating set aside, the window goes back to the yes/no tabs and closes the Ratings
    // tab, even though this log then lacks a response and cannot be analysed.
    Choose("role-rating", "None");
    WaitForWork();
    EXPECT_EQ(tabs->currentWidget(), Named<QTableView>("cells"));
    EXPECT_FALSE(tabs->isTabEnabled(tabs->indexOf(tabs->Ratings())));
    // A rating log has no yes/no response to read without its rating.
    EXPECT_TRUE(Messages().join('|').contains("not found: Response or Correct")) << Messages().join('|').toStdString();
}

TEST_F(StudyWindowTest, AFileShowsItsCellsTestsAndPlotAsTheTerminalTool)
{
    window.OpenFile(QString::fromStdString(Fixture("group/study.csv")));
    WaitForWork();
    EXPECT_EQ(window.windowTitle(), "study.csv — sdtstudy");
    // One row for each participant and condition with trials: 35, where 12 participants in 3
    // conditions could give 36.
    EXPECT_EQ(Rows("cells"), 35);
    EXPECT_EQ(Named<QComboBox>("role-participant")->currentText(), "Found: participant");
    Choose("role-group", "group");  // reads the table again, by group
    WaitForWork();
    // The terminal tool's report, but that its advice names the window's control.
    std::string report = ReadWholeFile(Fixture("group/none/report.txt"));
    const std::string option = "--correction loglinear keeps them";
    // The text to be replaced has to be in the report, for replace throws when it is given the
    // position that find returns for no match.
    ASSERT_NE(report.find(option), std::string::npos);
    report.replace(report.find(option), option.size(), "Log-linear under Correction keeps them");
    EXPECT_EQ(Named<QPlainTextEdit>("report")->toPlainText().toStdString(), report);
    const std::vector<std::vector<std::string>> tests = CsvRows(ReadWholeFile(Fixture("group/none/tests.csv")));
    ASSERT_EQ(Rows("tests"), static_cast<int>(tests.size() - 1));
    // Row 0 of the view is compared with element 1 of the file, as the header comes first there.
    // The exact role makes the comparison one of text for text, with no rounding.
    for (std::size_t column = 0; column < tests[1].size(); ++column) {
        EXPECT_EQ(Text("tests", 0, static_cast<int>(column)).toStdString(), tests[1][column]) << column;
    }
    EXPECT_EQ(Messages().size(), 3);  // the cells with a rate of 0 or 1
    EXPECT_EQ(Named<QComboBox>("figure")->count(), 2);

    Choose("correction", "Log-linear");
    WaitForWork();
    // The three messages were about rates of 0 or 1. The log-linear correction moves these inside
    // the range, so each cell has its indices and nothing is left to say.
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(Text("tests", 0, 7).toStdString(), CsvRows(ReadWholeFile(Fixture("group/loglinear/tests.csv")))[1][7]);
    // The corrected rates' formula is the correction's.
    const QAbstractItemModel* cells = Named<QTableView>("cells")->model();
    QStringList tips;
    // The columns are found by their exact names, and the tips are gathered in the order of the
    // table, in which h_raw comes before h.
    for (int column = 0; column < cells->columnCount(); ++column) {
        const QString name = cells->headerData(column, Qt::Horizontal, FieldTableModel::kExactRole).toString();
        if (name == "h_raw" || name == "h") {
            tips << cells->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
        }
    }
    EXPECT_EQ(tips, QStringList({"h_raw: hit rate: hits / signal trials",
                                 "h: hit rate, log-linear: (hits + 0.5) / (signal trials + 1)"}));

    const QStringList recent = QSettings().value("recentFiles").toStringList();
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_EQ(recent.first().toStdString(), Fixture("group/study.csv"));
}

// A column named "group" is the group, as the panel shows; None sets it
// aside. Trials without a response, and a table that keeps no row, are said.
TEST_F(StudyWindowTest, AColumnNamedGroupIsTheGroupUntilNoneIsChosen)
{
    window.OpenFile(QString::fromStdString(Fixture("group/study.csv")));
    WaitForWork();
    EXPECT_EQ(Named<QComboBox>("role-group")->currentText(), "Found: group");
    // Fetches the text anew at each call, because the report is replaced after each reading.
    const auto report = [&] { return Named<QPlainTextEdit>("report")->toPlainText(); };
    EXPECT_TRUE(
        report().startsWith("Group analysis of 12 participants in 3 conditions (low, mid, high), groups "
                            "patient: 6, control: 6"))
        << report().toStdString();
    EXPECT_TRUE(report().contains("Between groups"));
    Choose("role-group", "None");
    WaitForWork();
    EXPECT_EQ(Named<QComboBox>("role-group")->currentText(), "None");
    EXPECT_FALSE(report().contains("Between groups"));
    // The table read again keeps None, and offers the column found.
    Enter("where", "rt<5000");
    EXPECT_EQ(Named<QComboBox>("role-group")->currentText(), "None");
    EXPECT_FALSE(report().contains("Between groups"));
    // Choosing the entry that was found brings the grouping back without naming the column by
    // hand.
    Choose("role-group", "Found: group");
    WaitForWork();
    EXPECT_TRUE(report().contains("Between groups"));

    // Of the three trials the second has NA as its response. With Skip chosen it is left out and
    // counted, which gives the message about one trial.
    window.PasteTable("subject\tstimulus\tresponse\ns1\t1\t1\ns1\t0\tNA\ns1\t0\t0\n");
    WaitForWork();
    Choose("missing", "Skip");
    WaitForWork();
    EXPECT_TRUE(Messages().contains("1 trial without a response or stimulus was left out."))
        << Messages().join('|').toStdString();
    // A header without rows is a table with known columns but no data, and has a message of its
    // own.
    window.PasteTable("subject\tstimulus\tresponse\n");
    WaitForWork();
    EXPECT_TRUE(Messages().contains("The table has no rows after its header.")) << Messages().join('|').toStdString();
}

// Each change of a role or an option is undone and redone to the same
// tables; the level's steps are one change; a new table has a history of its own.
TEST_F(StudyWindowTest, ChangesOfRolesAndOptionsAreUndone)
{
    window.OpenFile(QString::fromStdString(Fixture("group/study.csv")));
    WaitForWork();
    auto* tabs = window.findChild<ResultsTabs*>();
    ASSERT_TRUE(tabs);
    auto* undo = Named<QAction>("undo");
    auto* redo = Named<QAction>("redo");
    EXPECT_FALSE(undo->isEnabled());
    // The steps are compared by the bytes of the exported tests, so a difference in any digit
    // shows, not just one in the rounded display.
    const auto tests = [&] { return ExportBytes(tabs->Shown(), TableKind::Tests); };
    const std::string first = tests();

    Choose("correction", "Log-linear");
    WaitForWork();
    const std::string corrected = tests();
    Choose("role-group", "None");
    WaitForWork();
    const std::string ungrouped = tests();
    EXPECT_NE(corrected, first);
    EXPECT_NE(ungrouped, corrected);
    // The menu names the change that would be undone, which is the last one made.
    EXPECT_EQ(undo->text(), "&Undo Group");

    undo->trigger();
    WaitForWork();
    EXPECT_EQ(Named<QComboBox>("role-group")->currentText(), "Found: group");
    EXPECT_EQ(tests(), corrected);
    EXPECT_EQ(undo->text(), "&Undo Correction");
    undo->trigger();
    WaitForWork();
    EXPECT_EQ(Named<QComboBox>("correction")->currentText(), "None");
    EXPECT_EQ(tests(), first);
    EXPECT_FALSE(undo->isEnabled());
    // Two changes were undone, so it takes two steps to return to the last state. Each is awaited
    // before the next, as each computes the tables again.
    redo->trigger();
    WaitForWork();
    redo->trigger();
    WaitForWork();
    EXPECT_EQ(tests(), ungrouped);
    EXPECT_FALSE(redo->isEnabled());

    auto* level = Named<QDoubleSpinBox>("level");
    // Two steps of 0.5 take the level from 95 to 96. They come without a pause and count as one
    // change, so a single undo goes back to 95 and not to 95.5.
    level->stepUp();
    level->stepUp();
    WaitForWork();
    EXPECT_DOUBLE_EQ(level->value(), 96.0);
    EXPECT_EQ(undo->text(), "&Undo Confidence level");
    undo->trigger();
    WaitForWork();
    EXPECT_DOUBLE_EQ(level->value(), 95.0);
    EXPECT_EQ(tests(), ungrouped);

    window.OpenFile(QString::fromStdString(Fixture("ratings/recognition.csv")));
    WaitForWork();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
}

// An analysis saved opens, from wherever its folder and its table's have
// moved together, to tables byte for byte those saved.
TEST_F(StudyWindowTest, AnAnalysisSavedOpensToTheSameTables)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("data");
    QDir(root.path()).mkpath("analyses");
    const QString table = root.filePath("data/study.csv");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Fixture("group/study.csv")), table));
    // Named as on a command line, relative to where the window started.
    const QString started = QDir::currentPath();
    // The relative name below is looked up from this folder. It is changed back before the
    // analysis is saved, so the saved file leads to the table only if the name was resolved while
    // the table was opened. The fixtures are also reached from the old folder should their path be
    // relative.
    QDir::setCurrent(root.path());
    window.OpenFile("data/study.csv");
    WaitForWork();
    QDir::setCurrent(started);
    Choose("role-group", "None");
    WaitForWork();
    Choose("correction", "Half");
    WaitForWork();
    Enter("where", "rt<2000");
    auto* tabs = window.findChild<ResultsTabs*>();
    ASSERT_TRUE(tabs);
    // The bytes of the three yes/no tables, taken again at each call, to compare the window before
    // saving with the window after opening.
    const auto exports = [&] {
        std::vector<std::string> bytes;
        for (TableKind kind : {TableKind::Cells, TableKind::Summary, TableKind::Tests})
            bytes.push_back(ExportBytes(tabs->Shown(), kind));
        return bytes;
    };
    const std::vector<std::string> saved = exports();
    FigureChoices figure;
    figure.size = FigureChoices::Size::OneColumn;
    figure.title = "Sensitivity";
    tabs->Figure()->SetChoices(figure);
    const QString analysis = root.filePath("analyses/study.sdtstudy");
    ASSERT_TRUE(window.SaveAnalysis(analysis));

    // Another table and the default figure come in between, so what is found afterwards has to
    // come from the saved file and not from what the window still held.
    window.OpenFile(QString::fromStdString(Fixture("ratings/recognition.csv")));
    WaitForWork();
    tabs->Figure()->SetChoices({});
    window.OpenFile(analysis);
    WaitForWork();
    EXPECT_EQ(exports(), saved);
    EXPECT_EQ(Named<QComboBox>("role-group")->currentText(), "None");
    EXPECT_EQ(Named<QLineEdit>("where")->text(), "rt<2000");
    EXPECT_EQ(tabs->Figure()->Choices(), figure);
    // Opening an analysis starts a new history; the choices it brings are not changes that can be
    // undone.
    EXPECT_FALSE(Named<QAction>("undo")->isEnabled());

    // Both files are copied into folders of the same names, which keeps the way from the analysis
    // to its table as it was.
    QTemporaryDir moved;
    QDir(moved.path()).mkpath("data");
    QDir(moved.path()).mkpath("analyses");
    ASSERT_TRUE(QFile::copy(table, moved.filePath("data/study.csv")));
    ASSERT_TRUE(QFile::copy(analysis, moved.filePath("analyses/study.sdtstudy")));
    window.OpenFile(QString::fromStdString(Fixture("ratings/recognition.csv")));
    WaitForWork();
    window.OpenFile(moved.filePath("analyses/study.sdtstudy"));
    WaitForWork();
    EXPECT_EQ(window.windowTitle(), "study.csv — sdtstudy");
    EXPECT_EQ(exports(), saved);

    // A role's column gone from the table is said, and found from the header.
    QFile file(analysis);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject edited = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    // Replaces the whole set of roles by one that names a column the table lacks, and leaves the
    // other entries alone. The result is written into the same folder, so that the way to the
    // table still holds.
    edited["roles"] = QJsonObject{{"condition", "phase"}};
    const QString other = root.filePath("analyses/phase.sdtstudy");
    QFile out(other);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(edited).toJson());
    out.close();
    window.OpenFile(other);
    WaitForWork();
    EXPECT_TRUE(Messages().contains(
        "The analysis names a column \"phase\" the table does not have; its role is found from the header"))
        << Messages().join('|').toStdString();
    // A CSV table under the name of an analysis: the ending decides how the file is opened, and
    // its content is then refused. No work is started, so the message is there as soon as OpenFile
    // returns.
    const QString notOne = root.filePath("analyses/table.sdtstudy");
    ASSERT_TRUE(QFile::copy(table, notOne));
    window.OpenFile(notOne);
    EXPECT_TRUE(Messages().last().startsWith(notOne + " is not an analysis: it is not JSON"))
        << Messages().join('|').toStdString();
}

// An analysis may come from anyone and name any file as its table: one read
// from outside the analysis's folder, links followed, is said in the status
// line. What is not an analysis file at all is refused without waiting.
TEST_F(StudyWindowTest, AnAnalysisSaysATableReadFromOutsideItsFolder)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("data");
    QDir(root.path()).mkpath("analyses");
    const QString table = root.filePath("data/study.csv");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Fixture("group/study.csv")), table));
    // The target of the link is taken from the folder the link lies in, so it leads from
    // "analyses" to the table in "data".
    ASSERT_TRUE(QFile::link("../data/study.csv", root.filePath("analyses/beside.csv")));
    // The message gives the path with links resolved. The temporary folder may itself lie behind a
    // link, so the expected path has to be resolved as well.
    const QString resolved = QFileInfo(table).canonicalFilePath();
    const struct {
        const char* analysis;
        const char* table;
        bool said;
    } cases[] = {
        {"analyses/up.sdtstudy", "../data/study.csv", true},
        {"analyses/link.sdtstudy", "beside.csv", true},
        {"beside.sdtstudy", "data/study.csv", false},
    };
    // The first path leaves the analysis's folder openly. The second looks as if it stayed, but
    // the link leads out. In the third case the analysis lies above "data", so its table is within
    // its own folder and nothing is said.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.analysis);
        QFile file(root.filePath(c.analysis));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"sdtstudy", 1}, {"table", c.table}}).toJson());
        file.close();
        window.OpenFile(file.fileName());
        WaitForWork();
        // The note does not stop the reading: the table is shown in each of the three cases.
        ASSERT_GT(Rows("cells"), 0);
        const QString status = window.statusBar()->currentMessage();
        EXPECT_EQ(status.contains("outside its own folder: " + resolved), c.said) << status.toStdString();
    }
    // The note goes with the analysis's table: a table opened by itself is not one.
    window.OpenFile(table);
    WaitForWork();
    EXPECT_FALSE(window.statusBar()->currentMessage().contains("outside"))
        << window.statusBar()->currentMessage().toStdString();

    const QString fifo = root.filePath("analyses/fifo.sdtstudy");
    // Opening a FIFO for reading usually blocks until someone opens it for writing, which would
    // freeze the window here. It stands for a path that can be opened but is not a regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Should the opening wait for a writer, one come and gone after a while lets the test end.
    std::promise<void> returned;
    // The helper thread waits up to 10 seconds for word that OpenFile has returned and then does
    // nothing. If no word comes, it opens the FIFO for writing and closes it, which frees a
    // blocked reader, and the test can fail and not hang.
    auto writer = std::async(std::launch::async, [&, done = returned.get_future()] {
        if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return;
        ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY));
    });
    window.OpenFile(fifo);
    // Has to come before the wait, or the helper would sit out its 10 seconds in each run.
    returned.set_value();
    writer.wait();
    EXPECT_TRUE(Messages().last().startsWith(fifo + " cannot be opened: it is not a file"))
        << Messages().join('|').toStdString();
}

// Save Analysis writes nothing through a link another user planted in a
// shared folder on its way, as the exports and sdtreport do not.
TEST_F(StudyWindowTest, SaveAnalysisDoesNotFollowAPlantedLink)
{
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link owned by another user";
    QTemporaryDir root;
    QDir(root.path()).mkpath("st");
    QDir(root.path()).mkpath("victim");
    // Anyone may write to such a folder, but the sticky bit keeps users from removing each other's
    // entries. This is how shared temporary folders are set up, and it is where another user's
    // link could be waiting.
    ASSERT_EQ(::chmod(QFile::encodeName(root.filePath("st")).constData(), 01777), 0);
    const QByteArray planted = QFile::encodeName(root.filePath("st/dl"));
    ASSERT_EQ(::symlink(QFile::encodeName(root.filePath("victim")).constData(), planted.constData()), 0);
    // Changes the owner of the link itself; chown would follow it and change the folder it points
    // to. The test depends on the link belonging to someone other than the user who runs the
    // window.
    ASSERT_EQ(::lchown(planted.constData(), 65534, 65534), 0);
    window.OpenFile(QString::fromStdString(Fixture("group/study.csv")));
    WaitForWork();

    EXPECT_FALSE(window.SaveAnalysis(root.filePath("st/dl/study.sdtstudy")));
    EXPECT_TRUE(Messages().last().startsWith(root.filePath("st/dl/study.sdtstudy") + " was not written"))
        << Messages().join('|').toStdString();
    // A refusal alone is not enough: nothing may have been written behind the link either, not
    // even a file begun and left.
    EXPECT_TRUE(QDir(root.filePath("victim")).isEmpty());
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
    // Two rows of four columns. A part of the table is copied without the header, whereas the
    // whole table, selected below, is copied with it: one header and four rows make the five line
    // ends counted there.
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
        // The rows are many so that the reading is still going on when it is cancelled.
        // Participants run from p0 to p49 with 4000 rows each, which gives the 50 cells expected
        // at the end. The block closes the file before it is read.
        for (int i = 0; i < 200000; ++i) out << 'p' << i % 50 << (i % 2 ? ",signal,yes\n" : ",noise,no\n");
    }
    QSignalSpy ended(&window, &StudyWindow::workEnded);
    window.OpenFile(QString::fromStdString(big));
    ASSERT_TRUE(window.Busy());
    // The window is free at once and the end is signalled once, without waiting for the thread
    // that reads. Title and table stay those of the file shown before.
    Action("Cancel &Loading")->trigger();
    EXPECT_FALSE(window.Busy());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(window.windowTitle(), "study.csv — sdtstudy");
    EXPECT_EQ(Rows("cells"), 35);
    // The reading left behind is never shown.
    QTest::qWait(500);
    EXPECT_EQ(Rows("cells"), 35);

    // The same file read to its end shows that the cancelled reading has left nothing behind that
    // stops a later one.
    window.OpenFile(QString::fromStdString(big));
    WaitForWork();
    EXPECT_EQ(Rows("cells"), 50);
}

// The columns, separator and decimal mark chosen for one table are not
// looked for in the next.
TEST_F(StudyWindowTest, ANewTableIsReadWithTheColumnsItHas)
{
    window.OpenFile(QString::fromStdString(Fixture("group/study.csv")));
    WaitForWork();
    Choose("role-group", "group");
    WaitForWork();
    Choose("delimiter", "Comma");
    WaitForWork();
    Choose("decimal", "Point");
    WaitForWork();
    ASSERT_EQ(Rows("cells"), 35);
    ASSERT_EQ(Named<QComboBox>("role-group")->currentText(), "group");
    // This table is separated by tabs and has no group column. If the comma or the group chosen
    // above were kept, it would be read as a single column or refused for want of "group".
    window.PasteTable("participant\thits\tmisses\tfas\tcrs\np1\t30\t10\t10\t30\np2\t25\t15\t5\t35\n");
    WaitForWork();
    EXPECT_EQ(Rows("cells"), 2);
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(Named<QComboBox>("role-group")->currentText(), "None");
    EXPECT_EQ(Named<QComboBox>("delimiter")->currentText(), "Found from the header");
    EXPECT_EQ(Named<QComboBox>("decimal")->currentText(), "Found from the separator");
}

// Windows line ends, and a stimulus column not found by its name: the panel
// shows the roles the header shows, and offers its columns for the others.
TEST_F(StudyWindowTest, ATableWithARoleNotFoundOffersItsColumns)
{
    const std::string path = testing::TempDir() + "/windows-log.csv";
    // "kind" is not a name the stimulus is known by, so the reading stops there. Binary mode keeps
    // the CR LF of the text.
    std::ofstream(path, std::ios::binary) << "subject,kind,response\r\ns1,signal,yes\r\ns1,noise,no\r\n"
                                             "s2,signal,no\r\ns2,noise,no\r\n";
    window.OpenFile(QString::fromStdString(path));
    WaitForWork();
    EXPECT_EQ(Rows("cells"), 0);
    ASSERT_FALSE(Messages().isEmpty());
    EXPECT_EQ(Named<QComboBox>("role-participant")->currentText(), "Found: subject");
    EXPECT_EQ(Named<QComboBox>("role-response")->currentText(), "Found: response");
    // With the missing role given, the same table is read again and yields a cell for each of s1
    // and s2.
    Choose("role-stimulus", "kind");
    WaitForWork();
    EXPECT_EQ(Rows("cells"), 2);
}

// A wheel turned over the panel scrolls it; a box under the pointer changes
// only when the user has given it the keyboard.
TEST_F(StudyWindowTest, TheWheelScrollsThePanelPastItsBoxes)
{
    // The window is made small so that the panel does not fit and has something to scroll, which
    // the assertion on the scroll bar's maximum confirms.
    window.resize(900, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.OpenFile(QString::fromStdString(Fixture("group/study.csv")));
    WaitForWork();
    auto* stimulus = Named<QComboBox>("role-stimulus");
    auto* level = Named<QDoubleSpinBox>("level");
    QScrollBar* scroll = nullptr;
    // Climbs from the box through its parents to the nearest scroll area, which is the panel's, so
    // the test needs no name for it.
    for (QWidget* above = stimulus; above && !scroll; above = above->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(above)) scroll = area->verticalScrollBar();
    }
    ASSERT_TRUE(scroll);
    ASSERT_GT(scroll->maximum(), 0) << "the panel must be taller than its dock";
    // The box has no focus yet. It has to keep its entry and start no reading, while the panel
    // moves.
    TurnWheelDown(stimulus);
    EXPECT_EQ(stimulus->currentText(), "Found: stimulus");
    EXPECT_FALSE(window.Busy());
    EXPECT_GT(scroll->value(), 0);
    TurnWheelDown(level);
    EXPECT_EQ(level->value(), 95.0);
    EXPECT_FALSE(window.Busy());

    // With the focus the same notch belongs to the box and takes the level one step down, from 95
    // to 94.5. That starts an analysis, which is awaited before the window goes.
    level->setFocus();
    TurnWheelDown(level);
    EXPECT_EQ(level->value(), 94.5);
    WaitForWork();
}

// Tab leaves a table in one step and Ctrl+Tab walks the result tabs; the
// result tabs' boxes take the wheel only with the focus; Copy in the
// messages copies them; an export of a sorted table follows the order shown.
TEST_F(StudyWindowTest, TheWindowKeepsDesktopManners)
{
    // Focus and key presses need a window that is shown and active.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.OpenFile(QString::fromStdString(Fixture("group/study.csv")));
    WaitForWork();
    Choose("role-group", "group");
    WaitForWork();
    auto* tabs = window.findChild<ResultsTabs*>();
    ASSERT_TRUE(tabs);

    auto* cells = Named<QTableView>("cells");
    cells->setFocus();
    ASSERT_TRUE(cells->hasFocus());
    QTest::keyClick(cells, Qt::Key_Tab);
    EXPECT_FALSE(cells->hasFocus()) << "Tab walked into the table's cells";
    // The key goes to whichever widget has the focus now, since the Tab above has moved it away
    // from the table.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // The first of the two steps goes from tab 1 to tab 0. The second goes past the front to the
    // far end, where the disabled Ratings tab is skipped and Model is next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentWidget(), tabs->Model()) << "the Ratings tab is disabled and passed";

    tabs->setCurrentIndex(3);
    auto* figure = Named<QComboBox>("figure");
    ASSERT_EQ(figure->count(), 2);
    TurnWheelDown(figure);
    EXPECT_EQ(figure->currentIndex(), 0);
    figure->setFocus();
    TurnWheelDown(figure);
    EXPECT_EQ(figure->currentIndex(), 1);

    ASSERT_EQ(Messages().size(), 3);
    auto* messages = Named<QListWidget>("messages");
    messages->setFocus();
    // With the focus in the messages and none of them selected, Copy takes the whole list. With
    // one selected, as below, it takes that one.
    Action("&Copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), Messages().join('\n') + '\n');
    messages->item(1)->setSelected(true);
    Action("&Copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), Messages()[1] + '\n');
    // A message of a cell shows its row, wherever the sort put it.
    tabs->setCurrentIndex(3);
    // Sorting first makes the row in the view differ from the row in the table, so a jump that
    // mixed up the two would select the wrong cell.
    Named<QTableView>("cells")->sortByColumn(0, Qt::DescendingOrder);
    emit messages->itemDoubleClicked(messages->item(2));
    EXPECT_EQ(tabs->currentWidget(), Named<QTableView>("cells"));
    // The row found is checked against the message itself: its participant is read from column 0
    // and its condition from column 2.
    const QModelIndexList chosen = Named<QTableView>("cells")->selectionModel()->selectedRows();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_TRUE(Messages()[2].startsWith("participant " + chosen[0].data(FieldTableModel::kExactRole).toString() +
                                         " in condition " + chosen[0].siblingAtColumn(2).data().toString()))
        << Messages()[2].toStdString();
    // Column -1 takes the sort away and brings back the table's own order.
    Named<QTableView>("cells")->sortByColumn(-1, Qt::AscendingOrder);

    // The cells by d' from the highest down; the cells without one stay last.
    const int dprime = static_cast<int>(
        std::find(tabs->Shown().cells.columns.begin(), tabs->Shown().cells.columns.end(), "dprime") -
        tabs->Shown().cells.columns.begin());
    cells->sortByColumn(dprime, Qt::DescendingOrder);
    // The order shown is handed to the export, which writes its rows in that order. Row n of the
    // view is then element n + 1 of the file, after the header.
    const std::vector<std::vector<std::string>> exported = CsvRows(
        ExportBytes(tabs->Shown(), TableKind::Cells, tabs->ShownOrder(TableKind::Cells)));
    ASSERT_EQ(exported.size(), 36u);
    for (int row = 0; row < 35; ++row) {
        EXPECT_EQ(exported[static_cast<std::size_t>(row) + 1][0], Text("cells", row, 0).toStdString()) << row;
    }
    // Both fields have to hold numbers for this comparison, which they do because cells without d'
    // are sorted to the end.
    EXPECT_GT(std::stod(exported[1][static_cast<std::size_t>(dprime)]),
              std::stod(exported[2][static_cast<std::size_t>(dprime)]));
    cells->sortByColumn(-1, Qt::AscendingOrder);
    // An empty order stands for the table's own, so an unsorted table needs no list of its rows.
    EXPECT_TRUE(tabs->ShownOrder(TableKind::Cells).empty());
}

// Copy Command gives the terminal tool's command for what the window shows:
// run, its tables are the window's exports, for a study and for ratings.
TEST_F(StudyWindowTest, CopyCommandGivesTheWindowsTables)
{
    const std::string study = Fixture("group/study.csv");
    window.OpenFile(QString::fromStdString(study));
    WaitForWork();
    Choose("correction", "Log-linear");
    WaitForWork();
    Enter("where", "rt<2000");
    Action("Copy Co&mmand")->trigger();
    const std::string command = QApplication::clipboard()->text().toStdString();
    // The columns found by name are spelled out, so the command does not rest on the tool finding
    // them. The filter is in quotes because the shell would take "<" for a redirection.
    EXPECT_EQ(command, "sdtreport group " + study +
                           " --participant participant --condition condition --group group --stimulus stimulus "
                           "--response response --where 'rt<2000' --correction loglinear --index dprime,c");

    auto* tabs = window.findChild<ResultsTabs*>();
    ASSERT_TRUE(tabs);
    // Puts the path of the built tool in place of the command's first word and adds a folder for
    // the tables. The line goes through a shell, so the quoting is tested along with the options.
    // A result of 0 means that the tool succeeded.
    const auto run = [](const std::string& command, const std::string& folder) {
        const std::string line = std::string(SDTREPORT_PATH) + command.substr(std::string("sdtreport").size()) +
                                 " --csv " + folder + " >/dev/null";
        return std::system(line.c_str());
    };
    QTemporaryDir folder;
    const std::string out = folder.path().toStdString();
    ASSERT_EQ(run(command, out), 0) << command;
    EXPECT_EQ(ReadWholeFile(out + "/cells.csv"), ExportBytes(tabs->Shown(), TableKind::Cells));
    EXPECT_EQ(ReadWholeFile(out + "/tests.csv"), ExportBytes(tabs->Shown(), TableKind::Tests));

    // The levels in an order of the user's: every table in it, the contrasts too.
    Enter("condition-order", "high, low, mid");
    Enter("group-order", "control, patient");
    Action("Copy Co&mmand")->trigger();
    const std::string ordered = QApplication::clipboard()->text().toStdString();
    EXPECT_EQ(ordered, "sdtreport group " + study +
                           " --participant participant --condition condition --group group --stimulus stimulus "
                           "--response response --levels condition=high,low,mid --levels group=control,patient "
                           "--where 'rt<2000' --correction loglinear --index dprime,c");
    ASSERT_EQ(run(ordered, out), 0) << ordered;
    // The folder is the one used before, so the files compared are those the second run wrote over
    // the first.
    for (TableKind kind : {TableKind::Cells, TableKind::Summary, TableKind::Tests}) {
        const std::string name = ExportName(kind).toStdString();
        EXPECT_EQ(ReadWholeFile(out + "/" + name), ExportBytes(tabs->Shown(), kind)) << name;
    }

    window.OpenFile(QString::fromStdString(Fixture("ratings/recognition.csv")));
    WaitForWork();
    ChooseRatingRoles();
    Action("Copy Co&mmand")->trigger();
    const std::string rated = QApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(rated.starts_with("sdtreport roc " + Fixture("ratings/recognition.csv") + " ")) << rated;
    ASSERT_EQ(run(rated, out), 0) << rated;
    EXPECT_EQ(ReadWholeFile(out + "/fits.csv"), ExportBytes(tabs->Shown(), TableKind::RatingFits));
}

TEST(StudyWindowCommand, WordsAreQuotedForTheShell)
{
    // Letters, slashes, points, commas and equals signs stay bare, while a space, "<", "$" or ";"
    // puts the word in single quotes. A quote inside closes the quoted part, stands escaped and
    // opens it again, so it's becomes 'it'\''s'. An empty word needs its quotes, or the shell
    // would drop the argument.
    const std::pair<const char*, const char*> cases[] = {
        {"subject", "subject"},           {"/data/log.csv", "/data/log.csv"},
        {"dprime,c", "dprime,c"},         {"my log.csv", "'my log.csv'"},
        {"rt<2000", "'rt<2000'"},         {"$HOME", "'$HOME'"},
        {"it's", "'it'\\''s'"},           {"", "''"},
        {"a;rm -rf x", "'a;rm -rf x'"},   {"condition=high,low", "condition=high,low"},
        {"group=a b,c", "'group=a b,c'"},
    };
    for (const auto& [word, quoted] : cases) EXPECT_EQ(ShellWord(word), quoted) << word;
}

// Until a table is read the results area welcomes; its example is a study to try.
TEST_F(StudyWindowTest, TheWelcomePageOpensTheExampleStudy)
{
    auto* centre = qobject_cast<QStackedWidget*>(window.centralWidget());
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->currentWidget()->objectName(), "welcome");
    // A table that cannot be read leaves the welcome page where it is, for there are no results to
    // show in its place.
    window.PasteTable("subject\trt\ns1\t300\n");  // not a table of trials or counts
    WaitForWork();
    EXPECT_EQ(centre->currentWidget()->objectName(), "welcome");
    Named<QPushButton>("welcome-example")->click();
    WaitForWork();
    EXPECT_EQ(centre->currentWidget(), window.findChild<ResultsTabs*>());
    EXPECT_EQ(window.windowTitle(), "example-study.csv — sdtstudy");
    EXPECT_EQ(Rows("cells"), 35);
    // The example is an ordinary file that takes its place among the recent ones. Its path is read
    // from there, and its content has to be that of the fixture.
    EXPECT_EQ(ReadWholeFile(QSettings().value("recentFiles").toStringList().value(0).toStdString()),
              ReadWholeFile(Fixture("group/study.csv")));
}

// A geometry saved on a larger screen is brought within the one the window opens on.
TEST(StudyWindowScreen, ASavedGeometryFitsTheScreen)
{
    {
        StudyWindow large;
        // Begins far off to the upper left and is larger than a usual screen, so both position and
        // size have to be corrected when it is restored.
        large.setGeometry(-2000, -1500, 6000, 4000);
        large.close();  // saves its geometry
    }
    StudyWindow window;
    const QRect room = window.screen()->availableGeometry();
    // The frame is checked and not just the content, so that the title bar can be reached.
    EXPECT_TRUE(room.contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().y() << " " << window.frameGeometry().width()
        << "x" << window.frameGeometry().height();
    window.close();
    // The closing above has saved a geometry again. It is removed so that later windows open at
    // their own size.
    QSettings().remove("geometry");
}

// A filter typed applies once the typing pauses, or at once when the box is
// left, and only once.
TEST_F(StudyWindowTest, RowsToKeepApplyWhenTheTypingPausesOrTheBoxIsLeft)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.OpenFile(QString::fromStdString(Fixture("group/study.csv")));
    WaitForWork();
    ASSERT_EQ(Rows("cells"), 35);
    auto* where = Named<QLineEdit>("where");
    // Made after the first reading has ended, so it counts only what the filter starts.
    QSignalSpy readings(&window, &StudyWindow::workEnded);

    where->setFocus();
    QTest::keyClicks(where, "group=patient");
    // Straight after the last key nothing runs yet. The reading begins once the event loop has run
    // for the length of the pause, which the next line waits for.
    EXPECT_FALSE(window.Busy()) << "a reading at each key";
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Busy(); }, 5000));
    WaitForWork();
    const int patients = Rows("cells");
    EXPECT_GT(patients, 0);
    EXPECT_LT(patients, 35);
    // Leaving the box normally applies its text, but this text was applied by the pause already.
    Named<QComboBox>("correction")->setFocus();
    EXPECT_FALSE(window.Busy()) << "the text applied is applied again";

    where->setFocus();
    where->selectAll();
    QTest::keyClicks(where, "group=control");
    // Here the box is left before the pause is over, so the reading has to start at once. The wait
    // further down gives the pause time to end and shows that it does not start a second one.
    Named<QComboBox>("correction")->setFocus();
    EXPECT_TRUE(window.Busy());
    WaitForWork();
    // The filter keeps one group at a time, so the two counts add up to the 35 cells of the whole
    // table.
    EXPECT_EQ(Rows("cells"), 35 - patients);
    QTest::qWait(1500);
    EXPECT_FALSE(window.Busy()) << "the text applied is applied again after the pause";
    // One reading for each text, although each could have been applied both by the pause and by
    // leaving the box.
    EXPECT_EQ(readings.count(), 2);
}

// A text being typed when the window goes is dropped: closing or deleting the
// window moves the focus, which once read the table again (and, deleting, on
// a window half gone).
TEST_F(StudyWindowTest, ATextBeingTypedIsDroppedWhenTheWindowGoes)
{
    // Leaves a window with text typed but not yet applied. It takes the window as an argument and
    // waits with a spy of its own, since WaitForWork knows only the fixture's window. The spy may
    // be made after OpenFile, as the end of the work is noticed when the event loop runs.
    const auto typeInto = [](StudyWindow& shown) {
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        shown.OpenFile(QString::fromStdString(Fixture("group/study.csv")));
        QSignalSpy ended(&shown, &StudyWindow::workEnded);
        ASSERT_TRUE(ended.wait(30000));
        auto* where = shown.findChild<QLineEdit*>("where");
        where->setFocus();
        QTest::keyClicks(where, "group=patient");
    };
    typeInto(window);
    window.close();
    EXPECT_FALSE(window.Busy());

    // Made with new so that it can be deleted with the focus still in the box. There is nothing to
    // compare afterwards: the test passes if the destruction runs through.
    auto* deleted = new StudyWindow;
    typeInto(*deleted);
    delete deleted;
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
    // A FIFO of this name left by an earlier run would make the call fail, so the name is removed
    // first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opened for both reading and writing, the FIFO has a writer as long as this descriptor is
    // open. The window's reading can open it, gets the header written below, and then waits for
    // more without meeting an end of file.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);  // the reading's open does not wait
    ASSERT_GE(writer, 0);
    window.OpenFile(QString::fromStdString(fifo));
    const std::string header = "participant,stimulus,response\n";
    ASSERT_EQ(::write(writer, header.data(), header.size()), static_cast<ssize_t>(header.size()));
    // Chosen while the reading is under way, so it cannot be applied yet. When the reading is
    // cancelled, the choice has to go to the table still shown, and its three messages then
    // disappear.
    Choose("correction", "Log-linear");  // waits for the reading
    QTest::qWait(400);
    ASSERT_TRUE(window.Busy());
    Action("Cancel &Loading")->trigger();
    WaitForWork();
    EXPECT_EQ(window.windowTitle(), "study.csv — sdtstudy");
    EXPECT_EQ(Messages(), QStringList()) << "the correction chosen during the reading is not applied";

    // Reads the old table once more, and the group chosen for it has to be kept. This fails if the
    // cancelled reading has replaced the source or the roles.
    Choose("missing", "Count it as no");  // reads the table shown again
    WaitForWork();
    EXPECT_EQ(Named<QComboBox>("role-group")->currentText(), "group");
    EXPECT_EQ(Rows("cells"), 35);
    // The reading let go of ends although the FIFO gives nothing more, and
    // so can the program, whose thread pool waits for it.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
    ::close(writer);

    // The descriptor is closed by now, so an opening that waits for a writer would wait without
    // end. Cancelling has to free the pool's thread from that as well.
    window.OpenFile(QString::fromStdString(fifo));  // no writer at all
    QTest::qWait(200);
    ASSERT_TRUE(window.Busy());
    Action("Cancel &Loading")->trigger();
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
    ::unlink(fifo.c_str());
}

TEST(StudyWindowTables, NumbersSortByValueEmptyCellsLast)
{
    // Each field is a text and, where there is one, its number. "10,2" and "9,5" use a comma and
    // "9.75" a point, yet they sort as 9.5, 9.75 and 10.2; as text, "10,2" would come before the
    // others. The model is given the table's address, so the table is declared first and outlives
    // it.
    const ShownTable table = {
        {"value"}, {{{"10,2", 10.2L}}, {{}}, {{"9,5", 9.5L}}, {{"abc", {}}}, {{"-1e3", -1e3L}}, {{"9.75", 9.75L}}}};
    FieldTableModel model;
    model.SetTable(&table);
    NumericSortProxy sorted;
    sorted.setSourceModel(&model);
    // Empty cells go last whichever way the column is sorted.
    for (const auto& [direction, expected] :
         {std::pair{Qt::AscendingOrder, QStringList({"-1e3", "9,5", "9.75", "10,2", "abc", ""})},
          std::pair{Qt::DescendingOrder, QStringList({"abc", "10,2", "9.75", "9,5", "-1e3", ""})}}) {
        sorted.sort(0, direction);
        QStringList order;
        for (int row = 0; row < sorted.rowCount(); ++row)
            order << sorted.index(row, 0).data(FieldTableModel::kExactRole).toString();
        EXPECT_EQ(order, expected) << direction;
    }
    EXPECT_EQ(model.index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
}

// The corrected rates say what the correction does; the raw ones are counts alone.
TEST(StudyWindowTables, RateColumnsTellTheirCorrection)
{
    using study::Correction;
    // The two raw columns have the plain formula under each of the corrections, and the other
    // three follow the one set. With 20 hits in 20 signal trials, log-linear gives 20.5 / 21,
    // about 0.976, and half gives 19.5 / 20 = 0.975. With no hits, half gives 0.5 / 20 = 0.025.
    const ShownTable table = {{"h_raw", "f_raw", "h", "f", "h2"}, {}};
    struct Case {
        Correction correction;
        QStringList tips;
    } const cases[] = {
        {Correction::None,
         {"hit rate: hits / signal trials", "false-alarm rate: false alarms / noise trials",
          "hit rate: hits / signal trials", "false-alarm rate: false alarms / noise trials",
          "hit rate: hits / signal trials"}},
        {Correction::LogLinear,
         {"hit rate: hits / signal trials", "false-alarm rate: false alarms / noise trials",
          "hit rate, log-linear: (hits + 0.5) / (signal trials + 1)",
          "false-alarm rate, log-linear: (false alarms + 0.5) / (noise trials + 1)",
          "hit rate, log-linear: (hits + 0.5) / (signal trials + 1)"}},
        {Correction::Half,
         {"hit rate: hits / signal trials", "false-alarm rate: false alarms / noise trials",
          "hit rate: hits / signal trials, with 0 moved to 0.5/n and 1 to (n \u2212 0.5)/n, n the signal trials",
          "false-alarm rate: false alarms / noise trials, with 0 moved to 0.5/n and 1 to (n \u2212 0.5)/n, n the "
          "noise trials",
          "hit rate: hits / signal trials, with 0 moved to 0.5/n and 1 to (n \u2212 0.5)/n, n the signal trials"}},
    };
    for (const Case& c : cases) {
        FieldTableModel model;
        model.SetTable(&table, c.correction);
        QStringList tips;
        QStringList named;
        for (int column = 0; column < model.columnCount(); ++column) {
            tips << model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
            // The tips of a case stand in the order of the table's columns, and the model puts the
            // column's name before each. A column added to the table needs a tip in all three
            // cases.
            named << QString::fromStdString(table.columns[static_cast<std::size_t>(column)]) + ": " + c.tips[column];
        }
        EXPECT_EQ(tips, named) << static_cast<int>(c.correction);
    }
}

TEST_F(StudyWindowTest, AnUnreadableTableShowsWhyAndItsColumns)
{
    window.PasteTable("subject\trt\ns1\t300\n");
    WaitForWork();
    EXPECT_EQ(Rows("cells"), 0);
    ASSERT_FALSE(Messages().isEmpty());
    EXPECT_TRUE(Messages()[0].contains("cannot tell whether the table holds trials or counts"))
        << Messages()[0].toStdString();
    auto* participant = Named<QComboBox>("role-participant");
    // The columns are offered although the table was refused, so that the user can give the roles
    // by hand.
    EXPECT_GE(participant->findText("rt"), 0);
}

TEST(StudyWindowLanguage, JapaneseMenusComeFromTheCatalogue)
{
    auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
    // Has to come before the window is made, as the menus take their words when they are built.
    SetUpApplication(app, Language::Japanese);
    {
        StudyWindow window;
        const QList<QAction*> menus = window.menuBar()->actions();
        ASSERT_FALSE(menus.isEmpty());
        EXPECT_EQ(menus[0]->text(), "ファイル(&F)");
    }
    // The translators belong to the application and would leave later windows in Japanese, where
    // the tests look for English texts. The window is already gone at this point. Deleting inside
    // the loop is possible because the list is a copy.
    for (QTranslator* words : app.findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(words);
        delete words;
    }
}

// The conditions and groups come in the order typed, in the tables, the
// picture and an analysis saved; an order that names a level twice is said
// and not applied, one that leaves a level out stops the reading.
TEST_F(StudyWindowTest, TheLevelsComeInTheOrderTyped)
{
    QTemporaryDir folder;
    const QString table = folder.filePath("study.csv");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Fixture("group/study.csv")), table));
    window.OpenFile(table);
    WaitForWork();
    auto* tabs = window.findChild<ResultsTabs*>();
    ASSERT_TRUE(tabs);
    // A column's values in the Summary table, each once, as they first come.
    const auto summary = [&](const std::string& column) {
        // Finds the column by name and gives an empty list if there is none. Empty fields are
        // passed over, and each level is kept at its first appearance, so the result shows the
        // order in which the table lists them.
        const ShownTable& shown = tabs->Shown().summary;
        const auto at = std::find(shown.columns.begin(), shown.columns.end(), column);
        std::vector<std::string> levels;
        if (at == shown.columns.end()) return levels;
        for (const table::FieldRow& row : shown.rows) {
            const std::string& level = row[static_cast<std::size_t>(at - shown.columns.begin())].text;
            if (!level.empty() && std::find(levels.begin(), levels.end(), level) == levels.end())
                levels.push_back(level);
        }
        return levels;
    };
    // Takes the conditions and the names of the panels, which are the groups, from the figure of
    // the conditions. Figures of other kinds are passed over.
    const auto pictured = [&] {
        std::pair<std::vector<std::string>, std::vector<std::string>> conditionsAndGroups;
        for (const plot::Figure& figure : tabs->Shown().figures) {
            if (const auto* conditions = std::get_if<plot::ConditionsFigure>(&figure)) {
                conditionsAndGroups.first = conditions->conditions;
                for (const auto& panel : conditions->panels) conditionsAndGroups.second.push_back(panel.name);
            }
        }
        return conditionsAndGroups;
    };
    using Levels = std::vector<std::string>;
    const Levels appearing = {"low", "mid", "high"}, typed = {"high", "low", "mid"};
    // The order before anything is typed is that of first appearance in the file. It is checked
    // here because the later steps fall back to it.
    ASSERT_EQ(summary("condition"), appearing);
    EXPECT_EQ(summary("group"), (Levels{"patient", "control"}));

    Enter("condition-order", "high, low, mid");
    Enter("group-order", "control,patient");
    EXPECT_EQ(summary("condition"), typed);
    EXPECT_EQ(summary("group"), (Levels{"control", "patient"}));
    EXPECT_EQ(pictured().first, typed);
    EXPECT_EQ(pictured().second, (Levels{"control", "patient"}));
    // The two orders are separate changes in the history, and the last one typed is the first to
    // be undone.
    EXPECT_EQ(Named<QAction>("undo")->text(), "&Undo Group order");

    const QString analysis = folder.filePath("ordered.sdtstudy");
    ASSERT_TRUE(window.SaveAnalysis(analysis));
    // Opening another table clears the orders, since its levels are others. What comes back below
    // is therefore read from the saved analysis.
    window.OpenFile(QString::fromStdString(Fixture("ratings/recognition.csv")));
    WaitForWork();
    EXPECT_TRUE(Named<QLineEdit>("condition-order")->text().isEmpty()) << "another table's levels kept";
    window.OpenFile(analysis);
    WaitForWork();
    EXPECT_EQ(Named<QLineEdit>("condition-order")->text(), "high, low, mid");
    EXPECT_EQ(summary("condition"), typed);
    EXPECT_EQ(summary("group"), (Levels{"control", "patient"}));

    // "high" stands twice, so this order is put aside as a whole and the conditions go back to
    // low, mid, high. The order of the groups is checked separately and is still in force.
    Enter("condition-order", "high, low, high");
    EXPECT_TRUE(
        Messages().contains("The condition order names \"high\" twice; until it names it once the "
                            "conditions come in the order they first appear"))
        << Messages().join('|').toStdString();
    EXPECT_EQ(summary("condition"), appearing);
    EXPECT_EQ(pictured().first, appearing);
    EXPECT_EQ(summary("group"), (Levels{"control", "patient"})) << "the other order still applies";
    // The two commas enclose an empty value, which is reported and not skipped. Now neither order
    // applies.
    Enter("group-order", "control,,patient");
    EXPECT_TRUE(
        Messages().contains("The group order has an empty value: a comma too many? Until it is gone the "
                            "groups come in the order they first appear"))
        << Messages().join('|').toStdString();
    EXPECT_EQ(summary("group"), (Levels{"patient", "control"}));

    // The first undo takes back the faulty group order and the second the faulty condition order,
    // so the box again holds "high, low, mid".
    Named<QAction>("undo")->trigger();
    WaitForWork();
    Named<QAction>("undo")->trigger();
    WaitForWork();
    EXPECT_EQ(Named<QLineEdit>("condition-order")->text(), "high, low, mid");
    EXPECT_EQ(summary("condition"), typed);

    // An order that names each level once but lacks "mid" passes the check of the text. It fails
    // only against the table's levels, and the message names the one left out.
    Enter("condition-order", "high, low");
    EXPECT_TRUE(Messages().join('|').contains("leaves out “mid”")) << Messages().join('|').toStdString();
}

// Tables that once ended the window: a study where no participant has every
// condition, and a rating column of words chosen before their order is
// typed. Each is said, and the table and the roles chosen stay.
TEST_F(StudyWindowTest, AnAnalysisThatCannotBeDoneIsSaidAndTheWorkStays)
{
    window.PasteTable(
        "participant\tcondition\thits\tmisses\tfas\tcrs\n101\teasy\t6\t0\t1\t5\n"
        "101\thard\t5\t1\t1\t5\n");
    WaitForWork();
    // With 6 hits and no misses the hit rate is 1, which is said in a message while both cells
    // stay in the table.
    EXPECT_EQ(Rows("cells"), 2);
    EXPECT_TRUE(Messages().join('|').contains("the hit rate is 1")) << Messages().join('|').toStdString();

    std::string log = "subject\tdepth\tstatus\tsaid\n";
    const char* ratings[] = {"sure new", "guess new", "guess old", "sure old"};
    // Sixteen trials spread by remainders: i % 2 gives the subject and i % 4 the depth, so each of
    // the four pairs gets four trials. For i = 2 the row is s0, shallow, old and, as 6 % 4 is 2,
    // "guess old".
    for (int i = 0; i < 16; ++i) {
        log += std::string("s") + std::to_string(i % 2) + "\t" + (i % 4 < 2 ? "deep" : "shallow") + "\t" +
               (i % 3 ? "old" : "new") + "\t" + ratings[(i * 3) % 4] + "\n";
    }
    window.PasteTable(QString::fromStdString(log));
    WaitForWork();
    for (const auto& [role, column] : {std::pair{"role-participant", "subject"}, std::pair{"role-condition", "depth"},
                                       std::pair{"role-stimulus", "status"}, std::pair{"role-rating", "said"}}) {
        Choose(role, column);
        WaitForWork();
    }
    // The ratings are words, and without an order they have no place on a scale. The column stays
    // chosen, so that typing the order is all that is left to do.
    EXPECT_TRUE(Messages().join('|').contains("not a number")) << Messages().join('|').toStdString();
    EXPECT_EQ(Named<QComboBox>("role-rating")->currentText(), "said");
    Enter("rating-order", "sure new, guess new, guess old, sure old");
    auto* tabs = window.findChild<ResultsTabs*>();
    ASSERT_TRUE(tabs);
    // The assertion guards the line below it, which reads through this member. Two subjects in two
    // depths make the four results expected there.
    ASSERT_TRUE(tabs->Shown().ratings);
    EXPECT_EQ(tabs->Shown().ratings->results.size(), 4u);
}

}  // namespace
}  // namespace sdt::study_window
