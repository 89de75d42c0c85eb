// Seeded random sessions: relations between results that must hold for
// every input, not just the tabulated examples.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "analysis/report/session_indices.h"

namespace sdt::report {
namespace {

constexpr int kCases = 3000;
const long double kUlpAtOne = std::ldexp(1.0L, -63);

class Sessions {
public:
    explicit Sessions(std::uint64_t seed) : random_(seed) {}

    // Rates across the whole open interval, the tails included.
    long double Rate()
    {
        std::uniform_real_distribution<double> uniform(0, 1);
        const long double u = uniform(random_);
        switch (random_() % 3) {
        case 0: return 0.001L + 0.998L * u;
        case 1: return std::pow(10.0L, -1 - 14 * u);
        default: return 1 - std::pow(10.0L, -1 - 14 * u);
        }
    }
    SessionRates Rates() { return {Rate(), Rate()}; }
    std::int32_t Count() { return 1 + static_cast<std::int32_t>(random_() % (1u << 30)); }

private:
    std::mt19937_64 random_;
};

TEST(Properties, SwappingSessionsFlipsEveryZAndKeepsEveryP)
{
    Sessions random(1);
    for (int i = 0; i < kCases; ++i) {
        const std::int32_t n = random.Count();
        const SessionIndices a = ComputeSessionIndices(random.Rates(), n);
        const SessionIndices b = ComputeSessionIndices(random.Rates(), n);
        const ComparisonResult ab = CompareSessions(a, b);
        const ComparisonResult ba = CompareSessions(b, a);
        ASSERT_EQ(ab.LambdaZ, -ba.LambdaZ);
        ASSERT_EQ(ab.DPrimeZ, -ba.DPrimeZ);
        ASSERT_EQ(ab.LogBZ, -ba.LogBZ);
        // 0.5 - I and 1 - (I + 0.5) round differently in their last bits.
        ASSERT_LE(std::fabs(ab.LambdaP - ba.LambdaP), 2 * kUlpAtOne);
        ASSERT_LE(std::fabs(ab.DPrimeP - ba.DPrimeP), 2 * kUlpAtOne);
        ASSERT_LE(std::fabs(ab.LogBP - ba.LogBP), 2 * kUlpAtOne);
    }
}

TEST(Properties, DoublingNDividesEveryStandardErrorByRootTwo)
{
    Sessions random(2);
    const long double root2 = std::sqrt(2.0L);
    for (int i = 0; i < kCases; ++i) {
        const SessionRates rates = random.Rates();
        const std::int32_t n = random.Count();
        const SessionIndices once = ComputeSessionIndices(rates, n);
        const SessionIndices twice = ComputeSessionIndices(rates, 2 * n);
        ASSERT_EQ(once.Lambda, twice.Lambda);
        ASSERT_EQ(once.DPrime, twice.DPrime);
        ASSERT_EQ(once.LogB, twice.LogB);
        for (auto [se1, se2] :
             {std::pair{once.LambdaSE, twice.LambdaSE}, {once.DPrimeSE, twice.DPrimeSE}, {once.LogBSE, twice.LogBSE}}) {
            ASSERT_LE(std::fabs(se1 / root2 - se2), 4 * kUlpAtOne * se2) << double(rates.f) << " " << double(rates.h);
        }
    }
}

TEST(Properties, IdenticalSessionsGiveZeroAndAHalf)
{
    Sessions random(3);
    for (int i = 0; i < kCases; ++i) {
        const SessionIndices s = ComputeSessionIndices(random.Rates(), random.Count());
        if (s.LogBVar == 0) continue;  // both tests of LogB would divide 0 by 0
        const ComparisonResult r = CompareSessions(s, s);
        for (long double z : {r.LambdaZ, r.DPrimeZ, r.LogBZ}) {
            ASSERT_EQ(z, 0.0L);
            ASSERT_FALSE(std::signbit(z));
        }
        for (long double p : {r.LambdaP, r.DPrimeP, r.LogBP}) ASSERT_EQ(p, 0.5L);
    }
}

TEST(Properties, EqualRatesGiveNoSensitivityAndNoBias)
{
    Sessions random(4);
    for (int i = 0; i < kCases; ++i) {
        const long double rate = random.Rate();
        const SessionIndices s = ComputeSessionIndices({rate, rate}, random.Count());
        ASSERT_EQ(s.DPrime, 0.0L) << double(rate);
        ASSERT_EQ(s.LogB, 0.0L) << double(rate);
    }
}

}  // namespace
}  // namespace sdt::report
