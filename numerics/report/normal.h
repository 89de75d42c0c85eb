#pragma once

namespace sdt::report {

long double NormalDensity(long double x);       // phi(x)
long double NormalHalfIntegral(long double x);  // integral of phi from 0 to |x|
long double NormalCdf(long double x);           // Phi(x), held within [0, 1]
long double NormalTailP(long double x);         // the tail beyond |x| on one side

}  // namespace sdt::report
