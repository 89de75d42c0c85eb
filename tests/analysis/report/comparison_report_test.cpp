#include "analysis/report/comparison_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "numerics/report/calculation_error.h"

namespace sdt::report {
namespace {

const std::vector<std::string> kFullExample = {
    "N = 100",
    " ",
    "Session 1...",
    "f = 0.15",
    "h = 0.75",
    "Lambda = 1.0364",
    "SE(Lambda) = 0.15315",
    "d' = 1.7109",
    "SE(d') = 0.20499",
    "LogB = 0.30963",
    "SE(LogB) = 0.18341",
    " ",
    "Session 2...",
    "f = 0.3",
    "h = 0.9",
    "Lambda = 0.5244",
    "SE(Lambda) = 0.1318",
    "d' = 1.806",
    "SE(d') = 0.21585",
    "LogB = -0.68369",
    "SE(LogB) = 0.22971",
    " ",
    "H0: Lambda1 = Lambda2",
    "z = 2.5342    p = 0.0056356",
    " ",
    "H0: d1 = d2",
    "z = -0.31923    p = 0.37478",
    " ",
    "H0: LogB1 = LogB2",
    "z = 3.3791    p = 0.00036355",
};

// Why a report stopped; the words are the texts' business.
enum class Stop { None, DivisionByZero, InvalidOperation, Overflow, NoDeviate };

struct ReportRun {
    std::vector<std::string> lines;
    Stop stop = Stop::None;
};

ReportRun Report(SessionRates first, SessionRates second, std::int32_t n, char32_t separator = U'.')
{
    ReportRun run;
    try {
        WriteComparisonReport(
            first, second, n, [&](const std::string& line) { run.lines.push_back(line); }, separator);
    } catch (const FloatError& e) {
        switch (e.kind()) {
        case FloatErrorKind::DivisionByZero: run.stop = Stop::DivisionByZero; break;
        case FloatErrorKind::InvalidOperation: run.stop = Stop::InvalidOperation; break;
        case FloatErrorKind::Overflow: run.stop = Stop::Overflow; break;
        }
    } catch (const NoDeviateError&) {
        run.stop = Stop::NoDeviate;
    }
    return run;
}

TEST(WriteComparisonReport, FullExample)
{
    const ReportRun run = Report({0.15L, 0.75L}, {0.3L, 0.9L}, 100);
    EXPECT_EQ(run.lines, kFullExample);
    EXPECT_EQ(run.stop, Stop::None);
}

TEST(WriteComparisonReport, CommaSeparator)
{
    const ReportRun run = Report({0.15L, 0.75L}, {0.3L, 0.9L}, 100, U',');
    ASSERT_EQ(run.lines.size(), 30u);
    EXPECT_EQ(run.lines[3], "f = 0,15");
    EXPECT_EQ(run.lines[29], "z = 3,3791    p = 0,00036355");
}

// Which lines a report holds when it stops, and why.
TEST(WriteComparisonReport, StopsAfterTheLinesOfTheStepsBeforeTheFailure)
{
    struct Case {
        const char* name;
        SessionRates first, second;
        std::int32_t n;
        std::size_t lines;
        Stop stop;
    };
    const SessionRates a{0.15L, 0.75L}, b{0.3L, 0.9L}, half{0.5L, 0.5L};
    const Case cases[] = {
        {"N = 0", a, b, 0, 6, Stop::DivisionByZero},
        {"N < 0", a, b, -5, 6, Stop::InvalidOperation},
        {"LogB test of two f = h = 0.5 sessions", half, half, 100, 27, Stop::InvalidOperation},
        {"f1 = 0", {0, 0.75L}, b, 100, 5, Stop::NoDeviate},
        {"h1 = 1", {0.15L, 1}, b, 100, 7, Stop::NoDeviate},
        {"f2 > 1", a, {1.5L, 0.9L}, 100, 15, Stop::NoDeviate},
        {"h2 < 0", a, {0.3L, -0.1L}, 100, 17, Stop::NoDeviate},
    };
    for (const Case& c : cases) {
        const ReportRun run = Report(c.first, c.second, c.n);
        EXPECT_EQ(run.lines.size(), c.lines) << c.name;
        EXPECT_EQ(run.stop, c.stop) << c.name;
    }
}

TEST(WriteComparisonReport, PartialReportsKeepTheirLines)
{
    const ReportRun zero = Report({0.15L, 0.75L}, {0.3L, 0.9L}, 0);
    EXPECT_EQ(zero.lines,
              (std::vector<std::string>{"N = 0", " ", "Session 1...", "f = 0.15", "h = 0.75", "Lambda = 1.0364"}));
    EXPECT_EQ(Report({0.15L, 0.75L}, {0.3L, 0.9L}, -5).lines.front(), "N = -5");

    const ReportRun half = Report({0.5L, 0.5L}, {0.5L, 0.5L}, 100);
    ASSERT_EQ(half.lines.size(), 27u);
    for (int i : {5, 7, 9, 15, 17, 19}) EXPECT_EQ(half.lines[i].substr(half.lines[i].size() - 4), " = 0");
    EXPECT_EQ(half.lines[10], "SE(LogB) = 0");
    EXPECT_EQ(half.lines[20], "SE(LogB) = 0");
    EXPECT_EQ(half.lines[23], "z = 0    p = 0.5");
    EXPECT_EQ(half.lines[26], "z = 0    p = 0.5");
}

TEST(WriteComparisonReport, LinesThatOtherInputsChange)
{
    struct Case {
        SessionRates first, second;
        std::int32_t n;
        std::vector<std::pair<int, std::string>> lines;  // line number, text
    };
    const Case cases[] = {
        {{0.15L, 0.75L},
         {0.3L, 0.9L},
         2000000000,
         {{7, "SE(Lambda) = 3.4244E-5"},
          {9, "SE(d') = 4.5837E-5"},
          {6, "Lambda = 1.0364"},
          {24, "z = 11333    p = 0"},
          {27, "z = -1427.6    p = 0"},
          {30, "z = 15112    p = 0"}}},
        {{0.2L, 0.6L},
         {0.2L, 0.6L},
         40,
         {{24, "z = 0    p = 0.5"}, {27, "z = 0    p = 0.5"}, {30, "z = 0    p = 0.5"}}},
        {{0.5L, 0.5L},
         {0.2L, 0.7L},
         100,
         {{24, "z = -4.4283    p = 4.7499E-6"},
          {27, "z = -5.1928    p = 1.0357E-7"},
          {30, "z = -1.5622    p = 0.059125"}}},
        {{0.5L, 0.8L}, {0.3L, 0.9L}, 100, {{6, "Lambda = 0"}, {8, "d' = 0.84162"}, {10, "LogB = -0.35416"}}},
        {{0.00001L, 0.123456789012345678L}, {0.3L, 0.9L}, 100, {{4, "f = 1E-5"}, {5, "h = 0.123456789012346"}}},
    };
    for (const Case& c : cases) {
        const ReportRun run = Report(c.first, c.second, c.n);
        ASSERT_EQ(run.lines.size(), 30u);
        for (const auto& [number, text] : c.lines) EXPECT_EQ(run.lines[number - 1], text);
    }
}

}  // namespace
}  // namespace sdt::report
