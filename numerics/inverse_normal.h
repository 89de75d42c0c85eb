#pragma once

#include "numerics/extended.h"

namespace sdt {

// The deviate z with NormalCdf(z) = p. Throws NoDeviateError unless 0 < p < 1.
long double InverseNormal(long double p);

}  // namespace sdt
