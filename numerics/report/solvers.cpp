#include "numerics/report/solvers.h"

#include <atomic>
#include <cmath>

#include "numerics/report/checked_arithmetic.h"

namespace sdt::report {

namespace {

constexpr int kNewtonSteps = 20;
constexpr long double kAbsoluteFloor = 1e-14L;

std::atomic<BadBracketHandler> badBracketHandler{nullptr};

}  // namespace

void SetBadBracketHandler(BadBracketHandler handler) { badBracketHandler = handler; }

void SolveNewton(long double& x, RealFunction f, RealFunction df, long double target, long double tolerance)
{
    for (int step = 1; step <= kNewtonSteps; ++step) {
        const long double x0 = x;
        const long double fx = f(x0);
        const long double x1 = Sum(x0, Quotient(target - fx, df(x0)));
        x = x1;
        const long double scale = std::fabs(x0) + std::fabs(x1);
        if (std::fabs(x1 - x0) < tolerance * scale) return;
        if (scale < kAbsoluteFloor) return;
    }
    long double lower = x;
    do {
        lower = lower - 1;
    } while (!(f(lower) < target));
    long double upper = x;
    do {
        upper = upper + 1;
    } while (!(f(upper) > target));
    SolveBisection(f, x, 1, target, lower, upper, tolerance);
}

void SolveBisection(RealFunction f, long double& x, long double direction, long double target, long double lower,
                    long double upper, long double tolerance)
{
    const long double atLower = f(lower);
    const long double atUpper = f(upper);
    if ((atUpper - target) * (atLower - target) > 0) {
        if (BadBracketHandler handler = badBracketHandler) handler();
    }
    for (;;) {
        const long double middle = (lower + upper) * 0.5L;
        if (direction * (f(middle) - target) > 0) {
            upper = middle;
        } else {
            lower = middle;
        }
        if (tolerance * std::fabs(upper) > std::fabs(upper - lower)) break;
        if (std::fabs(lower) + std::fabs(upper) < kAbsoluteFloor) break;
    }
    x = (lower + upper) * 0.5L;
}

}  // namespace sdt::report
