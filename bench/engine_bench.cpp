#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/comparison_report.h"
#include "analysis/decimal_digits.h"
#include "analysis/number_text.h"
#include "batch/batch_comparison.h"
#include "numerics/inverse_normal.h"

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
        for (long double p : rates) benchmark::DoNotOptimize(sdt::InverseNormal(p));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(rates.size()));
}
BENCHMARK(BM_InverseNormal);

void BM_WriteComparisonReport(benchmark::State& state)
{
    std::vector<std::string> lines;
    lines.reserve(sdt::kReportLineCount);
    const sdt::LineSink sink = [&](const std::string& line) { lines.push_back(line); };
    for (auto _ : state) {
        lines.clear();
        sdt::WriteComparisonReport({0.15L, 0.75L}, {0.3L, 0.9L}, 100, sink, U'.');
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_WriteComparisonReport);

const long double kReportValues[] = {1.0364L, 0.15315L, -0.68369L, 0.0056356L,
                                     0.00036355L, 2.5342L, 0.15L, 4.7499e-6L};

void BM_GeneralNumberText(benchmark::State& state)
{
    const int precision = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (long double x : kReportValues) {
            benchmark::DoNotOptimize(sdt::GeneralNumberText(x, precision, U'.'));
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
            benchmark::DoNotOptimize(viaPrintf ? sdt::EighteenDigitsByPrintf(std::fabs(x))
                                               : sdt::EighteenDigits(std::fabs(x)));
        }
    }
    state.SetItemsProcessed(state.iterations() * std::size(kReportValues));
    state.SetLabel(viaPrintf ? "printf" : "integer");
}
BENCHMARK(BM_EighteenDigits)->Arg(0)->Arg(1);

// Rows per second through the whole batch path: CSV in, 24 columns out.
void BM_BatchRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    std::string csv = "id,f1,h1,f2,h2,n\n";
    for (int i = 0; i < rows; ++i) {
        csv += "P" + std::to_string(i) + ",0.15,0.75,0.3,0.9," + std::to_string(100 + i % 900) + "\n";
    }
    for (auto _ : state) {
        std::istringstream in(csv);
        std::ostringstream out;
        benchmark::DoNotOptimize(sdt::WriteBatchComparison(in, out));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_BatchRows)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
