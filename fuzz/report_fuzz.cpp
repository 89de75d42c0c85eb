// Any five input texts give a refusal, the 30 report lines, or fewer lines
// and one error of a known kind; no line ever shows an infinity or a NaN.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/report/comparison_input.h"
#include "analysis/report/comparison_report.h"
#include "analysis/report/report_values.h"
#include "numerics/report/calculation_error.h"
#include "numerics/report/solvers.h"

namespace {

void NoBadBracket() { std::abort(); }

// What each report line begins with, in order.
std::vector<std::string> LineLabels()
{
    std::vector<std::string> labels = {"N = "};
    for (const char* session : {"Session 1...", "Session 2..."}) {
        labels.insert(labels.end(), {" ", session, "f = ", "h = "});
        for (const sdt::report::SessionValue& value : sdt::report::kSessionValues) labels.push_back(value.label);
    }
    for (const sdt::report::TestValues& test : sdt::report::kTestValues)
        labels.insert(labels.end(), {" ", test.heading, "z = "});
    return labels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<std::string> kLabels = LineLabels();
    sdt::report::SetBadBracketHandler(NoBadBracket);
    sdt::report::ComparisonTexts texts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (std::string_view& text : texts) {
        const auto end = rest.find('\n');
        text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }

    sdt::report::ComparisonInput input;
    try {
        input = sdt::report::ReadComparisonInput(texts, U'.');
    } catch (const sdt::report::InputRefused&) {
        return 0;
    }

    std::vector<std::string> lines;
    bool stopped = false;
    try {
        sdt::report::WriteComparisonReport(
            input.first, input.second, input.n, [&](const std::string& line) { lines.push_back(line); }, U'.');
    } catch (const sdt::report::FloatError&) {
        stopped = true;
    } catch (const sdt::report::NoDeviateError&) {
        stopped = true;
    }
    if (kLabels.size() != sdt::report::kReportLineCount) std::abort();
    if (stopped ? lines.size() >= kLabels.size() : lines.size() != kLabels.size()) std::abort();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!line.starts_with(kLabels[i])) std::abort();
        for (const char* bad : {"INF", "NAN", "inf", "nan"}) {
            if (line.find(bad) != std::string::npos) std::abort();
        }
    }
    return 0;
}
