#pragma once

#include <cstdint>

namespace sdt::report {

struct SessionRates {
    long double f;  // false-alarm rate
    long double h;  // hit rate
};

struct SessionIndices {
    long double Lambda;
    long double LambdaVar;
    long double LambdaSE;
    long double DPrime;
    long double DPrimeVar;
    long double DPrimeSE;
    long double LogB;
    long double LogBVar;
    long double LogBSE;
};

struct ComparisonResult {
    long double LambdaZ;
    long double LambdaP;
    long double DPrimeZ;
    long double DPrimeP;
    long double LogBZ;
    long double LogBP;
};

// The points at which a value of a record is complete, in the order the
// record is computed. The report writes its lines at these points, so what
// stands in the report when a step fails follows from this order alone.
enum class IndexStep { Lambda, LambdaSE, DPrime, DPrimeSE, LogB, LogBSE };
enum class TestStep { LambdaZ, LambdaP, DPrimeZ, DPrimeP, LogBZ, LogBP };

class StepObserver {
public:
    virtual void Reached(IndexStep step, const SessionIndices& partial) = 0;
    virtual void Reached(TestStep step, const ComparisonResult& partial) = 0;

protected:
    ~StepObserver() = default;
};

// Both throw CalculationError at the step that fails; no partial record is returned.
SessionIndices ComputeSessionIndices(SessionRates rates, std::int32_t n, StepObserver* observer = nullptr);
ComparisonResult CompareSessions(const SessionIndices& first, const SessionIndices& second,
                                 StepObserver* observer = nullptr);

}  // namespace sdt::report
