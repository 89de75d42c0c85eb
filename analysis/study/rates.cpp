#include "analysis/study/rates.h"

#include <cmath>

namespace sdt::study {
namespace {

void CheckCount(long double value, int session, InputField field)
{
    if (!(value >= 0) || std::isinf(value) || value != std::floor(value)) {
        throw InputError(InputErrorKind::NotACount, session, field);
    }
    if (value > kMaxCount) throw InputError(InputErrorKind::CountTooLarge, session, field);
}

void CheckTrials(long double trials, int session, InputField field)
{
    CheckCount(trials, session, field);
    if (trials == 0) throw InputError(InputErrorKind::NoTrials, session, field);
}

void CheckRate(long double rate, int session, InputField field)
{
    if (!(rate >= 0 && rate <= 1)) throw InputError(InputErrorKind::RateOutOfRange, session, field);
}

// What the correction adds to a count k of n trials, and to n.
struct Offsets {
    long double count;
    long double trials;
};

Offsets CountOffsets(long double k, long double n, Correction correction)
{
    switch (correction) {
    case Correction::LogLinear: return {0.5L, 1};
    case Correction::Half:
        if (k == 0) return {0.5L, 0};
        if (k == n) return {-0.5L, 0};
        break;
    case Correction::None: break;
    }
    return {0, 0};
}

Probability FromCount(long double k, long double n, Correction correction)
{
    const Offsets offsets = CountOffsets(k, n, correction);
    return accurate::ProbabilityFromCounts(k, n, offsets.count, offsets.trials);
}

// Exact: counts stay below 2^62 and the offsets are halves.
Ratio RatioFromCount(long double k, long double n, Correction correction)
{
    const Offsets offsets = CountOffsets(k, n, correction);
    return {k + offsets.count, n + offsets.trials};
}

Probability FromRate(long double rate, long double n, Correction correction)
{
    const Probability given = accurate::ProbabilityFromRate(rate);
    switch (correction) {
    case Correction::LogLinear:
        // (rate n + 0.5) / (n + 1), each form from its own numerator, rounded once.
        return {std::fma(given.p, n, 0.5L) / (n + 1), std::fma(given.q, n, 0.5L) / (n + 1), given.d * n / (n + 1)};
    case Correction::Half:
        if (rate == 0) return accurate::ProbabilityFromCounts(0, n, 0.5L, 0);
        if (rate == 1) return accurate::ProbabilityFromCounts(n, n, -0.5L, 0);
        break;
    case Correction::None: break;
    }
    return given;
}

struct Visitor {
    Correction correction;
    int session;
    SessionRates operator()(const CountSession& counts) const
    {
        CheckCount(counts.hits, session, InputField::Hits);
        CheckTrials(counts.signalTrials, session, InputField::SignalTrials);
        CheckCount(counts.falseAlarms, session, InputField::FalseAlarms);
        CheckTrials(counts.noiseTrials, session, InputField::NoiseTrials);
        if (counts.hits > counts.signalTrials) {
            throw InputError(InputErrorKind::HitsExceedTrials, session, InputField::Hits);
        }
        if (counts.falseAlarms > counts.noiseTrials) {
            throw InputError(InputErrorKind::FalseAlarmsExceedTrials, session, InputField::FalseAlarms);
        }
        return {FromCount(counts.hits, counts.signalTrials, correction),
                FromCount(counts.falseAlarms, counts.noiseTrials, correction),
                counts.signalTrials,
                counts.noiseTrials,
                RatioFromCount(counts.hits, counts.signalTrials, correction),
                RatioFromCount(counts.falseAlarms, counts.noiseTrials, correction)};
    }

    SessionRates operator()(const RateSession& rates) const
    {
        CheckRate(rates.hitRate, session, InputField::HitRate);
        CheckTrials(rates.signalTrials, session, InputField::SignalTrials);
        CheckRate(rates.falseAlarmRate, session, InputField::FalseAlarmRate);
        CheckTrials(rates.noiseTrials, session, InputField::NoiseTrials);
        return {FromRate(rates.hitRate, rates.signalTrials, correction),
                FromRate(rates.falseAlarmRate, rates.noiseTrials, correction),
                rates.signalTrials,
                rates.noiseTrials,
                std::nullopt,
                std::nullopt};
    }
};

}  // namespace

SessionRates CorrectedRates(const SessionInput& input, Correction correction, int session)
{
    return std::visit(Visitor{correction, session}, input);
}

}  // namespace sdt::study
