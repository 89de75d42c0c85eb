#include "app/study_report.h"
#include "runs/table_words.h"

#include <algorithm>
#include <variant>

#include "analysis/study/columns.h"
#include "analysis/study/number_text.h"
#include "io/texts.h"

namespace sdt::terminal {

using namespace study;

namespace {

constexpr char kUndefined[] = "-";

std::string Padded(std::string text, std::size_t width)
{
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

class NumberWriter {
public:
    explicit NumberWriter(int digits) : digits_(digits) {}
    std::string operator()(const Value& value, const std::optional<Ratio>& exact = std::nullopt) const
    {
        return ValueText(value, exact, digits_).value_or(kUndefined);
    }
    std::string Count(long double value) const { return NumberText(value, kMaxDigits); }

private:
    int digits_;
};

std::optional<Ratio> ExactOf(const SessionValue& value, const SessionIndices& session)
{
    return value.exact ? value.exact(session) : std::nullopt;
}

// "82 of 100" for counts, "0.82 of 100" where the table gave a rate.
std::pair<std::string, std::string> GivenCells(const SessionInput& session, const NumberWriter& number)
{
    if (const auto* counts = std::get_if<CountSession>(&session)) {
        return {number.Count(counts->hits) + " of " + number.Count(counts->signalTrials),
                number.Count(counts->falseAlarms) + " of " + number.Count(counts->noiseTrials)};
    }
    const auto& rates = std::get<RateSession>(session);
    return {number(rates.hitRate) + " of " + number.Count(rates.signalTrials),
            number(rates.falseAlarmRate) + " of " + number.Count(rates.noiseTrials)};
}

}  // namespace

std::vector<std::string> StudyReportLines(const RowInput& input, const Row& row, int digits)
{
    const NumberWriter number(digits);
    std::vector<std::string> lines;
    lines.push_back("Correction: " + std::string(CorrectionCode(row.correction)) +
                    "    Confidence level: " + ShortestText(input.settings.level));
    lines.push_back("");

    std::vector<std::array<std::string, 3>> table;
    table.push_back({"", "Session 1", "Session 2"});
    const auto first = GivenCells(input.first, number);
    const auto second = GivenCells(input.second, number);
    table.push_back({"hits", first.first, second.first});
    table.push_back({"false alarms", first.second, second.second});
    for (const SessionValue& value : kSessionValues) {
        table.push_back({std::string(value.label),
                         number(value.value(row.sessions[0]), ExactOf(value, row.sessions[0])),
                         number(value.value(row.sessions[1]), ExactOf(value, row.sessions[1]))});
    }
    std::size_t labelWidth = 0, valueWidth = 0;
    for (const auto& cells : table) {
        labelWidth = std::max(labelWidth, cells[0].size());
        valueWidth = std::max({valueWidth, cells[1].size(), cells[2].size()});
    }
    for (const auto& cells : table) {
        std::string line = Padded(cells[0], labelWidth + 2) + Padded(cells[1], valueWidth + 2) + cells[2];
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }

    const std::string interval = PercentText(input.settings.level) + "% interval";
    for (const ComparedIndex& index : kComparedIndices) {
        const IndexComparison& c = row.*index.comparison;
        lines.push_back("");
        lines.push_back(std::string(index.label) + ", session 1 minus session 2:");
        const std::size_t width = std::max<std::size_t>(interval.size(), 10) + 2;
        lines.push_back("  " + Padded("difference", width) + number(c.diff));
        lines.push_back("  " + Padded(interval, width) + number(c.lo) + " to " + number(c.hi));
        lines.push_back("  " + Padded("z", width) + number(c.z));
        lines.push_back("  " + Padded("p", width) + number(c.p1) + " one-sided, " + number(c.p2) + " two-sided");
    }

    for (const RowProblem& problem : row.problems) {
        lines.push_back("");
        lines.push_back("Note: " + runs::RowProblemText(problem) + ".");
    }
    return lines;
}

}  // namespace sdt::terminal
