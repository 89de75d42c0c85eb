#pragma once

#include <memory>

#include "analysis/model/likelihood.h"

namespace sdt::model {

// Random effects by participant alone: the integral is a product of one
// small integral per participant, each found about its mode with the
// curvature of Fisher's information there, as lme4 takes them.
std::unique_ptr<Likelihood> MakeParticipantLikelihood(const ModelData& data, const Design& design, RandomEffects random,
                                                      int points, const Limit* limit = nullptr);

}  // namespace sdt::model
