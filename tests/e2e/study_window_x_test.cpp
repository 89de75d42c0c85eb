// The study window in this process, on an X server of the suite's own, fed
// real input through xdotool: the pointer's wheel, Tab and the shortcuts go
// through the X server and Qt's xcb platform as a person's would, and the
// widgets are read directly.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

#include "study_window/application.h"
#include "study_window/main_window.h"
#include "study_window/results_tabs.h"
#include "tests/e2e/x_session.h"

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
    auto* scroll = window_->findChild<QScrollArea*>();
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
    window_->findChild<QScrollArea*>()->ensureWidgetVisible(group);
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
