#include "analysis/report/session_indices.h"

#include "numerics/report/checked_arithmetic.h"
#include "numerics/report/inverse_normal.h"
#include "numerics/report/normal.h"

namespace sdt::report {

namespace {

template <class Step, class Record>
void Notify(StepObserver* observer, Step step, const Record& partial)
{
    if (observer) observer->Reached(step, partial);
}

// ((1 - rate) * rate) / n
long double BinomialVariance(long double rate, std::int32_t n)
{
    return Quotient(Product(1 - rate, rate), static_cast<long double>(n));
}

long double SquaredDensity(long double x)
{
    const long double density = NormalDensity(x);
    return Product(density, density);
}

// (x1 - x2) / sqrt(var1 + var2)
long double TestZ(long double x1, long double x2, long double var1, long double var2)
{
    return Quotient(Difference(x1, x2), SquareRoot(Sum(var1, var2)));
}

}  // namespace

SessionIndices ComputeSessionIndices(SessionRates rates, std::int32_t n, StepObserver* observer)
{
    SessionIndices r{};
    const long double zf = InverseNormal(rates.f);
    r.Lambda = -zf;
    Notify(observer, IndexStep::Lambda, r);

    const long double vf = BinomialVariance(rates.f, n);
    const long double lambdaDensity2 = SquaredDensity(r.Lambda);
    r.LambdaVar = Quotient(vf, lambdaDensity2);
    r.LambdaSE = SquareRoot(r.LambdaVar);
    Notify(observer, IndexStep::LambdaSE, r);

    const long double zh = InverseNormal(rates.h);
    r.DPrime = Difference(zh, zf);
    Notify(observer, IndexStep::DPrime, r);

    const long double vh = BinomialVariance(rates.h, n);
    const long double a = Difference(r.DPrime, r.Lambda);
    const long double hitDensity2 = SquaredDensity(a);
    // vf / phi(Lambda)^2 is LambdaVar, already rounded the same way.
    r.DPrimeVar = Sum(r.LambdaVar, Quotient(vh, hitDensity2));
    r.DPrimeSE = SquareRoot(r.DPrimeVar);
    Notify(observer, IndexStep::DPrimeSE, r);

    r.LogB = Product(Difference(Product(zf, zf), Product(zh, zh)), 0.5L);
    Notify(observer, IndexStep::LogB, r);

    r.LogBVar = Sum(Quotient(Product(Product(r.Lambda, r.Lambda), vf), lambdaDensity2),
                    Quotient(Product(Product(a, a), vh), hitDensity2));
    r.LogBSE = SquareRoot(r.LogBVar);
    Notify(observer, IndexStep::LogBSE, r);
    return r;
}

ComparisonResult CompareSessions(const SessionIndices& first, const SessionIndices& second, StepObserver* observer)
{
    ComparisonResult r{};
    r.LambdaZ = TestZ(first.Lambda, second.Lambda, first.LambdaVar, second.LambdaVar);
    Notify(observer, TestStep::LambdaZ, r);
    r.LambdaP = NormalTailP(r.LambdaZ);
    Notify(observer, TestStep::LambdaP, r);

    r.DPrimeZ = TestZ(first.DPrime, second.DPrime, first.DPrimeVar, second.DPrimeVar);
    Notify(observer, TestStep::DPrimeZ, r);
    r.DPrimeP = NormalTailP(r.DPrimeZ);
    Notify(observer, TestStep::DPrimeP, r);

    r.LogBZ = TestZ(first.LogB, second.LogB, first.LogBVar, second.LogBVar);
    Notify(observer, TestStep::LogBZ, r);
    r.LogBP = NormalTailP(r.LogBZ);
    Notify(observer, TestStep::LogBP, r);
    return r;
}

}  // namespace sdt::report
