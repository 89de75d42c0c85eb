// The reports the window shows, in its words: in English the terminal
// tool's to the byte but for the advice, which names the window's controls;
// under the Japanese catalogue without an English word left, as are the
// window's messages of every kind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTranslator>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "runs/cell_counts.h"
#include "runs/group_run.h"
#include "runs/model_run.h"
#include "runs/roc_run.h"
#include "study_window/application.h"
#include "study_window/problem_words.h"
#include "study_window/report_words.h"
#include "tests/study_window/english_words.h"
#include "tests/study_window/fixture_studies.h"

namespace sdt::study_window {
namespace {

using runs::Role;

// The lines of the three reports, in the order they are written. The tests below pick some of them
// by position.
struct Reports {
    std::vector<std::string> group, model, ratings;
};

// As the window asks for them, with the indices it may be asked for besides.
Reports ReportsIn(const runs::ReportWords& words, bool ratingIndices)
{
    // Only the words are set, and for the ratings perhaps the indices. All else stays at the
    // requests' defaults, so two calls with the same flag can differ in their words alone.
    runs::GroupRequest group;
    group.words = words;
    runs::ModelRequest model;
    model.words = words;
    runs::RocRequest ratings;
    ratings.words = words;
    // Replaces the default list of indices with the AUC alone, which gives the ratings' report a
    // part of its own for it.
    if (ratingIndices) ratings.indices = {runs::RatingIndex::Auc};
    return {runs::RunGroup(GroupStudy(), group).report, runs::RunModel(GroupStudy(), model).report,
            runs::RunRoc(RatingStudy(), ratings).report};
}

// Puts the terminal's advice into the window's words and then compares whole reports, so a
// difference that remains lies in a text that should be the same in both.
TEST(WindowReportWords, EnglishIsTheTerminalsButForTheAdvice)
{
    runs::ReportWords words = ReportWordsOfTheWindow();
    // A ReportWords built by default holds the terminal's English.
    const runs::ReportWords terminal;
    // Has to come before the next line, which overwrites the window's own advice.
    EXPECT_EQ(words.keepRatesAtBound, "Log-linear under Correction keeps them");
    // These five fields are the whole list of permitted differences. A further piece of advice
    // that names a control of the window needs its line here too, or the comparison fails once a
    // fixture reaches it.
    words.keepRatesAtBound = terminal.keepRatesAtBound;
    words.computeEveryPair = terminal.computeEveryPair;
    words.simplerRandomEffects = terminal.simplerRandomEffects;
    words.checkQuadrature = terminal.checkQuadrature;
    words.wholeRatingScale = terminal.wholeRatingScale;
    const Reports window = ReportsIn(words, true), expected = ReportsIn(terminal, true);
    EXPECT_EQ(window.group, expected.group);
    EXPECT_EQ(window.model, expected.model);
    EXPECT_EQ(window.ratings, expected.ratings);
    // The fixtures reach three pieces of advice and the ratings' part for an index.
    EXPECT_NE(expected.group[4].find(terminal.keepRatesAtBound), std::string::npos) << expected.group[4];
    // The lines are taken by position, so a line added higher up in a report moves these indices.
    EXPECT_NE(expected.ratings[2].find(terminal.wholeRatingScale), std::string::npos) << expected.ratings[2];
    EXPECT_NE(expected.model[4].find(terminal.simplerRandomEffects), std::string::npos) << expected.model[4];
    // Looks for a line that equals this text as a whole, unlike the searches above, which look
    // inside one line.
    EXPECT_NE(std::find(expected.ratings.begin(), expected.ratings.end(), "AUC (trapezoids)"), expected.ratings.end());
}

// Reports each line that still holds an English word, with the first such word. The values are
// data names that may stay in Latin letters.
void ExpectNoEnglish(const std::vector<std::string>& lines, const std::set<std::string>& values)
{
    for (const std::string& line : lines) {
        const std::vector<std::string> words = EnglishWords(line, values);
        // gtest evaluates the streamed message only on failure, so front() is never called on an
        // empty list.
        EXPECT_TRUE(words.empty()) << words.front() << " in: " << line;
    }
}

// The participants', conditions' and groups' names the reports write.
std::set<std::string> NamesIn(const runs::Cells& cells)
{
    // EnglishWords compares unbroken runs of letters, so a name excuses a word only where it is
    // such a run itself. An empty group or condition goes into the set without effect, since no
    // word is empty.
    std::set<std::string> names;
    for (const runs::Cell& cell : cells.cells) names.insert({cell.participant, cell.condition, cell.group});
    return names;
}

// Puts the whole application into Japanese for one test. The application outlives the test, so the
// catalogues have to be taken out again, or tests that run later in this process would meet
// Japanese texts.
class Japanese : public testing::Test {
protected:
    void SetUp() override
    {
        // The cast is unchecked: the program's main must have created a QApplication, not merely a
        // QCoreApplication.
        SetUpApplication(*static_cast<QApplication*>(QCoreApplication::instance()), Language::Japanese);
    }
    void TearDown() override
    {
        // findChildren returns a list of its own, so deleting a child does not disturb the loop.
        // It reaches just the translators that belong to the application; one with another parent
        // would stay installed.
        for (QTranslator* words : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(words);
            delete words;
        }
    }
};

TEST_F(Japanese, TheReportsHaveNoEnglishWord)
{
    const Reports reports = ReportsIn(ReportWordsOfTheWindow(), false);
    // A report without lines would pass the search below with nothing looked at.
    ASSERT_FALSE(reports.group.empty());
    // One set of names serves two reports, as the group and the model run read the same study. The
    // ratings come from another one and need their own.
    std::set<std::string> names = NamesIn(GroupStudy());
    ExpectNoEnglish(reports.group, names);
    ExpectNoEnglish(reports.model, names);
    names = NamesIn(RatingStudy());
    ExpectNoEnglish(reports.ratings, names);
}

// Builds a message for each kind of fault by counting through the enumerations, and looks for
// English words once at the end. Each loop runs from 0 to the enumerator named in its bound, so a
// kind added after that one is left out until the bound is moved.
TEST_F(Japanese, TheMessagesOfEveryKindHaveNoEnglishWord)
{
    // Names and values as a table might hold them, none an English word.
    const std::vector<std::string> header = {"id", "rt", "s1"};
    // The names id, rt and s1 have fewer than three letters in a row, so EnglishWords passes over
    // them wherever a message quotes them.
    std::vector<std::string> messages;
    const auto add = [&](const QString& text) { messages.push_back(text.toStdString()); };
    for (int k = 0; k <= static_cast<int>(table::TableProblem::MissingFilterColumn); ++k) {
        for (const bool inHeader : {false, true}) {
            // Each kind is tried with the column in the header and without it; the header's second
            // separator changes along with that.
            table::TableFault fault{.problem = static_cast<table::TableProblem>(k),
                                    .line = 3,
                                    .column = "rt",
                                    .columnInHeader = inHeader,
                                    .fields = 4,
                                    .headerFields = 3,
                                    .reason = "",
                                    .header = {',', inHeader ? ';' : '\0', header}};
            add(ProblemText(table::TableError(fault)));
        }
    }
    for (int k = 0; k <= static_cast<int>(runs::DataProblem::ColumnTwice); ++k) {
        // One flag switches many fields at once, so each kind is tried with two sets of values and
        // not with every combination. The fields are filled for all kinds alike, whether or not a
        // message uses them.
        for (const bool both : {false, true}) {
            runs::DataFault fault;
            fault.problem = static_cast<runs::DataProblem>(k);
            fault.line = 5;
            fault.column = "rt";
            fault.otherColumn = "s1";
            fault.partner = "id";
            fault.value = "9x";
            fault.otherValue = "7";
            fault.participant = "p1";
            fault.condition = both ? "c2" : "";
            fault.item = both ? "w9" : "";
            fault.role = both ? Role::Group : Role::Condition;
            fault.otherRole = Role::Participant;
            fault.session = both ? 2 : 1;
            fault.given = {"1", "2"};
            fault.both = both;
            fault.layout = both ? runs::Layout::Counts : runs::Layout::Trials;
            fault.needs = {{Role::Participant, {}}, {Role::Hits, Role::Misses}};
            fault.missing = {{Role::Stimulus, {}}};
            fault.found = {{Role::Participant, "id"}};
            fault.values = {{"1"}, {"0"}};
            fault.valuesOf = both ? Role::Response : Role::Stimulus;
            fault.firstLine = 2;
            fault.levels = 40;
            fault.rows = 60;
            fault.header = header;
            add(ProblemText(runs::DataError(fault)));
        }
    }
    for (int k = 0; k <= static_cast<int>(study::InputErrorKind::DigitsOutOfRange); ++k) {
        // Session 0 goes with an empty text and session 2 with a quoted value, so a message is
        // tried with and without these details.
        for (const int session : {0, 2}) {
            const auto kind = static_cast<study::InputErrorKind>(k);
            runs::RowVerdict verdict;
            verdict.refused = study::InputError(kind, session, study::InputField::HitRate, session ? "1,5" : "");
            add(VerdictText(verdict));
        }
    }
    for (int k = 0; k <= static_cast<int>(study::RowProblemKind::Undefined); ++k) {
        // These verdicts carry a list of problems in place of a refusal, the other way into
        // VerdictText. A comparison has 0 where a single row has 1.
        for (const bool comparison : {false, true}) {
            runs::RowVerdict verdict;
            verdict.problems = {{static_cast<study::RowProblemKind>(k), comparison ? 0 : 1, "d'", comparison}};
            add(VerdictText(verdict));
        }
    }
    for (int k = 0; k <= static_cast<int>(AnalysisFileFault::Kind::BadValue); ++k) {
        add(AnalysisFileProblemText("分析.json", {static_cast<AnalysisFileFault::Kind>(k), "rt", "9"}));
    }
    ExpectNoEnglish(messages, {"table", "pasted"});  // the analysis file's own keys
}

}  // namespace
}  // namespace sdt::study_window
