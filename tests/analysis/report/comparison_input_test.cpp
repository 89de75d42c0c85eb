#include "analysis/report/comparison_input.h"

#include <gtest/gtest.h>

namespace sdt::report {
namespace {

TEST(ReadComparisonInput, ReadsTheTwoSessionsAndN)
{
    const ComparisonInput input = ReadComparisonInput({"0,15", "0,75", "0,3", " 0,9", "$64"}, U',');
    EXPECT_EQ(input.first.f, 0.15L);
    EXPECT_EQ(input.first.h, 0.75L);
    EXPECT_EQ(input.second.f, 0.3L);
    EXPECT_EQ(input.second.h, 0.9L);
    EXPECT_EQ(input.n, 100);
}

// The first refused field is named, with what was read before it; a later
// bad field does not hide an earlier one.
TEST(ReadComparisonInput, NamesTheFirstRefusedField)
{
    struct Case {
        ComparisonTexts texts;
        std::size_t field;
    };
    const Case cases[] = {
        {{"x", "0.75", "0.3", "0.9", "100"}, 0},           {{"0.15", "", "0.3", "0.9", "x"}, 1},
        {{"0.15", "0.75", "0,3", "0.9", "100"}, 2},        {{"0.15", "0.75", "0.3", "1e5000", "100"}, 3},
        {{"0.15", "0.75", "0.3", "0.9", "2147483648"}, 4},
    };
    for (const Case& c : cases) {
        try {
            ReadComparisonInput(c.texts, U'.');
            ADD_FAILURE() << "accepted field " << c.field;
        } catch (const ComparisonFieldRefused& refused) {
            EXPECT_EQ(refused.field(), c.field);
            const ComparisonInput& read = refused.readSoFar();
            const long double rates[] = {read.first.f, read.first.h, read.second.f, read.second.h};
            const long double wanted[] = {0.15L, 0.75L, 0.3L, 0.9L};
            for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(rates[i], i < c.field ? wanted[i] : 0.0L) << i;
        }
    }
}

}  // namespace
}  // namespace sdt::report
