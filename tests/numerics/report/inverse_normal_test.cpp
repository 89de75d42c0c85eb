#include "numerics/report/inverse_normal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "numerics/report/calculation_error.h"
#include "numerics/report/normal.h"
#include "numerics/report/solvers.h"
#include "tests/significant.h"

namespace sdt::report {
namespace {

const long double kTwoToMinus65 = std::ldexp(1.0L, -65);

TEST(InverseNormal, AgreesWithTabulatedDeviates)
{
    struct Case {
        long double p;
        const char* z;
    };
    const Case cases[] = {
        {0.2L, "-0.841621"},
        {0.8L, "0.841621"},
        {0.975L, "1.95996"},
        {0.025L, "-1.95996"},
        {0.001L, "-3.09023"},
        {0.999L, "3.09023"},
        {1e-6L, "-4.75342"},
        {1e-8L, "-5.61200"},
        {1e-12L, "-7.03448"},
        {1e-25L, "-9.22983"},
        // The bisection keeps a midpoint that meets the target as its lower
        // bound, so exactly 2^-65 lands at the upper end of the flat stretch.
        {kTwoToMinus65, "-9.11141"},
        {std::nextafter(kTwoToMinus65, 0.0L), "-9.22983"},
        {std::numeric_limits<long double>::denorm_min(), "-9.22983"},
        {std::nextafter(1.0L, 0.0L), "9.11141"},
    };
    for (const Case& c : cases) EXPECT_TRUE(AgreesTo(InverseNormal(c.p), c.z)) << double(c.p);
}

TEST(InverseNormal, HalfIsExactlyZero)
{
    const long double z = InverseNormal(0.5L);
    EXPECT_EQ(z, 0.0L);
    EXPECT_FALSE(std::signbit(z));
}

TEST(InverseNormal, RefusesRatesWithoutDeviate)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    for (long double p : {0.0L, -0.0L, 1.0L, -0.1L, 1.5L, inf, -inf, std::numeric_limits<long double>::quiet_NaN()}) {
        EXPECT_THROW(InverseNormal(p), NoDeviateError) << double(p);
    }
}

// Counts the distribution-function evaluations, which show which path the
// search took: one per Newton step, more once it falls back to bisection.
int cdfCalls = 0;
long double CountedCdf(long double x)
{
    ++cdfCalls;
    return NormalCdf(x);
}

TEST(SolveNewton, StepsBeforeConvergenceAndFallback)
{
    struct Case {
        long double p;
        int evaluations;
    };
    // 1e-8: 20 steps, one unit step each way, two bracket checks, 40 halvings.
    const Case cases[] = {{0.5L, 1}, {0.2L, 6}, {1e-6L, 18}, {1e-8L, 20 + 1 + 1 + 2 + 39}};
    for (const Case& c : cases) {
        cdfCalls = 0;
        long double x = 0;
        SolveNewton(x, CountedCdf, NormalDensity, c.p, 1e-12L);
        EXPECT_EQ(cdfCalls, c.evaluations) << double(c.p);
        EXPECT_EQ(x, InverseNormal(c.p));
    }
}

int badBrackets = 0;
void RecordBadBracket() { ++badBrackets; }

TEST(SolveBisection, BadBracketIsReportedAndTheSearchGoesOn)
{
    badBrackets = 0;
    SetBadBracketHandler(RecordBadBracket);
    long double x = 0;
    SolveBisection(NormalCdf, x, 1, 0.5L, 1, 2, 1e-12L);
    SetBadBracketHandler(nullptr);
    EXPECT_EQ(badBrackets, 1);
    EXPECT_GT(x, 1.0L);
    EXPECT_TRUE(AgreesTo(x - 1, "4.5e-13"));
}

TEST(SolveBisection, DecreasingFunction)
{
    long double x = 0;
    SolveBisection([](long double t) { return -t; }, x, -1, -0.25L, 0, 1, 1e-12L);
    EXPECT_NEAR(double(x), 0.25, 1e-12);
}

// Deviates are remembered; whichever other rates came between, a rate gets
// the same bits again, never another rate's deviate.
TEST(InverseNormal, RepeatedRatesGiveTheSameBits)
{
    std::vector<long double> rates;
    for (int k = 1; k < 40000; ++k) rates.push_back(k / 40000.0L);
    std::vector<long double> first;
    for (long double p : rates) first.push_back(InverseNormal(p));
    for (std::size_t i = rates.size(); i-- > 0;) {
        ASSERT_EQ(InverseNormal(rates[i]), first[i]) << double(rates[i]);
    }
}

}  // namespace
}  // namespace sdt::report
