// The rating models on counts that are exactly a model's probabilities
// (times a number of trials, so the maximum is known: the parameters that
// made them), and on the degenerate data a study produces.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/ratings/meta_d.h"
#include "analysis/ratings/models.h"
#include "analysis/ratings/roc.h"

namespace sdt::ratings {
namespace {

long double Phi(long double x) { return std::erfc(-x / std::numbers::sqrt2_v<long double>) / 2; }

// Counts in proportion to N(mean, sd)'s mass between ascending thresholds,
// the recollected share (ro) at the top level.
std::vector<long double> Expected(const std::vector<long double>& t, long double mean, long double sd,
                                  long double trials, long double ro = 0)
{
    std::vector<long double> counts;
    long double below = 0;
    for (std::size_t k = 0; k <= t.size(); ++k) {
        const long double upTo = k < t.size() ? Phi((t[k] - mean) / sd) : 1;
        counts.push_back(trials * (1 - ro) * (upTo - below));
        below = upTo;
    }
    counts.back() += trials * ro;
    return counts;
}

const std::vector<long double> kThresholds = {-0.9L, -0.2L, 0.4L, 1.1L, 1.6L};

TEST(RatingModels, RecoverTheParametersThatMadeTheCounts)
{
    struct Case {
        const char* name;
        RatingModel model;
        RatingCounts counts;
        std::vector<long double> shapes;
    } const cases[] = {
        {"equal variance",
         RatingModel::EqualVariance,
         {Expected(kThresholds, 0, 1, 300), Expected(kThresholds, 1.3L, 1, 200)},
         {1.3L}},
        {"unequal variance",
         RatingModel::UnequalVariance,
         {Expected(kThresholds, 0, 1, 300), Expected(kThresholds, 1.1L, 1.3L, 250)},
         {1.1L, 1.3L}},
        {"dual process",
         RatingModel::DualProcess,
         {Expected(kThresholds, 0, 1, 300), Expected(kThresholds, 0.8L, 1, 250, 0.3L)},
         {0.3L, 0.8L}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RatingFit fit = FitRatingModel(c.model, c.counts);
        ASSERT_EQ(fit.state, FitState::Fitted);
        for (std::size_t i = 0; i < c.shapes.size(); ++i) EXPECT_NEAR(fit.shapes[i], c.shapes[i], 1e-9L);
        ASSERT_EQ(fit.criteria.size(), kThresholds.size());
        for (std::size_t j = 0; j < kThresholds.size(); ++j) {
            EXPECT_NEAR(fit.criteria[j], kThresholds[kThresholds.size() - 1 - j], 1e-9L) << "c" << j + 1;
            EXPECT_TRUE(fit.criterionSe[j] && *fit.criterionSe[j] > 0);
        }
        EXPECT_NEAR(fit.g2, 0, 1e-12L);
        EXPECT_NEAR(fit.logLikelihood, SaturatedLogLikelihood(c.counts), 1e-12L);
        EXPECT_EQ(fit.df, 10 - static_cast<long double>(fit.parameters));
    }
}

TEST(RatingModels, DegenerateCellsEndInAStatedState)
{
    const RatingCounts equal{Expected(kThresholds, 0, 1, 300), Expected(kThresholds, 1.3L, 1, 200)};
    // Equal-variance data: the dual process's recollection stays at 0.
    const RatingFit dual = FitRatingModel(RatingModel::DualProcess, equal);
    EXPECT_EQ(dual.state, FitState::RecollectionAtZero);
    EXPECT_EQ(dual.shapes[0], 0);
    EXPECT_FALSE(dual.shapeSe[0]);
    EXPECT_NEAR(dual.logLikelihood, FitRatingModel(RatingModel::EqualVariance, equal).logLikelihood, 1e-12L);

    // A level no trial used: the criteria about it coincide, and the df counts the levels used.
    RatingCounts gap = equal;
    gap.noise.insert(gap.noise.begin() + 2, 0);
    gap.signal.insert(gap.signal.begin() + 2, 0);
    const RatingFit gapped = FitRatingModel(RatingModel::EqualVariance, gap);
    ASSERT_EQ(gapped.state, FitState::Fitted);
    ASSERT_EQ(gapped.criteria.size(), 6u);
    EXPECT_EQ(gapped.criteria[3], gapped.criteria[4]);
    EXPECT_NEAR(gapped.shapes[0], 1.3L, 1e-9L);
    EXPECT_EQ(gapped.df, 4);

    // An unused top level: its criterion is infinite.
    RatingCounts top = equal;
    top.noise.push_back(0);
    top.signal.push_back(0);
    const RatingFit topped = FitRatingModel(RatingModel::EqualVariance, top);
    EXPECT_TRUE(std::isinf(topped.criteria[0]) && topped.criteria[0] > 0);
    EXPECT_FALSE(topped.criterionSe[0]);

    struct Case {
        const char* name;
        RatingCounts counts;
        RatingModel model;
        FitState state;
    } const cases[] = {
        {"every signal trial above every noise trial",
         {{5, 3, 0, 0}, {0, 0, 2, 6}},
         RatingModel::UnequalVariance,
         FitState::Unbounded},
        {"noise all at the lowest level",
         {{9, 0, 0, 0}, {2, 3, 2, 6}},
         RatingModel::EqualVariance,
         FitState::Unbounded},
        {"one level for everything", {{0, 7, 0}, {0, 9, 0}}, RatingModel::EqualVariance, FitState::OneLevel},
        {"a yes/no table has no room for sigma",
         {{7, 3}, {2, 8}},
         RatingModel::UnequalVariance,
         FitState::NotIdentified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RatingFit fit = FitRatingModel(c.model, c.counts);
        EXPECT_EQ(fit.state, c.state);
        EXPECT_TRUE(std::isfinite(fit.logLikelihood));
        if (c.state == FitState::Unbounded) {
            EXPECT_NEAR(fit.logLikelihood, SaturatedLogLikelihood(c.counts), 1e-9L);
        }
    }
    // A yes/no table fits the equal-variance model exactly, with nothing left over.
    const RatingFit yesNo = FitRatingModel(RatingModel::EqualVariance, {{7, 3}, {2, 8}});
    EXPECT_EQ(yesNo.df, 0);
    EXPECT_FALSE(yesNo.p);
    EXPECT_NEAR(yesNo.shapes[0], 0.8416212335729143L + 0.5244005127080407L, 1e-13L);
}

TEST(RatingRoc, PointsAreaAndLine)
{
    const RatingCounts counts{{2, 1, 1}, {0, 1, 3}};
    const std::vector<RocPoint> points = RocPoints(counts);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].hitRate, 0.75L);
    EXPECT_EQ(points[0].falseAlarmRate, 0.25L);
    EXPECT_FALSE(points[1].zHit);  // a hit rate of 1
    const std::optional<AreaUnderRoc> area = Auc(counts, 0.95L);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->auc, 0.8125L);  // the trapezoids by hand
    EXPECT_FALSE(Zroc(points));     // one point with both deviates

    const RatingCounts straight{Expected(kThresholds, 0, 1, 300), Expected(kThresholds, 1, 1.25L, 300)};
    const std::optional<ZrocLine> line = Zroc(RocPoints(straight));
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->slope, 1 / 1.25L, 1e-15L);
    EXPECT_NEAR(line->intercept, 1 / 1.25L, 1e-15L);
    EXPECT_EQ(line->points, 5u);
}

TEST(MetaD, EqualsDPrimeWhereConfidenceFollowsTheModel)
{
    // Six levels from one equal-variance observer: confidence carries all
    // of d', so meta-d' = d' and the M-ratio is 1.
    const std::vector<long double> t = {-1.0L, -0.3L, 0.2L, 0.8L, 1.5L};
    const MetaD meta = FitMetaD({Expected(t, -0.75L, 1, 400), Expected(t, 0.75L, 1, 400)});
    ASSERT_EQ(meta.state, MetaState::Fitted);
    EXPECT_NEAR(meta.dprime, 1.5L, 1e-12L);
    EXPECT_NEAR(meta.c, 0.2L, 1e-12L);
    EXPECT_NEAR(meta.metaDPrime, 1.5L, 1e-9L);
    EXPECT_NEAR(meta.mRatio, 1, 1e-9L);
    EXPECT_TRUE(meta.metaDPrimeSe && *meta.metaDPrimeSe > 0);

    struct Case {
        const char* name;
        RatingCounts counts;
        MetaState state;
    } const cases[] = {
        {"odd levels", {{3, 2, 1}, {1, 2, 3}}, MetaState::OddLevels},
        {"no false alarms", {{3, 2, 0, 0}, {1, 2, 3, 4}}, MetaState::RateAtBound},
        {"d' of 0", {{1, 2, 2, 1}, {2, 1, 1, 2}}, MetaState::NoSensitivity},
    };
    for (const Case& c : cases) EXPECT_EQ(FitMetaD(c.counts).state, c.state) << c.name;
}

}  // namespace
}  // namespace sdt::ratings
