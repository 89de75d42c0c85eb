// The analysis file: every choice back as it was written, the table found
// beside the file, and what is not an analysis refused by kind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <chrono>
#include <future>

#include "study_window/analysis_file.h"

namespace sdt::study_window {
namespace {

using Kind = AnalysisFileFault::Kind;

SavedAnalysis EveryChoiceSet()
{
    SavedAnalysis analysis;
    analysis.table = "/data/study one/trials.csv";
    PanelChoices& c = analysis.choices;
    c.roles[static_cast<std::size_t>(runs::Role::Participant)].column = "subject \"S\"";
    c.roles[static_cast<std::size_t>(runs::Role::Group)].none = true;
    c.roles[static_cast<std::size_t>(runs::Role::Rating)].column = "確信度";
    c.layout = runs::Layout::Counts;
    c.delimiter = '\t';
    c.decimal = ',';
    c.signal = "old";
    c.noise = "new";
    c.yes = "j, ja";
    c.no = "n";
    c.ratingOrder = "sure new, new, old, sure old";
    c.conditionOrder = "hard, Easy";
    c.groupOrder = "患者, control";
    c.where = "rt<2000; block!=practice";
    c.missing = runs::MissingResponse::No;
    c.correction = study::Correction::LogLinear;
    c.levelTenths = 999;
    c.indices = {group::GroupIndex::APrime, group::GroupIndex::F};
    c.plotted = group::GroupIndex::BDoublePrime;
    FigureChoices& f = analysis.figure;
    f.size = FigureChoices::Size::Millimetres;
    f.width = 120.5;
    f.height = 0;
    f.dpi = 600;
    f.fontSize = 9.5;
    f.title = "d′ by noise";
    f.xLabel = "Noise";
    f.yLabel = "Sensitivity";
    f.names = "low=Quiet, high=Loud";
    f.intervals = plot::Intervals::Between;
    return analysis;
}

TEST(AnalysisFile, EveryChoiceComesBackAndTheTableMovesWithTheFile)
{
    const SavedAnalysis saved = EveryChoiceSet();
    const QByteArray text = AnalysisFileText(saved, "/data/analyses/first.sdtstudy");
    EXPECT_EQ(QJsonDocument::fromJson(text).object().value("table").toString(), "../study one/trials.csv");

    const auto read = ReadAnalysisFile(text, "/data/analyses/first.sdtstudy");
    ASSERT_TRUE(std::holds_alternative<SavedAnalysis>(read));
    EXPECT_EQ(std::get<SavedAnalysis>(read), saved);

    // Both folders moved together: the table is found beside the file again.
    const auto moved = ReadAnalysisFile(text, "/backup/analyses/first.sdtstudy");
    ASSERT_TRUE(std::holds_alternative<SavedAnalysis>(moved));
    EXPECT_EQ(std::get<SavedAnalysis>(moved).table, "/backup/study one/trials.csv");

    SavedAnalysis pasted;
    pasted.pasted = "participant\tcondition\nA\t1\n";
    const auto back = ReadAnalysisFile(AnalysisFileText(pasted, "/tmp/p.sdtstudy"), "/tmp/p.sdtstudy");
    ASSERT_TRUE(std::holds_alternative<SavedAnalysis>(back));
    EXPECT_EQ(std::get<SavedAnalysis>(back), pasted);
}

TEST(AnalysisFile, WhatIsNotAnAnalysisIsRefusedByKind)
{
    const struct {
        const char* text;
        Kind kind;
        const char* field;
    } cases[] = {
        {"participant,condition\n", Kind::NotJson, ""},
        {R"({"table": "a.csv"})", Kind::NotAnAnalysis, ""},
        {R"({"sdtstudy": 2, "table": "a.csv"})", Kind::NewerVersion, ""},
        {R"({"sdtstudy": 0.5, "table": "a.csv"})", Kind::NotAnAnalysis, ""},
        {R"({"sdtstudy": 1, "table": "a.csv", "level": 0.9995})", Kind::BadValue, "level"},
        {R"({"sdtstudy": 1, "table": "a.csv", "picture": {"typeSize": 2}})", Kind::BadValue, "picture.typeSize"},
        {R"({"sdtstudy": 1})", Kind::NoTable, ""},
        {R"({"sdtstudy": 1, "table": "a.csv", "correction": "quarter"})", Kind::BadValue, "correction"},
        {R"({"sdtstudy": 1, "table": "a.csv", "level": 0.3})", Kind::BadValue, "level"},
        {R"({"sdtstudy": 1, "table": "a.csv", "level": "95"})", Kind::BadValue, "level"},
        {R"({"sdtstudy": 1, "table": "a.csv", "indices": ["dprime", "zz"]})", Kind::BadValue, "indices"},
        {R"({"sdtstudy": 1, "table": "a.csv", "roles": {"participant": 3}})", Kind::BadValue, "roles.participant"},
        {R"({"sdtstudy": 1, "table": "a.csv", "where": 1, "keepRowsWhere": ["x"]})", Kind::BadValue, "keepRowsWhere"},
        {R"({"sdtstudy": 1, "table": "a.csv", "separator": "pipe"})", Kind::BadValue, "separator"},
        {R"({"sdtstudy": 1, "table": "a.csv", "picture": [1]})", Kind::BadValue, "picture"},
        {R"({"sdtstudy": 1, "table": "a.csv", "picture": {"size": "A4"}})", Kind::BadValue, "picture.size"},
        {R"({"sdtstudy": 1, "table": "a.csv", "picture": {"dpi": 96.5}})", Kind::BadValue, "picture.dpi"},
        {R"({"sdtstudy": 1, "table": "a.csv", "picture": {"typeSize": 100}})", Kind::BadValue, "picture.typeSize"},
        {R"({"sdtstudy": 1, "table": "a.csv", "picture": {"title": 2}})", Kind::BadValue, "picture.title"},
        {R"({"sdtstudy": 1, "table": "a.csv", "conditionOrder": ["high", "low"]})", Kind::BadValue, "conditionOrder"},
        {R"({"sdtstudy": 1, "table": "a.csv", "groupOrder": 2})", Kind::BadValue, "groupOrder"},
        // The parser would keep the last of two, which a reader may not see.
        {R"({"sdtstudy": 1, "table": "a.csv", "level": 0.9, "level": 0.99})", Kind::DuplicateKey, "level"},
        {R"({"sdtstudy": 1, "table": "a.csv", "\u0074able": "b.csv"})", Kind::DuplicateKey, "table"},
        {R"({"sdtstudy": 1, "table": "a.csv", "picture": {"title": "A", "dpi": 300, "title": "B"}})",
         Kind::DuplicateKey, "picture.title"},
        // A table named wrongly is not passed over for the pasted cells.
        {R"({"sdtstudy": 1, "table": 7, "pasted": "participant\n"})", Kind::BadValue, "table"},
        {R"({"sdtstudy": 1, "table": "", "pasted": "participant\n"})", Kind::BadValue, "table"},
        {R"({"sdtstudy": 1, "pasted": ["participant"]})", Kind::BadValue, "pasted"},
        {R"({"sdtstudy": 1, "table": "a.csv", "roles": ["participant"]})", Kind::BadValue, "roles"},
        {R"({"sdtstudy": 1, "table": "a.csv", "noRole": "group"})", Kind::BadValue, "noRole"},
    };
    for (const auto& c : cases) {
        const auto read = ReadAnalysisFile(c.text, "/tmp/a.sdtstudy");
        ASSERT_TRUE(std::holds_alternative<AnalysisFileFault>(read)) << c.text;
        EXPECT_EQ(std::get<AnalysisFileFault>(read).kind, c.kind) << c.text;
        EXPECT_EQ(std::get<AnalysisFileFault>(read).field, c.field) << c.text;
    }
    // Fields left out keep the window's defaults.
    const auto bare = ReadAnalysisFile(R"({"sdtstudy": 1, "table": "a.csv"})", "/tmp/a.sdtstudy");
    ASSERT_TRUE(std::holds_alternative<SavedAnalysis>(bare));
    EXPECT_EQ(std::get<SavedAnalysis>(bare).choices, PanelChoices{});
    // The same key in objects of its own is no repetition.
    const auto apart = ReadAnalysisFile(
        R"({"sdtstudy": 1, "table": "a.csv", "roles": {"title": "t"}, "picture": {"title": "T"}, "title": 1})",
        "/tmp/a.sdtstudy");
    EXPECT_TRUE(std::holds_alternative<SavedAnalysis>(apart));
}

// Only a regular file of a sensible size is read: a FIFO would hold the
// window before it is shown, a link to /dev/zero fill the memory.
TEST(AnalysisFile, OnlyARegularFileOfASensibleSizeIsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString analysis = dir.filePath("a.sdtstudy");
    const QByteArray text = R"({"sdtstudy": 1, "table": "a.csv"})";
    {
        QFile file(analysis);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const auto read = OpenAnalysisFile(analysis);
    ASSERT_TRUE(std::holds_alternative<SavedAnalysis>(read));
    EXPECT_EQ(std::get<SavedAnalysis>(read).table, dir.filePath("a.csv"));

    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.sdtstudy")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.sdtstudy")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.sdtstudy"));
    {
        // Pasted cells past the limit, in a file that is JSON and an analysis otherwise.
        QFile file(dir.filePath("large.sdtstudy"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"sdtstudy": 1, "pasted": ")" + QByteArray(kMostAnalysisBytes, 'x') + R"("})");
    }
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {
        {"fifo.sdtstudy", Kind::NotAFile},  {"zero.sdtstudy", Kind::NotAFile},     {"folder.sdtstudy", Kind::NotAFile},
        {"large.sdtstudy", Kind::TooLarge}, {"absent.sdtstudy", Kind::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // On a thread, so that a reading that waits fails the test rather than holding it.
        auto opened = std::async(std::launch::async, [&] { return OpenAnalysisFile(dir.filePath(c.name)); });
        if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "the reading waits";
            // A writer come and gone lets it end.
            ::close(::open(QFile::encodeName(dir.filePath(c.name)).constData(), O_WRONLY | O_NONBLOCK));
            opened.wait();
            continue;
        }
        const auto refused = opened.get();
        ASSERT_TRUE(std::holds_alternative<AnalysisFileFault>(refused));
        EXPECT_EQ(std::get<AnalysisFileFault>(refused).kind, c.kind);
    }
}

}  // namespace
}  // namespace sdt::study_window
