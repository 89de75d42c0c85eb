// Worked examples printed in textbooks and peer documentation, and the
// degenerate data that leave a statistic undefined.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/group/analysis.h"
#include "analysis/group/between.h"
#include "analysis/group/describe.h"
#include "analysis/group/noncentral.h"
#include "analysis/group/paired.h"
#include "analysis/group/repeated.h"

namespace sdt::group {
namespace {

// Field, A. (2013). Discovering Statistics Using IBM SPSS Statistics (4th
// ed.), chapter 14: the Bushtucker Trial, eight celebrities' retching times
// for four foods. Printed: F(3, 21) = 3.79, p = .026; Greenhouse-Geisser
// epsilon = .533, corrected p = .063.
TEST(PublishedExamples, RepeatedMeasuresAnovaOfTheBushtuckerTrial)
{
    const Rows rows = {{8, 7, 1, 6}, {9, 5, 2, 5}, {6, 2, 3, 8}, {5, 3, 1, 9},
                       {8, 4, 5, 8}, {7, 5, 6, 7}, {10, 2, 7, 2}, {12, 6, 8, 1}};
    const TestResult r = RepeatedAnova(rows);
    EXPECT_NEAR(*r.statistic, 3.79L, 0.005L);
    EXPECT_EQ(*r.df1, 3);
    EXPECT_EQ(*r.df2, 21);
    EXPECT_NEAR(*r.p, 0.026L, 0.0005L);
    EXPECT_NEAR(*r.epsilon, 0.533L, 0.0005L);
    EXPECT_NEAR(*r.pCorrected, 0.063L, 0.0005L);
}

// SciPy's scipy.stats.wilcoxon documentation: Darwin's differences in height
// between cross- and self-fertilised Zea mays, from Fisher, R. A. (1935),
// The Design of Experiments. Printed: the smaller rank sum 24 (so the
// positive one is 120 - 24 = 96), exact two-sided p = 0.041259765625.
TEST(PublishedExamples, WilcoxonOfDarwinsZeaMays)
{
    const std::vector<long double> d = {6, 8, 14, 16, 23, 24, 28, 29, 41, -48, 49, 56, 60, -67, 75};
    const TestResult r = Wilcoxon(d);
    EXPECT_EQ(r.method, Method::Exact);
    EXPECT_EQ(*r.statistic, 96);
    EXPECT_EQ(*r.p, 0.041259765625L);  // 1352 of the 32768 sign patterns: exact
}

// SciPy's scipy.stats.mannwhitneyu documentation, after Shier, R. (2004),
// The Mann-Whitney U Test, Mathematics Learning Support Centre: the ages at
// which five men and four women were diagnosed. Printed: U = 17, exact
// two-sided p = 0.1111 (14 of the 126 orders).
TEST(PublishedExamples, MannWhitneyOfTheAgesAtDiagnosis)
{
    const std::vector<long double> men = {19, 22, 16, 29, 24}, women = {20, 11, 17, 12};
    const TestResult r = MannWhitney(men, women);
    EXPECT_EQ(r.method, Method::Exact);
    EXPECT_EQ(*r.statistic, 17);
    EXPECT_NEAR(*r.p, 14.0L / 126, 1e-18L);
}

// Hit rates whose differences are equal in the data but not in their rounding.
TEST(Rounding, ValuesEqualInTheDataAreEqualInTheTests)
{
    const std::vector<long double> tenths = {0.7L - 0.6L, 0.4L - 0.3L, 0.9L - 0.8L, 0.6L - 0.5L};
    ASSERT_NE(tenths[0], tenths[1]);
    const TestResult t = PairedT(tenths, 0.95L);
    EXPECT_EQ(t.undefined, Undefined::NoVariation);
    EXPECT_NEAR(*t.estimate, 0.1L, 1e-18L);
    const std::vector<long double> fifths = {0.5L - 0.3L, 0.8L - 0.6L, 0.3L - 0.1L};
    EXPECT_EQ(WelchT(tenths, fifths, 0.95L).undefined, Undefined::NoVariation);
    EXPECT_EQ(RepeatedAnova({{0.7L, 0.6L, 0.5L}, {0.4L, 0.3L, 0.2L}, {0.9L, 0.8L, 0.7L}}).undefined,
              Undefined::NoVariation);
    // Five tied magnitudes, one of them negative: each ranked 3.
    const std::vector<long double> signs = {0.7L - 0.6L, 0.4L - 0.3L, 0.9L - 0.8L, 0.2L - 0.3L, 0.6L - 0.5L};
    const TestResult w = Wilcoxon(signs);
    EXPECT_EQ(w.method, Method::NormalCorrected);
    EXPECT_EQ(*w.statistic, 12);
}

// Beyond the t that Boost can evaluate the noncentral t at, the interval is
// left empty rather than ending the program.
TEST(Rounding, AnEffectIntervalOutOfReachIsEmpty)
{
    EXPECT_TRUE(NoncentralInterval(1e4L, 3, 0.95L));
    EXPECT_FALSE(NoncentralInterval(1e7L, 3, 0.95L));
}

// Degenerate data give a stated reason, never a NaN.
TEST(Degenerate, EachStatisticSaysWhyItIsMissing)
{
    const std::vector<long double> one = {1.5L}, same = {2, 2, 2, 2}, zeros = {0, 0, 0};
    const std::vector<long double> shifted = {1, 1, 1};
    EXPECT_EQ(PairedT(one, 0.95L).undefined, Undefined::TooFew);
    EXPECT_EQ(PairedT(zeros, 0.95L).undefined, Undefined::NoVariation);
    EXPECT_EQ(*PairedT(shifted, 0.95L).estimate, 1);  // the difference stays, the test cannot be made
    EXPECT_EQ(PairedT(shifted, 0.95L).undefined, Undefined::NoVariation);
    EXPECT_EQ(Wilcoxon(zeros).undefined, Undefined::NoDifferences);
    EXPECT_EQ(Wilcoxon({}).undefined, Undefined::TooFew);  // no participant in both conditions
    EXPECT_EQ(WelchT(one, same, 0.95L).undefined, Undefined::GroupOfOne);
    EXPECT_EQ(WelchT(same, same, 0.95L).undefined, Undefined::NoVariation);
    EXPECT_EQ(MannWhitney(same, same).undefined, Undefined::NoVariation);
    const Rows constant = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    EXPECT_EQ(RepeatedAnova(constant).undefined, Undefined::NoVariation);
    EXPECT_EQ(Friedman(constant).undefined, Undefined::NoVariation);
    EXPECT_EQ(RepeatedAnova({{1, 2, 3}}).undefined, Undefined::TooFew);
    EXPECT_EQ(WelchAnova({same, one, same}).undefined, Undefined::GroupOfOne);
    EXPECT_EQ(KruskalWallis({same, same, same}).undefined, Undefined::NoVariation);

    const Summary alone = Describe(one, 0.95L);
    EXPECT_EQ(*alone.mean, 1.5L);
    EXPECT_FALSE(alone.sd || alone.se || alone.lo || alone.hi);

    // A study of one participant: its summaries, and within tests that say so.
    IndexData data;
    data.participants = {"p1"};
    data.conditions = {"a", "b"};
    data.values = {{IndexData::Value{1, 0.2L}, IndexData::Value{2, 0.3L}}};
    data.testEachParticipant = true;
    const IndexAnalysis a = Analyze(data, 0.95L);
    ASSERT_EQ(a.within.size(), 2u);
    EXPECT_EQ(a.within[0].result.undefined, Undefined::TooFew);
    EXPECT_EQ(a.within[1].result.undefined, std::nullopt);  // one nonzero difference: Wilcoxon p = 1
    EXPECT_EQ(*a.within[1].result.p, 1);
    ASSERT_EQ(a.participantTests.size(), 1u);
    EXPECT_TRUE(a.participantTests[0].result.p);
}

}  // namespace
}  // namespace sdt::group
