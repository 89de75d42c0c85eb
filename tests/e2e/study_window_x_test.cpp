// The study window in this process, on an X server of the suite's own, fed
// real input through xdotool: the pointer's wheel, Tab and the shortcuts go
// through the X server and Qt's xcb platform as a person's would, and the
// widgets are read directly.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QThread>
#include <QTranslator>

#include <functional>
#include <set>

#include "runs/trial_values.h"
#include "study_window/application.h"
#include "study_window/main_window.h"
#include "study_window/results_tabs.h"
#include "tests/e2e/x_session.h"
#include "tests/read_file.h"
#include "tests/study_window/english_words.h"

namespace sdt::study_window {
namespace {

using e2e::Shell;

bool openbox = false;

std::string Fixture(const std::string& name) { return std::string(RUNS_FIXTURES) + "/" + name; }

// Lets the window handle what has come until `done`, or the limit.
bool Until(const std::function<bool()>& done, int milliseconds = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Lets the events of an input settle: what they change is then done.
void Settle()
{
    QApplication::sync();
    Until([] { return false; }, 300);
}

// The scroll area the widget is in.
QScrollArea* ScrollOf(QWidget* widget)
{
    for (QWidget* up = widget; up; up = up->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) return scroll;
    }
    return nullptr;
}

void Key(const std::string& keys)
{
    Shell("xdotool key --clearmodifiers " + keys);
    Settle();
}

void WheelDownOver(QWidget* widget, int notches)
{
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    // Not --sync: it waits for ever where the pointer is already there.
    Shell("xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()));
    Settle();
    Shell("xdotool click --repeat " + std::to_string(notches) + " 5");
    Settle();
}

class StudyWindowX : public testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<StudyWindow>();
        window_->resize(1180, 760);
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(Until([&] { return QApplication::activeWindow() == window_.get(); }))
            << "the window did not get the keyboard";
        window_->OpenFile(QString::fromStdString(Fixture("group/study.csv")));
        WaitForWork();
    }
    void TearDown() override { window_.reset(); }

    void WaitForWork()
    {
        ASSERT_TRUE(Until([&] { return !window_->Busy(); }, 30000));
    }
    template <class Widget>
    Widget* Named(const char* name)
    {
        auto* widget = window_->findChild<Widget*>(name);
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    std::string Tests() { return ExportBytes(window_->findChild<ResultsTabs*>()->Shown(), TableKind::Tests); }

    std::unique_ptr<StudyWindow> window_;
};

// A box without the keyboard lets the wheel scroll the panel past it; one
// with the keyboard takes it.
TEST_F(StudyWindowX, TheWheelChangesOnlyTheBoxWithTheKeyboard)
{
    auto* correction = Named<QComboBox>("correction");
    QScrollArea* scroll = ScrollOf(correction);
    ASSERT_TRUE(scroll);
    window_->resize(1180, 420);  // the panel scrolls
    Settle();
    scroll->ensureWidgetVisible(correction);
    Named<QTableView>("cells")->setFocus();
    Settle();
    const int scrolled = scroll->verticalScrollBar()->value();
    WheelDownOver(correction, 3);
    EXPECT_EQ(correction->currentIndex(), 0);
    EXPECT_GT(scroll->verticalScrollBar()->value(), scrolled) << "the panel did not scroll";

    scroll->ensureWidgetVisible(correction);
    correction->setFocus();
    Settle();
    WheelDownOver(correction, 1);
    EXPECT_EQ(correction->currentIndex(), 1);
    WaitForWork();
}

// Tab leaves a table at once, Shift+Tab comes back to it, the arrows move
// within it; Ctrl+Tab and Ctrl+Shift+Tab walk the result tabs.
TEST_F(StudyWindowX, TabWalksThePanesAndATableIsOneStop)
{
    auto* cells = Named<QTableView>("cells");
    cells->setFocus();
    cells->setCurrentIndex(cells->model()->index(0, 0));
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), cells);
    Key("Right");
    EXPECT_EQ(cells->currentIndex().column(), 1);
    Key("Tab");
    QWidget* next = QApplication::focusWidget();
    EXPECT_TRUE(next && next != cells && !cells->isAncestorOf(next)) << "Tab stayed in the table";
    Key("shift+Tab");
    EXPECT_EQ(QApplication::focusWidget(), cells);
    EXPECT_EQ(cells->currentIndex().column(), 1) << "the table forgot its place";

    auto* tabs = window_->findChild<ResultsTabs*>();
    const int first = tabs->currentIndex();
    Key("ctrl+Tab");
    EXPECT_NE(tabs->currentIndex(), first);
    Key("ctrl+shift+Tab");
    EXPECT_EQ(tabs->currentIndex(), first);
}

// A role chosen with the keyboard is undone with Ctrl+Z and redone with
// Ctrl+Shift+Z, each to the tables it gave.
TEST_F(StudyWindowX, ARoleChangeIsUndoneAndRedone)
{
    const std::string grouped = Tests();
    auto* group = Named<QComboBox>("role-group");
    ASSERT_EQ(group->currentText(), "Found: group");
    ScrollOf(group)->ensureWidgetVisible(group);
    group->setFocus();
    Settle();
    Key("Down");
    WaitForWork();
    ASSERT_EQ(group->currentText(), "None");
    const std::string ungrouped = Tests();
    EXPECT_NE(ungrouped, grouped);

    Key("ctrl+z");
    WaitForWork();
    EXPECT_EQ(group->currentText(), "Found: group");
    EXPECT_EQ(Tests(), grouped);
    Key("ctrl+shift+z");
    WaitForWork();
    EXPECT_EQ(group->currentText(), "None");
    EXPECT_EQ(Tests(), ungrouped);
}

// Every text of the widgets a person sees, as they show it.
std::vector<std::string> VisibleTexts(QWidget* window)
{
    QStringList texts = {window->windowTitle()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            texts << QTextDocumentFragment::fromHtml(label->text()).toPlainText();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            texts << button->text() << button->toolTip();
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            texts << group->title();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            texts << combo->currentText() << combo->toolTip();
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            texts << (edit->text().isEmpty() ? edit->placeholderText() : edit->text());
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            texts << spin->text();
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i) texts << bar->tabText(i);
        } else if (auto* dock = qobject_cast<QDockWidget*>(w)) {
            texts << dock->windowTitle();
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
            texts << text->toPlainText().split('\n');
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        } else if (auto* menus = qobject_cast<QMenuBar*>(w)) {
            for (const QAction* menu : menus->actions()) texts << menu->text();
        } else if (auto* status = qobject_cast<QStatusBar*>(w)) {
            texts << status->currentMessage();
        } else if (auto* table = qobject_cast<QTableView*>(w)) {
            const QAbstractItemModel* model = table->model();
            for (int c = 0; c < model->columnCount(); ++c) texts << model->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < model->rowCount(); ++r) {
                for (int c = 0; c < model->columnCount(); ++c) texts << model->index(r, c).data().toString();
            }
        }
    }
    std::vector<std::string> lines;
    for (const QString& text : texts) lines.push_back(text.toStdString());
    return lines;
}

// The fixture's path, column names and values, which the window shows as
// they are, and the values the reading knows without being told, which the
// boxes give as examples.
std::set<std::string> TableWords(const std::string& path)
{
    std::string text = path + "\n" + ReadWholeFile(path);
    for (const runs::Vocabulary& known : {runs::StimulusWords(), runs::ResponseWords()}) {
        for (const auto* side : {&known.yes, &known.no}) {
            for (const std::string& word : *side) text += " " + word;
        }
    }
    std::set<std::string> words;
    std::string word;
    for (const char c : text + "\n") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            words.insert(std::exchange(word, {}));
        }
    }
    return words;
}

// Under Japanese each tab, with its report, tables, messages, panels and
// menus, says nothing in English: only symbols, units and the table's own
// names and values are in Latin letters.
TEST(StudyWindowXJapanese, EveryVisibleTextIsJapanese)
{
    auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
    SetUpApplication(app, Language::Japanese);
    {
        StudyWindow window;
        window.resize(1400, 900);
        window.show();
        window.activateWindow();
        const std::string study = Fixture("group/study.csv");
        window.OpenFile(QString::fromStdString(study));
        ASSERT_TRUE(Until([&] { return !window.Busy(); }, 30000));
        auto* tabs = window.findChild<ResultsTabs*>();
        const auto expectJapanese = [&](const std::set<std::string>& values) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (!tabs->isTabEnabled(tab)) continue;
                tabs->setCurrentIndex(tab);
                Settle();
                for (const std::string& text : VisibleTexts(&window)) {
                    const std::vector<std::string> english = EnglishWords(text, values);
                    EXPECT_TRUE(english.empty()) << "on tab " << tabs->tabText(tab).toStdString() << ": \""
                                                 << english.front() << "\" in: " << text;
                }
            }
        };
        expectJapanese(TableWords(study));

        // A rating log, its Ratings tab with each of its tables.
        const std::string ratings = Fixture("ratings/recognition.csv");
        window.OpenFile(QString::fromStdString(ratings));
        ASSERT_TRUE(Until([&] { return !window.Busy(); }, 30000));
        const std::pair<const char*, const char*> roles[] = {{"role-participant", "subject"},
                                                             {"role-condition", "depth"},
                                                             {"role-stimulus", "status"},
                                                             {"role-rating", "confidence"}};
        for (const auto& [role, column] : roles) {
            auto* box = window.findChild<QComboBox*>(role);
            ASSERT_TRUE(box) << role;
            box->setCurrentIndex(box->findData(QString(column)));
            ASSERT_TRUE(Until([&] { return !window.Busy(); }, 30000));
        }
        auto* table = window.findChild<QComboBox*>("rating-table");
        ASSERT_TRUE(table);
        for (int i = 0; i < table->count(); ++i) {
            table->setCurrentIndex(i);
            expectJapanese(TableWords(ratings));
        }
    }
    for (QTranslator* words : app.findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(words);
        delete words;
    }
}

}  // namespace
}  // namespace sdt::study_window

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) sdt::study_window::openbox |= std::string(argv[i]) == "--openbox";
    // gtest_discover_tests lists the tests without an X server.
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    if (!sdt::e2e::Shell("command -v Xvfb >/dev/null && command -v xdotool >/dev/null")) {
        std::fprintf(stderr, "Xvfb or xdotool is missing\n");
        return 1;
    }
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    sdt::e2e::XServer server = sdt::e2e::StartXvfb(1600, 1000);
    if (server.display.empty()) return 1;
    pid_t wm = -1;
    if (sdt::study_window::openbox) {
        wm = sdt::e2e::StartOpenbox(home.path().toStdString());
        if (wm <= 0) return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int status = 0;
    {
        QApplication app(argc, argv);
        sdt::study_window::SetUpApplication(app, sdt::study_window::Language::English);
        status = RUN_ALL_TESTS();
    }
    sdt::e2e::Stop(wm);
    sdt::e2e::Stop(server.pid);
    return status;
}
