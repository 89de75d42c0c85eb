#include "analysis/report/comparison_report.h"

#include "analysis/report/number_text.h"
#include "analysis/report/report_values.h"

namespace sdt::report {

namespace {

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
        const SessionValue& value = SessionValueOf(step);
        sink_(value.label + Number(s.*value.field));
    }

    // A test's separator and heading follow its z, so a failing z leaves
    // the report at the previous test's line.
    void Reached(TestStep step, const ComparisonResult& r) override
    {
        const TestValues& test = TestOf(step);
        if (step == test.zStep) {
            Line(" ");
            Line(test.heading);
        } else {
            sink_("z = " + Number(r.*test.z) + "    p = " + Number(r.*test.p));
        }
    }

private:
    std::string Number(long double value) const { return GeneralNumberText(value, kResultPrecision, separator_); }

    const LineSink& sink_;
    char32_t separator_;
};

}  // namespace

void WriteComparisonReport(SessionRates first, SessionRates second, std::int32_t n, const LineSink& sink,
                           char32_t separator)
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

}  // namespace sdt::report
