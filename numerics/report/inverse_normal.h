#pragma once

namespace sdt::report {

// The deviate z with NormalCdf(z) = p. Throws NoDeviateError unless 0 < p < 1.
long double InverseNormal(long double p);

}  // namespace sdt::report
