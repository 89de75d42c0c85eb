#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/report/comparison_report.h"
#include "analysis/report/decimal_digits.h"
#include "analysis/report/number_text.h"
#include "numerics/report/inverse_normal.h"
#include "runs/comparison_table.h"
#include "table/row_pipeline.h"

namespace {

// p from 1e-25 to 1 - 1e-16, evenly in the deviate's scale and at both tails.
std::vector<long double> SpreadOfRates()
{
    std::vector<long double> rates;
    for (int e = -25; e <= -1; ++e) rates.push_back(std::pow(10.0L, e));
    for (long double p = 0.05L; p < 1; p += 0.05L) rates.push_back(p);
    for (int e = -1; e >= -16; --e) rates.push_back(1 - std::pow(10.0L, e));
    return rates;
}

void BM_InverseNormal(benchmark::State& state)
{
    const std::vector<long double> rates = SpreadOfRates();
    for (auto _ : state) {
        for (long double p : rates) benchmark::DoNotOptimize(sdt::report::InverseNormal(p));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(rates.size()));
}
BENCHMARK(BM_InverseNormal);

void BM_WriteComparisonReport(benchmark::State& state)
{
    std::vector<std::string> lines;
    lines.reserve(sdt::report::kReportLineCount);
    const sdt::report::LineSink sink = [&](const std::string& line) { lines.push_back(line); };
    for (auto _ : state) {
        lines.clear();
        sdt::report::WriteComparisonReport({0.15L, 0.75L}, {0.3L, 0.9L}, 100, sink, U'.');
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_WriteComparisonReport);

const long double kReportValues[] = {1.0364L, 0.15315L, -0.68369L, 0.0056356L, 0.00036355L, 2.5342L, 0.15L, 4.7499e-6L};

void BM_GeneralNumberText(benchmark::State& state)
{
    const int precision = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (long double x : kReportValues) {
            benchmark::DoNotOptimize(sdt::report::GeneralNumberText(x, precision, U'.'));
        }
    }
    state.SetItemsProcessed(state.iterations() * std::size(kReportValues));
}
BENCHMARK(BM_GeneralNumberText)->Arg(5)->Arg(15);

// The exact printf conversion that the integer path replaces, for comparison.
void BM_EighteenDigits(benchmark::State& state)
{
    const bool viaPrintf = state.range(0) != 0;
    for (auto _ : state) {
        for (long double x : kReportValues) {
            benchmark::DoNotOptimize(viaPrintf ? sdt::report::EighteenDigitsByPrintf(std::fabs(x))
                                               : sdt::report::EighteenDigits(std::fabs(x)));
        }
    }
    state.SetItemsProcessed(state.iterations() * std::size(kReportValues));
    state.SetLabel(viaPrintf ? "printf" : "integer");
}
BENCHMARK(BM_EighteenDigits)->Arg(0)->Arg(1);

// Rows per second through the whole batch path, CSV in and out, at 1 and at
// N worker threads: realistic rows (rates 0.01 to 0.99, N from 20 to 500).
void BM_BatchRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const unsigned jobs = state.range(1) ? static_cast<unsigned>(state.range(1)) : sdt::table::DefaultJobs();
    std::mt19937 random(20261215);
    auto rate = [&] {
        char text[8];
        std::snprintf(text, sizeof text, "0.%04u", static_cast<unsigned>(100 + random() % 9801));
        return std::string(text);
    };
    std::string csv = "id,f1,h1,f2,h2,n\n";
    for (int i = 0; i < rows; ++i) {
        csv += "P" + std::to_string(i);
        for (int k = 0; k < 4; ++k) csv += "," + rate();
        csv += "," + std::to_string(20 + random() % 481) + "\n";
    }
    for (auto _ : state) {
        std::istringstream in(csv);
        sdt::table::StreamSource source(in);
        std::ostringstream out;
        benchmark::DoNotOptimize(sdt::runs::WriteComparisonTable(source, out, {5, {}, jobs, {}}));
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetLabel(std::to_string(jobs) + (jobs == 1 ? " thread" : " threads"));
}
BENCHMARK(BM_BatchRows)->Args({20000, 1})->Args({20000, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
