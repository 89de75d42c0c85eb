#pragma once

namespace sdt::report {

using RealFunction = long double (*)(long double);

// Newton's method from the value in x; after 20 steps without convergence it
// brackets the root by unit steps and finishes by bisection. The root is left in x.
void SolveNewton(long double& x, RealFunction f, RealFunction df, long double target, long double tolerance);

// direction +1 for an f increasing from lower to upper, -1 for a decreasing one.
void SolveBisection(RealFunction f, long double& x, long double direction, long double target, long double lower,
                    long double upper, long double tolerance);

// Told about a bad bracket; the bisection goes on after it returns. The
// application installs one that tells the user (and may ask to quit).
using BadBracketHandler = void (*)();
void SetBadBracketHandler(BadBracketHandler handler);

}  // namespace sdt::report
