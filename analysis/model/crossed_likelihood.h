#pragma once

#include <memory>

#include "analysis/model/likelihood.h"

namespace sdt::model {

// Random effects of participants and of items, crossed: the Laplace
// approximation of one integral over them all, its information's sparse
// Cholesky factor giving the determinant.
std::unique_ptr<Likelihood> MakeCrossedLikelihood(const ModelData& data, const Design& design, RandomEffects random,
                                                  const Limit* limit = nullptr);

}  // namespace sdt::model
