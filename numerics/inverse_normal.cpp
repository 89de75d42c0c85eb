#include "numerics/inverse_normal.h"

#include "numerics/calculation_error.h"
#include "numerics/normal.h"
#include "numerics/solvers.h"

namespace sdt {

long double InverseNormal(long double p)
{
    if (!(p > 0 && p < 1)) throw NoDeviateError();
    long double x = 0;
    SolveNewton(x, NormalCdf, NormalDensity, p, 1e-12L);
    return x;
}

}  // namespace sdt
