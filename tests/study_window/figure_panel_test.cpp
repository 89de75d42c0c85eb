// The figure panel: a picture set up for a paper is the terminal tool's
// picture with the same options, byte for byte; names, labels and intervals
// reach the figure; a change is undone.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdlib>

#include "plot/render.h"
#include "study_window/figure_panel.h"
#include "study_window/main_window.h"
#include "study_window/results_tabs.h"
#include "tests/read_file.h"

namespace sdt::study_window {
namespace {

// Opens the group study in a window of its own for each test, since gtest builds the fixture anew
// every time. A test therefore starts from the panel's first choices and needs no clean-up of what
// it changed.
class FigurePanelTest : public testing::Test {
protected:
    // The analysis must have ended before the tabs are used. A fatal failure here, also one inside
    // WaitForWork, keeps gtest from running the test's body, so the tests use tabs without a check
    // of their own.
    void SetUp() override
    {
        window.OpenFile(QString::fromStdString(study));
        WaitForWork();
        tabs = window.findChild<ResultsTabs*>();
        ASSERT_TRUE(tabs);
        panel = tabs->Figure();
    }
    void WaitForWork()
    {
        // The spy is connected before Busy() is asked, so an end of work in between is still
        // recorded. The wait runs the event loop for at most 30 seconds; a window that is not busy
        // returns at once.
        QSignalSpy ended(&window, &StudyWindow::workEnded);
        if (window.Busy()) {
            ASSERT_TRUE(ended.wait(30000));
        }
    }
    // Stands in for a user's typing. setText clears the modified flag and does not emit
    // editingFinished, so both are supplied by hand, the flag first because a slot may look at it.
    // A box that is not found ends only this helper, not the test.
    void Type(const char* name, const QString& text)
    {
        auto* edit = window.findChild<QLineEdit*>(name);
        ASSERT_TRUE(edit) << name;
        edit->setText(text);
        edit->setModified(true);
        emit edit->editingFinished();
    }
    // Keeps the figure in a member so that the returned reference outlives the call. The next call
    // overwrites it, so a value needed for a later comparison has to be copied out. Where another
    // kind of figure is shown, std::get throws.
    const plot::ConditionsFigure& Conditions()
    {
        shown = tabs->ShownFigure();
        EXPECT_TRUE(shown && std::holds_alternative<plot::ConditionsFigure>(*shown));
        return std::get<plot::ConditionsFigure>(*shown);
    }

    const std::string study = std::string(RUNS_FIXTURES) + "/group/study.csv";
    StudyWindow window;
    ResultsTabs* tabs = nullptr;
    FigurePanel* panel = nullptr;
    std::optional<plot::Figure> shown;
};

// Each case states one set of options twice, as FigureChoices for the panel and as flags for the
// terminal tool, and the two must be kept in step by hand. Title and names are the same in all
// cases.
TEST_F(FigurePanelTest, APictureForPrintIsTheTerminalToolsWithTheSameOptions)
{
    // A zero width, height or font stands for a value not given, so its flag is missing from
    // options. A dpi of 300 likewise goes without --plot-dpi, and the Pane case passes no flag at
    // all.
    const struct {
        FigureChoices::Size size;
        double width, height, font;
        int dpi;
        const char* format;
        std::string options;
    } cases[] = {
        {FigureChoices::Size::OneColumn, 0, 0, 0, 300, "png", "--plot-size one-column"},
        {FigureChoices::Size::TwoColumns, 0, 0, 9.5, 600, "png",
         "--plot-size two-column --plot-dpi 600 --plot-font-size 9.5"},
        {FigureChoices::Size::Millimetres, 120, 80, 0, 300, "svg", "--plot-size 120mm,80mm"},
        {FigureChoices::Size::Pixels, 900, 700, 7, 300, "png", "--plot-size 900,700 --plot-font-size 7"},
        {FigureChoices::Size::Pane, 0, 0, 0, 300, "pdf", ""},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        FigureChoices choices;
        choices.size = c.size;
        choices.width = c.width;
        choices.height = c.height;
        choices.fontSize = c.font;
        choices.dpi = c.dpi;
        choices.title = "Sensitivity, by condition";
        choices.names = "low=Easy, high=Hard";
        panel->SetChoices(choices);
        // The choices must come back from the panel unchanged, zeros included, before the pictures
        // are worth comparing.
        EXPECT_EQ(panel->Choices(), choices) << c.options;

        // The ending of the path chooses the format, here through FormatOf; the command names no
        // format besides.
        const std::string path = folder.filePath(QString("tool.") + c.format).toStdString();
        const std::string command = std::string(SDTREPORT_PATH) + " group " + study + " --group group --plot " + path +
                                    " " + c.options + " --plot-title 'Sensitivity, by condition' --plot-names " +
                                    "'low=Easy, high=Hard' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // Statuses 0 and 1 both count as a finished run. A shell that cannot find the tool ends
        // with 127 and stops the test.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << command;
        const plot::Format format = *plot::FormatOf(path);
        const std::optional<plot::Figure> figure = tabs->ShownFigure();
        ASSERT_TRUE(figure);
        const plot::Page page = plot::PageOf(tabs->ShownSetup(), *figure, format);
        // This local string hides the fixture's window up to the end of the loop's body. A page
        // without a size of its own takes the format's default.
        const std::string window = plot::Render(*figure, format, page.size.value_or(plot::DefaultSize(format, *figure)),
                                                page.print);
        // Compared with == so that a failure prints the command rather than two whole pictures.
        EXPECT_TRUE(window == ReadWholeFile(path)) << "the window's picture differs from: " << command;
    }
}

// However fine the resolution, no side of a PNG on paper comes to more
// pixels than a PNG may have.
TEST_F(FigurePanelTest, APictureOnPaperStaysWithinAPngsPixels)
{
    // Asks for 1000 mm a side at 2400 dpi, which is 1000 / 25.4 * 2400, about 94488 pixels.
    FigureChoices choices;
    choices.size = FigureChoices::Size::Millimetres;
    choices.width = 1000;
    choices.height = 1000;
    choices.dpi = 2400;
    panel->SetChoices(choices);
    // The panel gives its width in millimetres, so it is turned into pixels first, with one pixel
    // to spare. The page's own size below has to keep the limit exactly.
    EXPECT_LE(panel->Choices().width / 25.4 * 2400, plot::kMostPixels + 1);
    const plot::Page page = plot::PageOf(tabs->ShownSetup(), *tabs->ShownFigure(), plot::Format::Png);
    ASSERT_TRUE(page.size);
    EXPECT_LE(page.size->width, plot::kMostPixels);
    EXPECT_LE(page.size->height, plot::kMostPixels);
}

TEST_F(FigurePanelTest, NamesLabelsAndIntervalsReachTheFigure)
{
    EXPECT_EQ(Conditions().conditions, (std::vector<std::string>{"low", "mid", "high"}));
    // A copy, because the next call of Conditions() replaces the figure this text belongs to.
    const std::string within = Conditions().interval;
    Type("figure-names", "low=Easy, high=Hard, patient=Patients");
    Type("figure-x-label", "Noise");
    Type("figure-y-label", "Sensitivity");
    // mid has no entry in the list and keeps its own name. The entry for patient renames a panel,
    // not a condition.
    EXPECT_EQ(Conditions().conditions, (std::vector<std::string>{"Easy", "mid", "Hard"}));
    EXPECT_EQ(Conditions().panels[0].name, "Patients");
    EXPECT_EQ(Conditions().xLabel, "Noise");
    EXPECT_EQ(Conditions().axisLabel, "Sensitivity");

    // A name given twice is said beside the box, and no name is changed.
    Type("figure-names", "low=Easy, low=Hard");
    // The names set before are dropped as well: low is back, not Easy.
    EXPECT_EQ(Conditions().conditions, (std::vector<std::string>{"low", "mid", "high"}));
    auto* problem = window.findChild<QLabel*>("figure-names-problem");
    ASSERT_TRUE(problem);
    // isHidden asks about the label alone; isVisible would also need its window to be on the
    // screen, and this test never calls show.
    EXPECT_FALSE(problem->isHidden());
    EXPECT_TRUE(problem->text().contains("\"low\" is given twice")) << problem->text().toStdString();

    auto* intervals = window.findChild<QComboBox*>("figure-intervals");
    ASSERT_TRUE(intervals);
    // The entry is found by its English text, so this holds only while no translation is
    // installed.
    intervals->setCurrentIndex(intervals->findText("Between participants"));
    EXPECT_NE(Conditions().interval, within);
    EXPECT_EQ(Conditions().interval, "interval");
    // The next figure, the cells in ROC space, has no intervals to choose.
    window.findChild<QComboBox*>("figure")->setCurrentIndex(1);
    EXPECT_FALSE(intervals->isEnabled());
}

// Makes three changes, title, size and width, and takes them back in reverse order. The action's
// text names the step that the next trigger will undo.
TEST_F(FigurePanelTest, AChangeOfTheFigureIsUndoneAndTheSpinBoxStepsAreOne)
{
    auto* undo = window.findChild<QAction*>("undo");
    ASSERT_TRUE(undo);
    Type("figure-title", "First");
    EXPECT_EQ(undo->text(), "&Undo Title");
    auto* size = window.findChild<QComboBox*>("figure-size");
    size->setCurrentIndex(size->findData(static_cast<int>(FigureChoices::Size::Millimetres)));
    auto* width = window.findChild<QDoubleSpinBox*>("figure-width");
    // The width can be set only once the size is in millimetres, so the order of these two changes
    // matters.
    ASSERT_TRUE(width && width->isEnabled());
    const double before = width->value();
    // Three steps of the box have to merge into one undo step: a single trigger restores the width
    // from before the first, and Size is next in line.
    width->stepUp();
    width->stepUp();
    width->stepUp();
    EXPECT_EQ(undo->text(), "&Undo Width");
    undo->trigger();
    EXPECT_EQ(width->value(), before);
    EXPECT_EQ(undo->text(), "&Undo Size");
    undo->trigger();
    EXPECT_EQ(panel->Choices().size, FigureChoices::Size::Pane);
    undo->trigger();
    EXPECT_EQ(panel->Choices().title, "");
    // An empty title among the choices means the figure's own title, not a figure without one.
    EXPECT_EQ(std::get<plot::ConditionsFigure>(*tabs->ShownFigure()).title, "d\u2032 by condition");
}

}  // namespace
}  // namespace sdt::study_window
