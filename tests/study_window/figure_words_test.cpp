// The pictures the window draws, in its words: in English the terminal
// tool's to the byte; under the Japanese catalogue without an English word
// in any of their texts but the data's own names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTranslator>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "plot/render.h"
#include "plot/study_figures.h"
#include "runs/cell_counts.h"
#include "runs/group_run.h"
#include "runs/model_run.h"
#include "runs/roc_run.h"
#include "study_window/application.h"
#include "study_window/figure_words.h"
#include "tests/study_window/english_words.h"
#include "tests/study_window/fixture_studies.h"

namespace sdt::study_window {
namespace {

// A forest plot's rows without a difference: one unlabelled, one refused.
std::vector<runs::StudyRowResult> ForestRows()
{
    runs::RowVerdict refused{.code = "no_trials"};
    refused.refused = study::InputError(study::InputErrorKind::NoTrials, 1, study::InputField::HitRate, "");
    return {{2, {}, std::nullopt, {}}, {3, {"P01"}, std::nullopt, refused}};
}

// Every picture either face draws of the fixtures: each index by condition
// with either intervals, ROC space, the model's two, the ratings' and a forest plot.
std::vector<plot::Figure> FiguresIn(const plot::FigureWords& words)
{
    std::vector<plot::Figure> figures;
    const runs::GroupRun group = runs::RunGroup(GroupStudy(), {});
    for (const group::GroupIndex index :
         {group::GroupIndex::DPrime, group::GroupIndex::C, group::GroupIndex::LnBeta, group::GroupIndex::Lambda,
          group::GroupIndex::APrime, group::GroupIndex::BDoublePrime, group::GroupIndex::H, group::GroupIndex::F}) {
        const runs::IndexResult result = runs::AnalyzeIndex(group.study, index, 0.95L);
        for (const plot::Intervals intervals : {plot::Intervals::Within, plot::Intervals::Between}) {
            figures.push_back(plot::ConditionsOf(group.study, result, 0.95L, intervals, words));
        }
    }
    figures.push_back(plot::RocOf(group.study, words));
    const runs::ModelRun model = runs::RunModel(GroupStudy(), {});
    for (const model::Parameter parameter : {model::Parameter::Sensitivity, model::Parameter::Criterion}) {
        figures.push_back(plot::ModelConditionsOf(model, parameter, words));
    }
    figures.push_back(plot::RatingRocOf(runs::RunRoc(RatingStudy(), {}), words));
    for (const std::string column : {"", "id"}) {
        figures.push_back(plot::ForestOf(ForestRows(), group::GroupIndex::DPrime, 0.95L, column, 0, words));
    }
    return figures;
}

std::string Svg(const plot::Figure& figure)
{
    return plot::Render(figure, plot::Format::Svg, plot::DefaultSize(plot::Format::Svg, figure));
}

TEST(WindowFigureWords, EnglishDrawsTheTerminalsBytes)
{
    const std::vector<plot::Figure> window = FiguresIn(FigureWordsOfTheWindow()), terminal = FiguresIn({});
    ASSERT_EQ(window.size(), terminal.size());
    for (std::size_t i = 0; i < window.size(); ++i) EXPECT_TRUE(Svg(window[i]) == Svg(terminal[i])) << "figure " << i;
}

// The figure's own words, none of them a data value; the pictures draw
// their texts as outlines, so these are what a reader sees.
std::vector<std::string> WordsOf(const plot::Figure& figure)
{
    struct Visitor {
        std::vector<std::string> operator()(const plot::RocFigure& f) const
        {
            return {f.title, f.hitName, f.falseAlarmName};
        }
        std::vector<std::string> operator()(const plot::ConditionsFigure& f) const
        {
            return {f.title,       f.subtitle, f.axisLabel, f.interval,    f.estimate,
                    f.participant, f.legend,   f.drawnNote, f.notDrawnNote};
        }
        std::vector<std::string> operator()(const plot::ForestFigure& f) const
        {
            std::vector<std::string> words = {f.title, f.axisLabel, f.axisWithLevel};
            for (const plot::ForestFigure::Row& row : f.rows) words.insert(words.end(), {row.label, row.error});
            return words;
        }
        std::vector<std::string> operator()(const plot::RatingRocFigure& f) const
        {
            std::vector<std::string> words = {f.title, f.caption, f.pointsName, f.hitName, f.falseAlarmName};
            for (const plot::RatingRocFigure::Curve& curve : f.panels.at(0).curves) words.push_back(curve.name);
            return words;
        }
    };
    return std::visit(Visitor{}, figure);
}

void ExpectNoEnglish(const std::vector<std::string>& texts, const std::set<std::string>& values)
{
    for (const std::string& text : texts) {
        const std::vector<std::string> words = EnglishWords(text, values);
        EXPECT_TRUE(words.empty()) << words.front() << " in: " << text;
    }
}

// The participants', conditions' and groups' names, and the forest rows' label and column.
std::set<std::string> Names()
{
    std::set<std::string> names = {"P01", "id"};
    for (const runs::Cells& cells : {GroupStudy(), RatingStudy()}) {
        for (const runs::Cell& cell : cells.cells) names.insert({cell.participant, cell.condition, cell.group});
    }
    return names;
}

class JapanesePictures : public testing::Test {
protected:
    void SetUp() override
    {
        SetUpApplication(*static_cast<QApplication*>(QCoreApplication::instance()), Language::Japanese);
    }
    void TearDown() override
    {
        for (QTranslator* words : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(words);
            delete words;
        }
    }
};

TEST_F(JapanesePictures, HaveNoEnglishWord)
{
    const std::set<std::string> names = Names();
    const std::vector<plot::Figure> figures = FiguresIn(FigureWordsOfTheWindow());
    // The fixtures reach a within test under the title and every model's curve; with groups the
    // split-plot ANOVA's, p as APA style has it.
    EXPECT_EQ(std::get<plot::ConditionsFigure>(figures.front()).subtitle,
              "条件: F(2, 14) = 52.6, p < .001; 群 × 条件: F(2, 14) = 0.987, p = .397; "
              "グリーンハウス・ガイザーの ε = 0.968（群と全条件のそろった参加者 9 名）");
    for (const plot::Figure& figure : figures) {
        if (const auto* rated = std::get_if<plot::RatingRocFigure>(&figure)) {
            EXPECT_EQ(rated->panels.at(0).curves.size(), 3u);
        }
        ExpectNoEnglish(WordsOf(figure), names);
    }
}

}  // namespace
}  // namespace sdt::study_window
