// Any five input texts give a refusal, the 30 report lines, or fewer lines
// and one error of a known kind; no line ever shows an infinity or a NaN.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/comparison_report.h"
#include "numerics/calculation_error.h"
#include "numerics/solvers.h"
#include "ui/input_syntax.h"

namespace {

void NoBadBracket(const char*) { std::abort(); }

const char* const kLabels[] = {
    "N = ", " ", "Session 1...", "f = ", "h = ", "Lambda = ", "SE(Lambda) = ", "d' = ",
    "SE(d') = ", "LogB = ", "SE(LogB) = ", " ", "Session 2...", "f = ", "h = ", "Lambda = ",
    "SE(Lambda) = ", "d' = ", "SE(d') = ", "LogB = ", "SE(LogB) = ", " ",
    "H0: Lambda1 = Lambda2", "z = ", " ", "H0: d1 = d2", "z = ", " ", "H0: LogB1 = LogB2", "z = ",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sdt::SetBadBracketHandler(NoBadBracket);
    std::vector<std::string_view> texts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int i = 0; i < 5; ++i) {
        const auto end = rest.find('\n');
        texts.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }

    long double rates[4];
    std::int32_t n;
    try {
        for (int i = 0; i < 4; ++i) rates[i] = sdt::ParseRate(texts[i], U'.');
        n = sdt::ParseTrialCount(texts[4]);
    } catch (const sdt::InputRefused&) {
        return 0;
    }

    std::vector<std::string> lines;
    bool stopped = false;
    try {
        sdt::WriteComparisonReport({rates[0], rates[1]}, {rates[2], rates[3]}, n,
                                   [&](const std::string& line) { lines.push_back(line); }, U'.');
    } catch (const sdt::FloatError&) {
        stopped = true;
    } catch (const sdt::NoDeviateError&) {
        stopped = true;
    }
    if (stopped ? lines.size() >= 30 : lines.size() != 30) std::abort();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!line.starts_with(kLabels[i])) std::abort();
        for (const char* bad : {"INF", "NAN", "inf", "nan"}) {
            if (line.find(bad) != std::string::npos) std::abort();
        }
    }
    return 0;
}
