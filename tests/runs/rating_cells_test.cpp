// Rating logs into cells: the scale from the values read (numbers in
// order, words in the order given, a confidence either side of a yes/no
// answer), what is refused, and the four tables of sdtreport roc.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/problem_words.h"
#include "runs/cell_counts.h"
#include "runs/roc_run.h"

namespace sdt::runs {
namespace {

CellsInput Rated(Role role, const char* column)
{
    CellsInput input;
    input.columns[static_cast<std::size_t>(role)] = column;
    return input;
}

Cells Read(const std::string& csv, const CellsInput& input)
{
    table::StringSource in(csv);
    return ReadCells(in, input, {});
}

std::string ErrorOf(const std::string& csv, const CellsInput& input)
{
    try {
        Read(csv, input);
    } catch (const DataError& e) {
        return terminal::DataErrorText(e);
    }
    return "";
}

using Counts = std::vector<long double>;

TEST(RatingCells, TheScaleComesFromTheValuesRead)
{
    // Numbers in ascending order, 10 after 9 and a level only one cell used kept in the other's scale.
    const Cells numbers = Read("pid,stim,r\n1,0,2\n1,1,10\n1,0,9\n1,1,9\n2,0,2\n2,1,2.5\n", Rated(Role::Rating, "r"));
    EXPECT_EQ(numbers.ratingLevels, (std::vector<std::string>{"2", "2.5", "9", "10"}));
    ASSERT_EQ(numbers.cells.size(), 2u);
    EXPECT_EQ(numbers.cells[0].ratingNoise, (Counts{1, 0, 1, 0}));
    EXPECT_EQ(numbers.cells[0].ratingSignal, (Counts{0, 0, 1, 1}));
    EXPECT_EQ(numbers.cells[1].ratingSignal, (Counts{0, 1, 0, 0}));
    EXPECT_EQ(numbers.ratingValuesSeen, numbers.ratingLevels);

    // Words in the order given, matched as the usual words are (case and blanks
    // aside): the order is the scale, a level no trial used kept, as a count
    // table's column is, so that the middle of the scale stays where it is.
    CellsInput words = Rated(Role::Rating, "r");
    words.ratingOrder = {"sure new", "new", "old", "sure old"};
    const Cells ordered = Read("pid,stim,r\n1,new,Sure Old\n1,old,old\n1,new, new\n1,old,sure old\n", words);
    EXPECT_EQ(ordered.ratingLevels, (std::vector<std::string>{"sure new", "new", "old", "Sure Old"}));
    EXPECT_EQ(ordered.cells[0].ratingNoise, (Counts{0, 1, 0, 1}));
    EXPECT_EQ(ordered.cells[0].ratingSignal, (Counts{0, 0, 1, 1}));
    EXPECT_TRUE(ordered.ratingValuesSeen.empty());

    // A confidence beside yes/no: "no" surest first, "yes" surest last.
    CellsInput confidence = Rated(Role::Confidence, "conf");
    const Cells split = Read("pid,stim,resp,conf\n1,1,yes,3\n1,0,no,3\n1,0,no,1\n1,1,yes,1\n1,1,no,2\n", confidence);
    EXPECT_EQ(split.ratingLevels, (std::vector<std::string>{"no 3", "no 2", "no 1", "yes 1", "yes 2", "yes 3"}));
    EXPECT_EQ(split.cells[0].ratingNoise, (Counts{1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(split.cells[0].ratingSignal, (Counts{0, 1, 0, 1, 0, 1}));

    // A confidence's order too: the surest confidence, unused, keeps both its levels.
    confidence.ratingOrder = {"low", "mid", "high"};
    const Cells wide = Read("pid,stim,resp,conf\n1,1,yes,mid\n1,0,no,low\n1,0,yes,low\n", confidence);
    EXPECT_EQ(wide.ratingLevels,
              (std::vector<std::string>{"no high", "no mid", "no low", "yes low", "yes mid", "yes high"}));
    EXPECT_EQ(wide.cells[0].ratingNoise, (Counts{0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(wide.cells[0].ratingSignal, (Counts{0, 0, 0, 0, 1, 0}));
}

TEST(RatingCells, WhatCannotBeRatedIsRefused)
{
    CellsInput words = Rated(Role::Rating, "r");
    words.ratingOrder = {"new", "old"};
    struct Case {
        const char* name;
        std::string csv;
        CellsInput input;
        const char* error;
    } const cases[] = {
        {"a word without an order", "pid,stim,r\n1,0,3\n1,1,high\n", Rated(Role::Rating, "r"),
         "line 3: column \"r\" holds \"high\", not a number: --rating-order lists a rating scale's values from the "
         "surest noise to the surest signal"},
        {"a value the order lacks", "pid,stim,r\n1,0,new\n1,1,maybe\n", words,
         "line 3: column \"r\" holds \"maybe\", which --rating-order does not list (it lists \"new\", \"old\")"},
        {"a missing rating", "pid,stim,r\n1,0,3\n1,1,NA\n", Rated(Role::Rating, "r"),
         "line 3: column \"r\" holds the missing value \"NA\""},
        {"a confidence without its response", "pid,stim,conf\n1,0,3\n", Rated(Role::Confidence, "conf"), "response"},
        {"a response missing beside its confidence", "pid,stim,resp,conf\n1,0,no,3\n1,1,,2\n",
         Rated(Role::Confidence, "conf"), "line 3: column \"resp\" is empty: a trial without a rating"},
    };
    std::string many = "pid,stim,r\n";
    for (int i = 0; i <= 101; ++i) many += "1,0," + std::to_string(i) + "\n";
    CellsInput longOrder = Rated(Role::Rating, "r");
    for (int i = 0; i <= 101; ++i) longOrder.ratingOrder.push_back(std::to_string(i));
    EXPECT_EQ(ErrorOf("pid,stim,r\n1,0,3\n", longOrder),
              "line 1: column \"r\" has more than 101 different ratings, more than a rating scale has: was it chosen "
              "by mistake?");
    EXPECT_EQ(
        ErrorOf(many, Rated(Role::Rating, "r")),
        "line 1: column \"r\" has more than 101 different ratings, more than a rating scale has: was it chosen by "
        "mistake?");
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.csv, c.input);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    CellsInput skip = Rated(Role::Rating, "r");
    skip.missing = MissingResponse::Skip;
    const Cells kept = Read("pid,stim,r\n1,0,3\n1,1,NA\n1,1,4\n", skip);
    EXPECT_EQ(kept.trialsLeftOut, 1u);
    EXPECT_EQ(kept.cells[0].ratingSignal, (Counts{0, 1}));
}

TEST(RatingCells, TheRunsTablesHaveARowForEachCellModelAndPoint)
{
    const Cells cells = Read(
        "pid,stim,r\n"
        "1,0,1\n1,0,2\n1,0,1\n1,0,3\n1,1,3\n1,1,4\n1,1,2\n1,1,4\n"
        "2,0,1\n2,1,1\n",
        Rated(Role::Rating, "r"));
    const RocRun run = RunRoc(cells, {});
    ASSERT_FALSE(run.problem);
    const auto rows = [](const table::OutputTable& t) { return table::AllRows(t); };
    EXPECT_EQ(rows(run.PointsTable()).size(), 6u);  // three criteria of two cells
    EXPECT_EQ(rows(run.RocTable()).size(), 2u);
    EXPECT_EQ(rows(run.MetaTable()).size(), 2u);
    const table::OutputTable fits = run.FitsTable();
    EXPECT_EQ(fits.columns.back(), "state");
    EXPECT_EQ(fits.columns[4], "loglik");
    const auto fitRows = rows(fits);
    ASSERT_EQ(fitRows.size(), 6u);
    EXPECT_EQ(fitRows[3].back().text, "one_level");  // the second participant said 1 to everything
    EXPECT_EQ(fitRows[0][3].text, "evsd");

    // What rests on little is said: a zROC line through two points (which it
    // always fits), an area of one level's ties without its SE of 0.
    const RocRun thin = RunRoc(Read("pid,stim,r\n"
                                    "1,0,1\n1,0,1\n1,0,2\n1,0,3\n1,1,1\n1,1,2\n1,1,3\n1,1,3\n"
                                    "2,0,2\n2,0,2\n2,1,2\n2,1,2\n",
                                    Rated(Role::Rating, "r")),
                               {});
    const auto roc = rows(thin.RocTable());
    ASSERT_EQ(roc.size(), 2u);
    EXPECT_EQ(thin.RocTable().columns.back(), "zroc_points");
    EXPECT_EQ(roc[0].back().text, "2");
    EXPECT_EQ(roc[1][3].text, "0.5");
    EXPECT_EQ(roc[1][4].text, "");  // no SE
    for (const char* said : {"The zROC slope rests on two points only, which any line through them fits exactly, in "
                             "1 cell (1).",
                             "The AUC is 0.5 without an SE (every trial at one level) in 1 cell (2)."}) {
        EXPECT_NE(std::find(thin.report.begin(), thin.report.end(), said), thin.report.end()) << said;
    }

    const RocRun none = RunRoc(Read("pid,stim,resp\n1,0,1\n", {}), {});
    EXPECT_EQ(none.problem, RocProblem::NoRatings);
}

}  // namespace
}  // namespace sdt::runs
