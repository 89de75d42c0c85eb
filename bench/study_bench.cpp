#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/study/columns.h"
#include "analysis/study/number_text.h"
#include "analysis/study/row.h"
#include "runs/cells_table.h"
#include "runs/study_table.h"
#include "table/row_pipeline.h"

namespace {

// A spread of rows: ordinary counts under each correction, counts near 10^9,
// rates far in both tails, and a rate on a bound.
std::vector<sdt::study::RowInput> MixOfRows()
{
    using sdt::study::Correction;
    using sdt::study::CountSession;
    using sdt::study::RateSession;
    std::vector<sdt::study::RowInput> rows;
    for (int i = 0; i < 64; ++i) {
        const long double k = 10 + i;
        rows.push_back({CountSession{70 + k, 200, k, 100},
                        CountSession{60, 100, 30.0L + i / 2, 100},
                        {static_cast<Correction>(i % 3)}});
        rows.push_back({CountSession{999999000 - k, 1e9L, k, 1e9L},
                        CountSession{5e8L + k, 1e9L, 5e8L - k, 1e9L},
                        {Correction::LogLinear}});
        rows.push_back({RateSession{1 - 1e-18L * (i + 1), 50, 1e-300L * (i + 1), 50},
                        RateSession{0.5L, 50, 0.25L, 50},
                        {Correction::None}});
        rows.push_back({CountSession{40, 40, k, 80}, CountSession{20, 40, 5, 80}, {Correction::None}});
    }
    return rows;
}

void BM_StudyRows(benchmark::State& state)
{
    const std::vector<sdt::study::RowInput> rows = MixOfRows();
    for (auto _ : state) {
        for (const sdt::study::RowInput& row : rows) benchmark::DoNotOptimize(sdt::study::ComputeRow(row));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(rows.size()));
}
BENCHMARK(BM_StudyRows);

// The same rows with every value written as text, as a results table needs.
void BM_StudyRowsWithText(benchmark::State& state)
{
    const std::vector<sdt::study::RowInput> rows = MixOfRows();
    const int digits = static_cast<int>(state.range(0));
    std::string line;
    for (auto _ : state) {
        for (const sdt::study::RowInput& input : rows) {
            const sdt::study::Row row = sdt::study::ComputeRow(input);
            line.clear();
            for (const sdt::study::Column& column : sdt::study::Columns()) {
                if (const auto value = column.value(row)) line += sdt::study::NumberText(*value, digits);
                line += ',';
            }
            benchmark::DoNotOptimize(line.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(rows.size()));
}
BENCHMARK(BM_StudyRowsWithText)->Arg(6)->Arg(21);

// study --batch end to end: a realistic table of counts (40 to 200 trials
// of each kind, some rates of 0 and 1) through reader, rows and writer.
void BM_StudyBatchRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const unsigned jobs = state.range(1) ? static_cast<unsigned>(state.range(1)) : sdt::table::DefaultJobs();
    std::mt19937 random(20261215);
    std::string csv = "id,hits1,signal1,fas1,noise1,hits2,signal2,fas2,noise2\n";
    for (int i = 0; i < rows; ++i) {
        csv += "P" + std::to_string(i);
        for (int session = 0; session < 2; ++session) {
            const unsigned signal = 40 + random() % 161, noise = 40 + random() % 161;
            csv += "," + std::to_string(random() % (signal + 1)) + "," + std::to_string(signal) + "," +
                   std::to_string(random() % (noise + 1)) + "," + std::to_string(noise);
        }
        csv += "\n";
    }
    sdt::runs::Options options;
    options.jobs = jobs;
    const sdt::study::Settings settings{sdt::study::Correction::LogLinear};
    for (auto _ : state) {
        std::istringstream in(csv);
        sdt::table::StreamSource source(in);
        std::ostringstream out;
        benchmark::DoNotOptimize(sdt::runs::WriteStudyTable(source, out, options, settings));
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetLabel(std::to_string(jobs) + (jobs == 1 ? " thread" : " threads"));
}
BENCHMARK(BM_StudyBatchRows)->Args({20000, 1})->Args({20000, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

// cells end to end on a trial log: participants x 4 conditions x 1,250
// trials, a participant's trials together, as experiment software writes it.
void BM_CellsTrialLog(benchmark::State& state)
{
    const int participants = static_cast<int>(state.range(0));
    std::mt19937 random(20261215);
    std::string csv = "participant,condition,block,stimulus,response,rt\n";
    for (int p = 0; p < participants; ++p) {
        for (int c = 0; c < 4; ++c) {
            for (int t = 0; t < 1250; ++t) {
                const bool signal = random() % 2;
                const bool yes = random() % 100 < (signal ? 80 : 25);
                csv += "P" + std::to_string(p) + ",c" + std::to_string(c) + "," + std::to_string(1 + t / 125) + "," +
                       (signal ? "1," : "0,") + (yes ? "1," : "0,") + std::to_string(250 + random() % 1250) + "\n";
            }
        }
    }
    sdt::runs::Options options;
    const sdt::runs::CellsInput input;
    const sdt::study::Settings settings{sdt::study::Correction::LogLinear};
    for (auto _ : state) {
        sdt::table::StringSource source(csv);
        std::ostringstream out;
        const sdt::runs::Cells cells = sdt::runs::ReadCells(source, input, options.dialect);
        sdt::runs::RowTally tally;
        sdt::table::WriteCsv(sdt::runs::CellsTable(cells, options.digits, settings.correction, tally), cells.dialect,
                             out);
        benchmark::DoNotOptimize(tally);
    }
    state.SetItemsProcessed(state.iterations() * participants * 4 * 1250);
    state.SetBytesProcessed(state.iterations() * static_cast<long>(csv.size()));
}
BENCHMARK(BM_CellsTrialLog)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
