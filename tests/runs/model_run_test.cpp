// The model's run where its limits leave it nothing: the report and the
// tables say what was not evaluated instead of showing the start values.
#include "runs/model_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "runs/cell_counts.h"
#include "table/byte_source.h"
#include "tests/read_file.h"

namespace sdt::runs {
namespace {

Cells GroupStudy()
{
    CellsInput input;
    input.groupByName = true;
    const std::string text = ReadWholeFile(std::string(RUNS_FIXTURES) + "/group/study.csv");
    table::StringSource in(text);
    return ReadCells(in, input, {});
}

TEST(ModelRun, AFitStoppedBeforeItBeganSaysSoAndShowsNoEstimate)
{
    ModelRequest request;
    request.fit.deadline = std::chrono::steady_clock::now();
    const ModelRun run = RunModel(GroupStudy(), request);
    ASSERT_FALSE(run.problem);
    std::string report;
    for (const std::string& line : run.report) report += line + "\n";
    EXPECT_NE(report.find(request.words.model.notEvaluated), std::string::npos) << report;
    for (const char* absent : {"largest gradient", "The starts reached different optima", "Random effects (",
                               "Log likelihood", "chi-square("}) {
        EXPECT_EQ(report.find(absent), std::string::npos) << absent << "\n" << report;
    }
    EXPECT_NE(report.find("c equal across conditions: not computed"), std::string::npos) << report;
    EXPECT_EQ(run.FixedTable().rows, 0u);
    EXPECT_EQ(run.RandomTable().rows, 0u);
    const std::vector<table::FieldRow> fit = table::AllRows(run.FitTable());
    ASSERT_EQ(fit.size(), 1u);
    EXPECT_EQ(fit[0][0].text, "");  // the log likelihood
    EXPECT_EQ(fit[0][7].text, "no");
    for (const table::FieldRow& test : table::AllRows(run.TestsTable())) {
        EXPECT_EQ(test[2].text, "");
        EXPECT_EQ(test.back().text, "not computed: the limit of evaluations or time stopped the fits first");
    }
}

}  // namespace
}  // namespace sdt::runs
