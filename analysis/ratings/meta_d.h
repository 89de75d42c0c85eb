#pragma once

#include <optional>

#include "analysis/ratings/counts.h"

namespace sdt::ratings {

enum class MetaState {
    Fitted,
    OddLevels,      // no middle to split the scale into "no" and "yes"
    RateAtBound,    // the yes/no table's hit or false-alarm rate is 0 or 1: no d'
    NoSensitivity,  // d' = 0: the criterion's ratio to it is undefined
    NoConfidence,   // one level used on each side: confidence tells nothing
    Unbounded,      // confidence separates correct from wrong answers: meta-d' has no finite estimate
};

// Meta-d' as Maniscalco and Lau (2012): d' and c from the yes/no table of
// the scale split at its middle; then the d' (meta-d') that best explains
// the confidence given each stimulus and answer, the criterion held at the
// same ratio to it (c / d'), the confidence criteria free and ordered.
struct MetaD {
    MetaState state = MetaState::Fitted;
    long double dprime = 0, c = 0;
    long double metaDPrime = 0;
    std::optional<long double> metaDPrimeSe;  // observed information; none where not positive definite
    long double mRatio = 0, mDiff = 0;
    long double logLikelihood = 0;  // of confidence given stimulus and answer, the multinomial constants included
    bool startsDisagree = false;
};

// Maniscalco and Lau's own code can add 1/(2n) to every count, n the
// levels of a side, so that a cell with a rate of 0 or 1 keeps a meta-d'.
enum class MetaPadding { None, HalfOverLevels };

// The padded fit is the fit of the padded counts, d' and c included.
MetaD FitMetaD(const RatingCounts& counts, MetaPadding padding = MetaPadding::None);

}  // namespace sdt::ratings
