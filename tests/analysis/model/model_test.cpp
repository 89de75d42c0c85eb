// The probit mixed model on data that strain it: every fit ends with
// finite estimates and says in words what is wrong, never NaN.
#include "analysis/model/analysis.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <span>

namespace sdt::model {
namespace {

// Participants in two conditions, each with `trials` signal and noise
// trials, their hits and false alarms given by `counts(p, condition)`.
template <class Counts>
ModelData Study(std::size_t participants, long double trials, Counts counts)
{
    ModelData d;
    d.participants = participants;
    d.conditions = 2;
    for (std::size_t p = 0; p < participants; ++p) {
        for (std::size_t c = 0; c < 2; ++c) {
            const auto [hits, fas] = counts(p, c);
            d.units.push_back({p, std::nullopt, c, 0, true, hits, trials});
            d.units.push_back({p, std::nullopt, c, 0, false, fas, trials});
        }
    }
    return d;
}

TEST(Model, HardDataEndWithStatedEstimates)
{
    struct Case {
        const char* name;
        ModelData data;
        bool singular, separated;
    };
    const auto varied = [](std::size_t p, std::size_t c) {
        return std::pair<long double, long double>(20 + (p * 7 + c * 3) % 9, 5 + (p * 5 + c) % 7);
    };
    const Case cases[] = {
        {"participants alike: no variation to estimate",
         Study(8, 40, [](std::size_t, std::size_t c) { return std::pair<long double, long double>(30 + c, 10); }), true,
         false},
        {"every hit in the second condition",
         Study(8, 40,
               [&](std::size_t p, std::size_t c) {
                   return c == 1 ? std::pair<long double, long double>(40, varied(p, c).second) : varied(p, c);
               }),
         false, true},
        {"one participant says yes to everything",
         Study(8, 40,
               [&](std::size_t p, std::size_t c) {
                   return p == 0 ? std::pair<long double, long double>(40, 40) : varied(p, c);
               }),
         false, false},
        {"one trial each",
         Study(6, 1,
               [](std::size_t p, std::size_t c) {
                   return std::pair<long double, long double>((p + c) % 2, (p * c) % 2);
               }),
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModelAnalysis a = AnalyzeModel(c.data, FitOptions{});
        const ModelFit& fit = a.fit;
        EXPECT_TRUE(std::isfinite(fit.logLikelihood));
        for (long double b : fit.beta) EXPECT_TRUE(std::isfinite(b));
        for (long double t : fit.theta) EXPECT_TRUE(std::isfinite(t));
        for (const auto& row : fit.betaCovariance) {
            for (long double v : row) EXPECT_TRUE(std::isfinite(v));
        }
        ASSERT_TRUE(fit.maxGradient);
        EXPECT_TRUE(std::isfinite(*fit.maxGradient));
        if (c.singular) {
            EXPECT_TRUE(fit.concerns.singular);
        }
        EXPECT_EQ(fit.concerns.separated, c.separated);
        EXPECT_EQ(fit.Converged(), !c.separated && !fit.concerns.notPositiveDefinite);
        for (const LikelihoodRatio& t : a.tests) {
            // A test of a separated fit has no statistic, one of a separated cell model none at all.
            if (c.separated) {
                EXPECT_EQ(t.state, TestState::Separated);
                EXPECT_FALSE(t.chiSquare || t.p);
                continue;
            }
            ASSERT_TRUE(t.chiSquare && t.p);
            EXPECT_TRUE(std::isfinite(*t.chiSquare) && std::isfinite(*t.p));
            EXPECT_GE(*t.chiSquare, 0);
        }
    }
}

// Participants who each see every item once, in two conditions, their
// answers given by `yes(p, item, signal)`: true or false, or a count of
// yes among `trials`.
template <class Yes>
ModelData Crossed(std::size_t participants, std::size_t items, Yes yes, long double trials = 1)
{
    ModelData d;
    d.participants = participants;
    d.items = items;
    d.conditions = 2;
    for (std::size_t p = 0; p < participants; ++p) {
        for (std::size_t i = 0; i < items; ++i) {
            const bool signal = (i / 2 + p) % 2 == 0;
            d.units.push_back({p, i, (i + p) % 2, 0, signal, static_cast<long double>(yes(p, i, signal)), trials});
        }
    }
    return d;
}

TEST(Model, CrossedHardDataEndWithStatedEstimates)
{
    // A fixed scramble of who says yes, more often to signal.
    const auto varied = [](std::size_t p, std::size_t i, bool signal) {
        return (p * 7 + i * 11 + (p * i) % 5) % 10 < (signal ? 7u : 3u);
    };
    struct Case {
        const char* name;
        ModelData data;
        bool singular, unbounded;
    };
    ModelData lonely = Crossed(8, 20, varied);
    lonely.units.push_back({0, 20, 0, 0, true, 1, 1});  // an item one participant saw once
    lonely.items = 21;
    const Case cases[] = {
        // Every participant's and every item's: three hits in four signal trials, one false alarm in four.
        {"items alike and participants alike",
         Crossed(
             8, 20, [](std::size_t, std::size_t, bool signal) { return signal ? 3 : 1; }, 4),
         true, false},
        {"an item everyone calls old",
         Crossed(8, 20, [&](std::size_t p, std::size_t i, bool signal) { return i == 3 || varied(p, i, signal); }),
         false, false},
        {"an item seen once", lonely, false, false},
        // A quarter of the items always answered wrongly, the rest always rightly.
        {"every item's answers all one way",
         Crossed(4, 8, [](std::size_t, std::size_t i, bool signal) { return (i % 4 < 3) == signal; }), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModelAnalysis a = AnalyzeModel(c.data, FitOptions{});
        const ModelFit& fit = a.fit;
        ASSERT_TRUE(fit.items);
        EXPECT_TRUE(std::isfinite(fit.logLikelihood));
        for (long double b : fit.beta) EXPECT_TRUE(std::isfinite(b));
        for (long double t : fit.theta) EXPECT_TRUE(std::isfinite(t));
        for (const auto& row : fit.betaCovariance) {
            for (long double v : row) EXPECT_TRUE(std::isfinite(v));
        }
        EXPECT_EQ(fit.modes.items.size(), c.data.items);
        if (c.singular) {
            EXPECT_TRUE(fit.concerns.singular);
        }
        EXPECT_EQ(fit.concerns.unboundedVariance, c.unbounded);
        for (const LikelihoodRatio& t : a.tests) {
            // Items all one way run the fixed effects to their bound as well: no test of them stands.
            if (fit.concerns.separated) {
                EXPECT_EQ(t.state, TestState::Separated);
                continue;
            }
            ASSERT_TRUE(t.chiSquare && t.p);
            EXPECT_TRUE(std::isfinite(*t.chiSquare) && std::isfinite(*t.p));
        }
    }
}

// The quadrature's points make the Laplace approximation exact where the
// integrand is Gaussian, and otherwise converge: 15 and 25 points agree.
TEST(Model, QuadratureConverges)
{
    const ModelData d = Study(10, 30, [](std::size_t p, std::size_t c) {
        return std::pair<long double, long double>(15 + (p * 5 + c * 3) % 12, 3 + (p * 3 + c) % 9);
    });
    const auto fifteen = MakeLikelihood(d, Design{}, RandomEffects::Correlated, 15);
    const auto twentyFive = MakeLikelihood(d, Design{}, RandomEffects::Correlated, 25);
    const auto laplace = MakeLikelihood(d, Design{}, RandomEffects::Correlated, 1);
    const std::vector<long double> theta = {0.4L, 0.1L, 0.3L}, beta = {0.1L, 0.2L, 1.2L, 1.5L};
    const long double a = *fifteen->LogLikelihood(theta, beta), b = *twentyFive->LogLikelihood(theta, beta);
    EXPECT_NEAR(a, b, 1e-10L * std::fabs(b));
    EXPECT_GT(std::fabs(*laplace->LogLikelihood(theta, beta) - b), 1e-6L)
        << "the Laplace approximation is no quadrature";
}

// A limit passed gives up inside an evaluation, which on a large design is
// long by itself, and a fit whose limit passed before it began has no
// estimate, no gradient, no optima to compare, and no test.
TEST(Model, ALimitStopsEvenTheFirstEvaluation)
{
    const ModelData alone = Study(6, 20, [](std::size_t p, std::size_t c) {
        return std::pair<long double, long double>(12 + (p + c) % 5, 4 + p % 3);
    });
    const ModelData crossed = Crossed(
        4, 8, [](std::size_t p, std::size_t i, bool signal) { return (p * 3 + i * 5) % 7 < (signal ? 5u : 2u); });
    const std::atomic<bool> stop{true};
    const std::vector<long double> theta = {0.4L, 0.1L, 0.3L, 0.2L, 0, 0.1L}, beta = {0.1L, 0.2L, 1.2L, 1.5L};
    for (const ModelData* d : {&alone, &crossed}) {
        const Limit passed{nullptr, std::chrono::steady_clock::now()}, stopped{&stop, std::nullopt};
        for (const Limit* limit : {&passed, &stopped}) {
            const auto likelihood = MakeLikelihood(*d, Design{}, RandomEffects::Correlated, 1, limit);
            EXPECT_FALSE(likelihood->LogLikelihood(std::span(theta).first(likelihood->ThetaCount()), beta));
        }
        EXPECT_TRUE(MakeLikelihood(*d, Design{}, RandomEffects::Correlated, 1)
                        ->LogLikelihood(std::span(theta).first(d->items ? 6 : 3), beta));

        FitOptions options;
        options.deadline = std::chrono::steady_clock::now();
        const ModelAnalysis a = AnalyzeModel(*d, options);
        EXPECT_FALSE(a.fit.evaluated);
        EXPECT_TRUE(a.fit.concerns.stopped);
        EXPECT_FALSE(a.fit.concerns.startsDisagree);
        EXPECT_FALSE(a.fit.maxGradient);
        EXPECT_FALSE(a.fit.Converged());
        ASSERT_EQ(a.tests.size(), 2u);
        for (const LikelihoodRatio& t : a.tests) {
            EXPECT_EQ(t.state, TestState::Stopped);
            EXPECT_FALSE(t.chiSquare || t.p || t.logLikelihoodFull);
        }
    }
}

}  // namespace
}  // namespace sdt::model
