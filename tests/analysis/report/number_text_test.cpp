#include "analysis/report/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "analysis/report/decimal_digits.h"

namespace sdt::report {
namespace {

struct Case {
    long double x;
    int precision;
    const char* text;
};

const Case kCases[] = {
    {0.5244005127L, 5, "0.5244"},
    {-0.6836892587L, 5, "-0.68369"},
    {0.0003635537743L, 5, "0.00036355"},
    {0.00009999951L, 5, "0.0001"},  // rounds up into fixed notation
    {0.00001234567L, 5, "1.2346E-5"},
    {12345.4L, 5, "12345"},
    {10000, 5, "10000"},
    {123456, 5, "1.2346E5"},
    {99999.5L, 5, "1E5"},  // the carry raises the exponent past P
    {1e20L, 5, "1E20"},
    {2.03125L, 5, "2.0313"},  // ties go away from zero
    {-2.03125L, 5, "-2.0313"},
    {-1.5e-300L, 5, "-1.5E-300"},
    {1e15L, 15, "1E15"},
    {999999999999999.0L, 15, "999999999999999"},
    {0.15L, 15, "0.15"},
    {0.00001L, 15, "1E-5"},
    {0.123456789012345678L, 15, "0.123456789012346"},
    {1.0L, 5, "1"},
    {100, 5, "100"},
    {0.001L, 5, "0.001"},
    {0.0001L, 5, "0.0001"},
    {0.000099999L, 5, "9.9999E-5"},
    {1e4931L, 5, "1E4931"},
    {std::numeric_limits<long double>::max(), 18, "1.18973149535723177E4932"},
    {std::numeric_limits<long double>::min(), 5, "3.3621E-4932"},
    // P is held within 2 to 18.
    {0.5244005127L, 1, "0.52"},
    {0.5244005127L, 40, "0.5244005127"},
    // A 19th digit of exactly 5 is rounded to even first, then P = 18 keeps it.
    {1000000000000000005.0L, 18, "1E18"},
    {1000000000000000015.0L, 18, "1.00000000000000002E18"},
};

TEST(GeneralNumberText, Table)
{
    for (const Case& c : kCases) {
        EXPECT_EQ(GeneralNumberText(c.x, c.precision, U'.'), c.text) << "P=" << c.precision << " x=" << double(c.x);
    }
}

TEST(GeneralNumberText, ZeroSubnormalsAndNonFiniteValues)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(GeneralNumberText(0.0L, 5, U'.'), "0");
    EXPECT_EQ(GeneralNumberText(-0.0L, 5, U'.'), "0");
    EXPECT_EQ(GeneralNumberText(-std::numeric_limits<long double>::denorm_min(), 5, U'.'), "0");
    EXPECT_EQ(GeneralNumberText(inf, 5, U'.'), "INF");
    EXPECT_EQ(GeneralNumberText(-inf, 5, U'.'), "-INF");
    EXPECT_EQ(GeneralNumberText(-std::numeric_limits<long double>::quiet_NaN(), 5, U'.'), "NAN");
}

TEST(GeneralNumberText, UsesTheGivenSeparator)
{
    EXPECT_EQ(GeneralNumberText(-0.68369L, 5, U','), "-0,68369");
    EXPECT_EQ(GeneralNumberText(1.2346e-5L, 5, U','), "1,2346E-5");
    EXPECT_EQ(GeneralNumberText(12.5L, 5, U'\u066B'), "12\u066B5");
}

TEST(IntegerText, SignAndNoPadding)
{
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(-5), "-5");
    EXPECT_EQ(IntegerText(2147483647), "2147483647");
    EXPECT_EQ(IntegerText(-2147483647 - 1), "-2147483648");
}

// The integer fast path must give exactly what the exact printf conversion gives.
TEST(EighteenDigits, MatchesPrintfAcrossTheRange)
{
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> exponents(-16382, 16383);
    std::uniform_int_distribution<int> nearOne(-80, 160);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t m = random() | (1ULL << 63);
        if (i % 4 == 0) m &= ~((1ULL << (random() % 63)) - 1);  // few significant bits: ties
        const int e = (i % 2 ? nearOne : exponents)(random);
        long double x;
        std::uint16_t se = static_cast<std::uint16_t>(e + 16383);
        char bytes[16] = {};
        std::memcpy(bytes, &m, 8);
        std::memcpy(bytes + 8, &se, 2);
        std::memcpy(&x, bytes, sizeof x);
        const DecimalDigits fast = EighteenDigits(x);
        const DecimalDigits exact = EighteenDigitsByPrintf(x);
        ASSERT_EQ(fast.digits, exact.digits) << double(x);
        ASSERT_EQ(fast.exponent, exact.exponent) << double(x);
    }
}

}  // namespace
}  // namespace sdt::report
