#include "analysis/report/input_syntax.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "tests/comma_locale.h"

namespace sdt::report {
namespace {

TEST(ParseRate, Accepts)
{
    struct Case {
        const char* text;
        long double value;
    };
    const Case cases[] = {
        {"0.15", 0.15L},
        {" 0.15 ", 0.15L},
        {"+0.15", 0.15L},
        {".15", 0.15L},
        {"1.5e-1", 0.15L},
        {"15E-2", 0.15L},
        {"1.", 1.0L},
        {"1e", 1.0L},
        {"1e+", 1.0L},
        {".", 0.0L},
        {"5.", 5.0L},
        {"-0.25", -0.25L},
        {"1E0000000005", 1e5L},  // leading zeros never bring the exponent to 500
        {"0.1", 0.1L},
        {"0.123456789012345678", 0.123456789012345678L},
        {"1.18973149535723176502E4932", std::numeric_limits<long double>::max()},
        {"1E-4999", 0.0L},  // too small for the type: zero, accepted
        {"3.6451995318824746025e-4951", std::numeric_limits<long double>::denorm_min()},
    };
    for (const Case& c : cases) {
        const long double got = ParseRate(c.text, U'.');
        EXPECT_EQ(got, c.value) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::signbit(ParseRate("-0", U'.')));
}

TEST(ParseRate, Refuses)
{
    const char* const texts[] = {
        "",        "   ",      "0,15",   "- 0.15",  "0.1.5",  "1 000", "1e 5",  "0x1",    "１",  "０.５",
        "\t0.15",  "0.15\t",   "INF",    "NAN",     "inf",    "e5",    "+",     "-",      "+-1", "1e--1",
        "1E-5000", "1.2E4932", "1e5000", "0.15abc", "0.15 x", "1e5.0", "－0.5", "0.15\n",
    };
    for (const char* text : texts) EXPECT_THROW(ParseRate(text, U'.'), InputRefused) << '"' << text << '"';
    EXPECT_THROW(ParseRate(std::string_view("0.1\0", 4), U'.'), InputRefused);
}

TEST(ParseRate, OnlyTheCurrentSeparator)
{
    EXPECT_EQ(ParseRate("0,15", U','), 0.15L);
    EXPECT_EQ(ParseRate(",5", U','), 0.5L);
    EXPECT_THROW(ParseRate("0.15", U','), InputRefused);
    EXPECT_EQ(ParseRate("12\u066B5", U'\u066B'), 12.5L);
    EXPECT_THROW(ParseRate("12.5", U'\u066B'), InputRefused);
}

// The C library's own locale must not change what a text means.
TEST(ParseRate, IgnoresTheProcessLocale)
{
    const std::string path = CommaLocalePath();
    if (path.empty()) GTEST_SKIP() << "localedef or the de_DE source is missing";
    setenv("LOCPATH", path.c_str(), 1);
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"));
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(ParseRate("0.15", U'.'), 0.15L);
    EXPECT_EQ(ParseRate("0,15", U','), 0.15L);
    EXPECT_EQ(ParseRate("1.5e-1", U'.'), 0.15L);
    std::setlocale(LC_NUMERIC, saved.c_str());
    unsetenv("LOCPATH");
}

TEST(ParseTrialCount, Accepts)
{
    struct Case {
        const char* text;
        std::int32_t value;
    };
    const Case cases[] = {
        {"100", 100},
        {" 100", 100},
        {"+100", 100},
        {"007", 7},
        {"-5", -5},
        {"$64", 100},
        {"x64", 100},
        {"X64", 100},
        {"0x64", 100},
        {"0X64", 100},
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"0", 0},
        {"-0", 0},
        {"$0000000000064", 100},
        {"0x7fffffff", 2147483647},
        {"00000000000000000000007", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTrialCount(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseTrialCount, Refuses)
{
    const char* const texts[] = {
        "",
        "100 ",
        "1e2",
        "100.0",
        "- 5",
        "-$64",
        "0x",
        "$",
        "x",
        "2147483648",
        "$100000000",
        "-2147483649",
        "99999999999999999999",
        "+$64",
        "$-64",
        "0x-1",
        "00x64",
        "$G",
        "１００",
        "  ",
        "\t5",
        "5\t",
        "1,000",
        "+",
        "-",
    };
    for (const char* text : texts) EXPECT_THROW(ParseTrialCount(text), InputRefused) << '"' << text << '"';
}

}  // namespace
}  // namespace sdt::report
