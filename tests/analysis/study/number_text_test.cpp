#include "analysis/study/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <limits>
#include <string>

#include "analysis/study/input.h"
#include "tests/comma_locale.h"

namespace sdt::study {
namespace {

TEST(NumberText, SignificantDigitsCorrectlyRounded)
{
    struct Case {
        long double x;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {1.0027930L, 2, "1"},
        {0.8168316831683168317L, 7, "0.8168317"},
        {-0.40196030L, 5, "-0.40196"},
        {2.5L, 2, "2.5"},
        {0.125L, 2, "0.12"},  // a tie, to even
        {0.375L, 2, "0.38"},
        {6.450721794426677089e-297L, 4, "6.451e-297"},
        {std::numeric_limits<long double>::denorm_min(), 3, "3.65e-4951"},
        {1.0L / 3, 21, "0.333333333333333333342"},  // the long double's own digits
        {123456.0L, 3, "1.23e+05"},
        {-0.0L, 5, "0"},  // c of a session with h = 1 - f cancels to -0
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText(c.x, c.digits), c.text) << c.text;
}

// A rate from counts is written from the counts: its long double would show
// its binary digits (38/50 as 0.759999999999999999991 at 21 digits).
TEST(RatioText, RoundsTheExactQuotient)
{
    struct Case {
        long double numerator, denominator;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {38, 50, 21, "0.76"},
        {1, 3, 5, "0.33333"},
        {2, 3, 4, "0.6667"},
        {1, 8, 2, "0.12"},  // a tie, to even, as NumberText
        {3, 8, 2, "0.38"},
        {82.5L, 101, 6, "0.816832"},  // loglinear: (82 + 0.5) / (100 + 1)
        {0.5L, 40, 3, "0.0125"},      // half: 0.5 / n
        {1, 40000, 3, "2.5e-05"},
        {1, 1024, 21, "0.0009765625"},
        {99999, 100000, 3, "1"},  // rounds up into the next decade
        {1, 1, 4, "1"},
        {0, 7, 4, "0"},
        {4611686018427387903.0L, 4611686018427387904.0L, 21, "0.999999999999999999783"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RatioText({c.numerator, c.denominator}, c.digits), c.text) << c.text;
    }
    EXPECT_EQ(RatioText({3, 8}, 3, ','), "0,375");
    // Away from ties the long double's own text agrees.
    for (long double k = 0; k <= 97; ++k) {
        for (int digits : {2, 6, 15}) EXPECT_EQ(RatioText({k, 97}, digits), NumberText(k / 97, digits)) << k;
    }
}

// The confidence level as typed, and as a percentage, whatever --digits says.
TEST(LevelText, ShortestAndPercent)
{
    struct Case {
        long double level;
        const char* shortest;
        const char* percent;
    };
    const Case cases[] = {
        {0.95L, "0.95", "95"},     {0.975L, "0.975", "97.5"}, {0.999L, "0.999", "99.9"},
        {0.5L, "0.5", "50"},       {0.001L, "0.001", "0.1"},  {0.123456789L, "0.123456789", "12.3456789"},
        {1e-7L, "1e-07", "1e-05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortestText(c.level), c.shortest);
        EXPECT_EQ(PercentText(c.level), c.percent);
    }
}

// Degrees of freedom as papers print them: whole ones as integers at any
// size, others with two decimals, never a rounded 36 for 35.998.
TEST(DegreesOfFreedomText, WholeAsIntegersOthersWithTwoDecimals)
{
    EXPECT_EQ(DegreesOfFreedomText(100000), "100000");
    EXPECT_EQ(DegreesOfFreedomText(2000), "2000");
    EXPECT_EQ(DegreesOfFreedomText(8), "8");
    EXPECT_EQ(DegreesOfFreedomText(35.998L), "36.00");
    EXPECT_EQ(DegreesOfFreedomText(7.48625533800235L), "7.49");
}

TEST(NumberText, RefusesDigitsOutsideTwoToTwentyOne)
{
    for (int digits : {1, 22, -3}) {
        try {
            NumberText(1, digits);
            ADD_FAILURE() << digits << " accepted";
        } catch (const InputError& e) {
            EXPECT_EQ(e.kind(), InputErrorKind::DigitsOutOfRange);
            EXPECT_EQ(e.field(), InputField::Digits);
        }
    }
}

TEST(NumberText, PointWhateverTheProcessLocale)
{
    const std::string path = CommaLocalePath();
    if (path.empty()) GTEST_SKIP() << "localedef or the de_DE source is missing";
    setenv("LOCPATH", path.c_str(), 1);
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8"));
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5");
    EXPECT_EQ(NumberText(0.15L, 4), "0.15");
    EXPECT_EQ(DegreesOfFreedomText(35.998L), "36.00");
    // The thread's own locale is back afterwards.
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5");
    std::setlocale(LC_ALL, saved.c_str());
    unsetenv("LOCPATH");
}

}  // namespace
}  // namespace sdt::study
