// The study window's data without widgets: what it reads and computes is
// what the terminal tool writes for the same table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "study_window/problem_words.h"
#include "study_window/study_data.h"
#include "table/csv.h"
#include "tests/read_file.h"

namespace sdt::study_window {
namespace {

namespace fs = std::filesystem;

// The macro is wrapped in a std::string before the joining, because two character literals cannot
// be added with +.
std::string Fixture(const std::string& name) { return std::string(RUNS_FIXTURES) + "/" + name; }

// Runs one whole reading and analysis on the calling thread, with a Progress of its own and no
// table read earlier (the null pointer), so the source has to be read. Tests that look at the
// progress, cancel, or hand over a loaded table call Compute themselves.
Finished Computed(const Source& source, const ReadOptions& reading = {}, const AnalysisOptions& analysis = {})
{
    Progress progress;
    return Compute({source, reading, analysis, nullptr}, progress);
}

// Names the column for the group role and leaves the other roles as they were. The array of
// columns is indexed by the role's own number, hence the cast from the enum.
ReadOptions ByGroup()
{
    ReadOptions reading;
    reading.input.columns[static_cast<std::size_t>(runs::Role::Group)] = "group";
    return reading;
}

// Works on its own copy of the text and changes each occurrence, also one inside a field. It turns
// one separator into another correctly as long as no field holds either character.
std::string Replaced(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

TEST(StudyData, CellsPastedFromASpreadsheetReadAsTheFile)
{
    const Finished file = Computed({Fixture("group/study.csv"), {}});
    ASSERT_TRUE(file.analysis) << file.error.toStdString();
    const std::string csv = ReadWholeFile(Fixture("group/study.csv"));
    // A spreadsheet copies cells as tab-separated rows; one on Windows ends them with CR LF.
    std::string crlf;
    // Both branches have to be of type std::string for the conditional to compile. Each line feed
    // becomes two characters and the others are copied one by one.
    for (char c : Replaced(csv, ',', '\t')) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& pasted : {Replaced(csv, ',', '\t'), crlf}) {
        // The first member of a Source is a path and the second the text itself. With the path
        // left empty, the pasted text is what is read.
        const Finished outcome = Computed({{}, pasted});
        ASSERT_TRUE(outcome.analysis) << outcome.error.toStdString();
        EXPECT_EQ(outcome.analysis->cells, file.analysis->cells);
        EXPECT_EQ(outcome.analysis->tests, file.analysis->tests);
        // An export is written with the separator its table came in. The tables are therefore
        // compared as they are, while the file's export has its commas turned into tabs before the
        // two can be equal byte for byte.
        EXPECT_EQ(ExportBytes(*outcome.analysis, TableKind::Cells),
                  Replaced(ExportBytes(*file.analysis, TableKind::Cells), ',', '\t'));
    }
}

TEST(StudyData, BadRowsAreSetAsideAndTheRestIsRead)
{
    const Finished outcome = Computed({{},
                                       "participant,condition,stimulus,response\n"
                                       "p1,a,signal,yes\n"
                                       "p1,a,sginal,yes\n"
                                       "p1,a,noise,no\n"
                                       "p1,a,noise\n"
                                       "p2,a,signal,no\n"});
    ASSERT_TRUE(outcome.analysis) << outcome.error.toStdString();
    EXPECT_EQ(outcome.analysis->cells.rows.size(), 2u);
    ASSERT_EQ(outcome.loaded->setAside.size(), 2u);
    const QString first = ProblemText(outcome.loaded->setAside[0]);
    EXPECT_TRUE(first.startsWith("Line 3: column “stimulus”: “sginal” is not a value it takes")) << first.toStdString();
    EXPECT_EQ(ProblemText(outcome.loaded->setAside[1]), "Line 5: the row has 3 fields, the header 4");
}

TEST(StudyData, ATableThatCannotBeTakenStillShowsItsColumns)
{
    // None of the three names tells what the rows are, so nothing is loaded and nothing analysed.
    // The header is filled in all the same, since the user needs its columns to assign the roles
    // by hand.
    const Finished noRoles = Computed({{}, "subject;rt;block\ns1;300;1\n"});
    EXPECT_FALSE(noRoles.loaded);
    EXPECT_FALSE(noRoles.analysis);
    EXPECT_TRUE(noRoles.error.contains("cannot tell whether the table holds trials or counts"))
        << noRoles.error.toStdString();
    EXPECT_EQ(noRoles.header, (std::vector<std::string>{"subject", "rt", "block"}));

    // The header is cut as the reader cuts it: after CR LF, and without a byte
    // order mark; the roles its names show are shown too.
    const fs::path file = fs::path(testing::TempDir()) / "windows-log.csv";
    // Binary mode keeps the CR LF as written. The unnamed stream closes at the end of the
    // statement, so the bytes are on disk before the reading. The last hex escape ends where it
    // should because the "s" after it is no hex digit; a column name beginning with a to f would
    // be swallowed by it.
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBFsubject,stim,answer\r\ns1,1,1\r\n";
    for (const Source& source : {Source{{}, "subject,stim,answer\r\ns1,1,1\r\n"}, Source{file.string(), {}}}) {
        const Finished crlf = Computed(source);
        EXPECT_FALSE(crlf.loaded);
        EXPECT_EQ(crlf.header, (std::vector<std::string>{"subject", "stim", "answer"})) << source.path;
        // A role holds the index of its column, from 0: "subject" gives 0 and "stim" gives 1.
        // "answer" is not recognised as a response, so that role stays empty, and this is what
        // keeps the table from loading.
        EXPECT_EQ(crlf.roles[runs::Role::Participant], 0u) << source.path;
        EXPECT_EQ(crlf.roles[runs::Role::Stimulus], 1u) << source.path;
        EXPECT_EQ(crlf.roles[runs::Role::Response], std::nullopt) << crlf.error.toStdString();
    }

    // A role given a column the table lacks: said, and the columns still shown.
    ReadOptions misnamed;
    misnamed.input.columns[static_cast<std::size_t>(runs::Role::Group)] = "cohort";
    const Finished named = Computed({{}, "subject,stim,answer\ns1,1,1\n"}, misnamed);
    EXPECT_FALSE(named.loaded);
    EXPECT_TRUE(named.error.contains("\u201ccohort\u201d")) << named.error.toStdString();
    EXPECT_EQ(named.header, (std::vector<std::string>{"subject", "stim", "answer"}));

    // The end of the message is the system's own text for a file that does not exist. The path is
    // put together the same way on both sides, so a doubled slash after the temporary folder does
    // no harm.
    const Finished missing = Computed({testing::TempDir() + "/no such table.csv", {}});
    EXPECT_EQ(missing.error.toStdString(),
              "cannot open " + testing::TempDir() + "/no such table.csv: No such file or directory");
    EXPECT_TRUE(missing.header.empty());
}

TEST(StudyData, ATwoSessionTableIsComparedRowByRow)
{
    AnalysisOptions analysis;
    // The index plotted decides what the forest figure shows, so its axis and title are about c
    // here.
    analysis.plotted = group::GroupIndex::C;
    const Finished outcome = Computed({Fixture("study.csv"), {}}, {}, analysis);
    ASSERT_TRUE(outcome.analysis) << outcome.error.toStdString();
    // A table with two sessions is marked as a study table when loaded. Its analysis has cells and
    // one forest figure but an empty summary, unlike that of a trial log.
    ASSERT_TRUE(outcome.loaded->studyTable);
    EXPECT_EQ(outcome.analysis->cells.columns.at(0), "id");
    EXPECT_TRUE(outcome.analysis->summary.rows.empty());
    ASSERT_EQ(outcome.analysis->figures.size(), 1u);
    // get_if gives null when the figure is of another kind, and the assertion then ends the test
    // before the pointer is used.
    const auto* forest = std::get_if<plot::ForestFigure>(&outcome.analysis->figures[0]);
    ASSERT_TRUE(forest);
    EXPECT_NE(forest->axisLabel.find("c"), std::string::npos);
    EXPECT_EQ(forest->title, "c, session 1 \u2212 session 2 by id");  // as the terminal titles it
    EXPECT_EQ(outcome.analysis->messages.at(0),
              "Line 3 (S02): the hit rate of session 1 is 1 and has no normal deviate; a correction (under "
              "Correction) gives the indices that need it");

    // With Windows line ends the first line still shows a two-session table.
    std::string crlf;
    for (char c : ReadWholeFile(Fixture("study.csv"))) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Finished windows = Computed({{}, crlf}, {}, analysis);
    // The pointer to the loaded table is tested first, so that a failed reading prints its error
    // here and is not dereferenced.
    ASSERT_TRUE(windows.loaded && windows.loaded->studyTable) << windows.error.toStdString();
    EXPECT_EQ(windows.analysis->cells, outcome.analysis->cells);
}

// Semicolons with decimal points: the decimal mark chosen is the table's, read
// again under every new option.
TEST(StudyData, ATwoSessionTableTakesTheDecimalMarkChosen)
{
    const std::string commas = ReadWholeFile(Fixture("study_rates.csv"));
    const Finished expected = Computed({{}, commas});
    ASSERT_TRUE(expected.analysis) << expected.error.toStdString();
    ReadOptions points;
    // Only the separators become semicolons; the rates keep their points. The mark is set by hand
    // because semicolons commonly go with decimal commas, and a point would otherwise be open to
    // another reading.
    points.dialect.decimal = '.';
    const Finished outcome = Computed({{}, Replaced(commas, ',', ';')}, points);
    ASSERT_TRUE(outcome.analysis) << outcome.error.toStdString();
    EXPECT_EQ(outcome.analysis->cells, expected.analysis->cells);

    AnalysisOptions loglinear;
    loglinear.settings.correction = study::Correction::LogLinear;
    Progress progress;
    // Neither a source nor reading options are given here. The decimal mark chosen above can
    // therefore only come from the loaded table, which has to carry it into each later analysis.
    const Finished again = Compute({{}, {}, loglinear, outcome.loaded}, progress);
    ASSERT_TRUE(again.analysis) << again.error.toStdString();
    EXPECT_EQ(again.analysis->cells, Computed({{}, commas}, {}, loglinear).analysis->cells);
}

TEST(StudyData, ATableReadOnceIsAnalysedAnewWithoutReading)
{
    const Finished first = Computed({Fixture("group/study.csv"), {}}, ByGroup());
    ASSERT_TRUE(first.loaded);
    AnalysisOptions loglinear;
    loglinear.settings.correction = study::Correction::LogLinear;
    Progress progress;
    // The path does not exist, so a result shows that the loaded table was used. The reading
    // options are left at their defaults too: the group role is part of what was loaded. The
    // progress checked below stays at 0 as nothing is read.
    const Finished again = Compute({{"/the source is not read again", {}}, {}, loglinear, first.loaded}, progress);
    ASSERT_TRUE(again.analysis) << again.error.toStdString();
    EXPECT_EQ(ExportBytes(*again.analysis, TableKind::Tests), ReadWholeFile(Fixture("group/loglinear/tests.csv")));
    EXPECT_EQ(progress.done, 0u);
}

TEST(StudyData, ACancelledReadingGivesNothing)
{
    Progress progress;
    // Cancelling before the start makes the outcome certain, with no second thread and no race
    // against the end of the reading.
    progress.cancel = true;
    const Finished outcome = Compute({{Fixture("group/study.csv"), {}}, {}, {}, nullptr}, progress);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.loaded);
    EXPECT_FALSE(outcome.analysis);

    // A two-session table is read again by every analysis, which stops as well.
    Progress first;
    // This reading needs a Progress that is not cancelled, or there would be no loaded table to
    // analyse again. The cancelled one is used for the second call.
    const Finished read = Compute({{Fixture("study.csv"), {}}, {}, {}, nullptr}, first);
    ASSERT_TRUE(read.loaded && read.loaded->studyTable) << read.error.toStdString();
    const Finished again = Compute({{}, {}, {}, read.loaded}, progress);
    EXPECT_TRUE(again.cancelled);
    EXPECT_FALSE(again.analysis);
}

TEST(StudyData, AnExportNeverReplacesTheTableTheDataComeFrom)
{
    const fs::path folder = fs::path(testing::TempDir()) / "same-file";
    // Links left by an earlier run would make the calls that create them throw, so the folder
    // starts empty.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string table = (folder / "study.csv").string();
    std::ofstream(table) << "participant,hits,misses,fas,crs\n";
    // This file has the same content as the table, so that a comparison by content, in place of
    // one by identity, would fail the test.
    std::ofstream((folder / "other.csv").string()) << "participant,hits,misses,fas,crs\n";
    fs::create_symlink(table, folder / "link.csv");
    fs::create_hard_link(table, folder / "hard.csv");
    struct Case {
        std::string path;
        bool same;
    } const cases[] = {
        {table, true},
        {(folder / "." / "study.csv").string(), true},
        {(folder / "link.csv").string(), true},
        {(folder / "hard.csv").string(), true},
        {(folder / "other.csv").string(), false},
        {(folder / "new.csv").string(), false},
    };
    // A path with a dot in it, a symbolic link and a hard link each lead to the table's own file.
    // A file that does not exist yet, new.csv, counts as different and is not an error.
    for (const Case& c : cases) EXPECT_EQ(SameFile(c.path, table), c.same) << c.path;
}

TEST(StudyData, CopiedCellsStayInTheirCells)
{
    // A tab or line feed inside a field becomes one space. Otherwise "two\tparts" would spill into
    // a third column and "two\nlines" into a row of its own when pasted.
    EXPECT_EQ(TabSeparated({{"participant", "note"}, {"p1", "two\tparts"}, {"p2", "two\nlines"}}),
              "participant\tnote\np1\ttwo parts\np2\ttwo lines\n");
}

// What a tab holds, numbers in the table's decimal mark, is what its export
// writes, field for field, for every kind of table and dialect; an
// incomplete cell's reason is shown in the window's words.
TEST(StudyData, TheTablesShownAreTheTablesExported)
{
    // Gives the header and then the rows as they would stand in the export. Numbers are held with
    // a point and get the table's decimal mark; a field without a number is passed on untouched,
    // so a point within a name stays.
    const auto shownTexts = [&](const ShownTable& shown) {
        TextTable texts = {shown.columns};
        for (const table::FieldRow& row : shown.rows) {
            std::vector<std::string>& out = texts.emplace_back();
            for (const table::Field& field : row) {
                std::string text = field.text;
                if (field.number) std::replace(text.begin(), text.end(), '.', shown.decimal);
                out.push_back(text);
            }
        }
        return texts;
    };
    // Splits an export with the separator it was written with. The fields are copied into strings,
    // because the same record is filled again by the next call.
    const auto csvTexts = [](const std::string& bytes, char delimiter) {
        TextTable texts;
        table::StringSource source(bytes);
        table::CsvReader reader(source, delimiter);
        table::CsvRecord record;
        while (reader.Next(record)) {
            std::vector<std::string>& out = texts.emplace_back();
            for (std::size_t i = 0; i < record.size(); ++i) out.emplace_back(record[i]);
        }
        return texts;
    };
    const std::string semicolons = Replaced(ReadWholeFile(Fixture("group/study.csv")), ',', ';');
    for (const Source& source : {Source{Fixture("group/study.csv"), {}}, Source{{}, semicolons},
                                 Source{Fixture("study.csv"), {}}, Source{Fixture("study_rates.csv"), {}}}) {
        const Finished outcome = Computed(source, ByGroup());
        ASSERT_TRUE(outcome.analysis) << outcome.error.toStdString();
        const Analysis& a = *outcome.analysis;
        for (const auto& [kind, shown] :
             {std::pair{TableKind::Cells, &a.cells}, std::pair{TableKind::Summary, &a.summary},
              std::pair{TableKind::Tests, &a.tests}}) {
            const std::string bytes = ExportBytes(a, kind);
            // A kind of table that this analysis does not have exports no bytes, and there is
            // nothing to compare.
            if (bytes.empty()) continue;
            EXPECT_EQ(shownTexts(*shown), csvTexts(bytes, a.dialect.delimiter)) << source.path << int(kind);
            if (kind == TableKind::Cells && a.run) {
                std::size_t reasons = 0;
                // The keys are pairs of row and column. Adding the comparison counts the entries
                // that belong to the "error" column, and that count has to match the rows whose
                // last field holds a reason, so no incomplete cell is left with the terminal's
                // wording.
                for (const auto& [at, words] : shown->inWords) {
                    reasons += shown->columns[at.second] == "error";
                    EXPECT_EQ(words.find("--correction"), std::string::npos) << "the terminal's words: " << words;
                }
                EXPECT_EQ(reasons, static_cast<std::size_t>(std::count_if(
                                       shown->rows.begin(), shown->rows.end(),
                                       [](const table::FieldRow& row) { return !row.back().text.empty(); })));
            }
            for (const table::FieldRow& row : shown->rows) {
                for (const table::Field& field : row) {
                    // The text is the value at the table's digits.
                    if (field.number) {
                        // The text is compared with the number by relative error, as the values
                        // differ widely in size. For a value of 0 the bound is 0 as well, and the
                        // text has to read as exactly 0.
                        const long double read = std::strtold(field.text.c_str(), nullptr);
                        EXPECT_LE(std::fabs(read - *field.number), 1e-13L * std::fabs(*field.number)) << field.text;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace sdt::study_window
