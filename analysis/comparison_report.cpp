#include "analysis/comparison_report.h"

#include "analysis/number_text.h"

namespace sdt {

namespace {

constexpr int kRatePrecision = 15;
constexpr int kResultPrecision = 5;

class ReportLines final : public StepObserver {
public:
    ReportLines(const LineSink& sink, char32_t separator) : sink_(sink), separator_(separator) {}

    void Line(const std::string& text) { sink_(text); }

    void Rate(const char* label, long double value)
    {
        sink_(label + GeneralNumberText(value, kRatePrecision, separator_));
    }

    void Reached(IndexStep step, const SessionIndices& s) override
    {
        switch (step) {
        case IndexStep::Lambda: return Result("Lambda = ", s.Lambda);
        case IndexStep::LambdaSE: return Result("SE(Lambda) = ", s.LambdaSE);
        case IndexStep::DPrime: return Result("d' = ", s.DPrime);
        case IndexStep::DPrimeSE: return Result("SE(d') = ", s.DPrimeSE);
        case IndexStep::LogB: return Result("LogB = ", s.LogB);
        case IndexStep::LogBSE: return Result("SE(LogB) = ", s.LogBSE);
        }
    }

    // A test's separator and heading follow its z, so a failing z leaves
    // the report at the previous test's line.
    void Reached(TestStep step, const ComparisonResult& r) override
    {
        switch (step) {
        case TestStep::LambdaZ: return Heading("H0: Lambda1 = Lambda2");
        case TestStep::LambdaP: return Test(r.LambdaZ, r.LambdaP);
        case TestStep::DPrimeZ: return Heading("H0: d1 = d2");
        case TestStep::DPrimeP: return Test(r.DPrimeZ, r.DPrimeP);
        case TestStep::LogBZ: return Heading("H0: LogB1 = LogB2");
        case TestStep::LogBP: return Test(r.LogBZ, r.LogBP);
        }
    }

private:
    std::string Number(long double value) const
    {
        return GeneralNumberText(value, kResultPrecision, separator_);
    }

    void Result(const char* label, long double value) { sink_(label + Number(value)); }

    void Heading(const std::string& text)
    {
        Line(" ");
        Line(text);
    }

    void Test(long double z, long double p)
    {
        sink_("z = " + Number(z) + "    p = " + Number(p));
    }

    const LineSink& sink_;
    char32_t separator_;
};

}  // namespace

void WriteComparisonReport(SessionRates first, SessionRates second, std::int32_t n,
                           const LineSink& sink, char32_t separator)
{
    ReportLines lines(sink, separator);
    lines.Line("N = " + IntegerText(n));
    lines.Line(" ");
    lines.Line("Session 1...");
    lines.Rate("f = ", first.f);
    lines.Rate("h = ", first.h);
    const SessionIndices one = ComputeSessionIndices(first, n, &lines);
    lines.Line(" ");
    lines.Line("Session 2...");
    lines.Rate("f = ", second.f);
    lines.Rate("h = ", second.h);
    const SessionIndices two = ComputeSessionIndices(second, n, &lines);
    CompareSessions(one, two, &lines);
}

}  // namespace sdt
