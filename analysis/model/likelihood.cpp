#include "analysis/model/likelihood.h"

#include "analysis/model/crossed_likelihood.h"
#include "analysis/model/participant_likelihood.h"

namespace sdt::model {

std::unique_ptr<Likelihood> MakeLikelihood(const ModelData& data, const Design& design, RandomEffects random,
                                           int points, const Limit* limit)
{
    if (data.items > 0) return MakeCrossedLikelihood(data, design, random, limit);
    return MakeParticipantLikelihood(data, design, random, points, limit);
}

}  // namespace sdt::model
