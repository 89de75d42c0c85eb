#include "runs/group_report.h"
#include "runs/table_words.h"
#include "runs/text_columns.h"

#include <algorithm>
#include <array>

#include "analysis/study/number_text.h"
#include "io/texts.h"

namespace sdt::runs {

namespace {

using group::NamedTest;
using group::TestKind;
using group::TestResult;

class Writer {
public:
    Writer(int digits, long double level) : digits_(digits), percent_(study::PercentText(level)) {}

    std::string operator()(long double x) const { return study::NumberText(x, digits_); }
    std::string operator()(const std::optional<long double>& x) const { return x ? (*this)(*x) : "-"; }
    std::string P(long double p) const
    {
        if (p < 0.001L) return "p < 0.001 (" + (*this)(p) + ")";
        return "p = " + (*this)(p);
    }
    std::string Interval(const std::optional<long double>& lo, const std::optional<long double>& hi) const
    {
        return percent_ + "% interval " + (*this)(lo) + " to " + (*this)(hi);
    }
    const std::string& percent() const { return percent_; }

private:
    int digits_;
    std::string percent_;
};

// Lists of participants and cells are cut here: a study may have thousands.
constexpr std::size_t kMostListed = 20;

// "a, b, c", or "a, b, ... and 35 more" past `most` names, of `total` in all.
std::string Listed(const std::vector<std::string>& names, std::size_t total = 0, std::size_t most = kMostListed)
{
    total = std::max(total, names.size());
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < most; ++i) text += (text.empty() ? "" : ", ") + names[i];
    if (total > most) text += ", ... and " + std::to_string(total - most) + " more";
    return text;
}

std::vector<std::string> NamesOf(const std::vector<std::size_t>& participants, const group::IndexData& data)
{
    std::vector<std::string> names;
    for (std::size_t p = 0; p < participants.size() && p < kMostListed; ++p) {
        names.push_back(data.participants[participants[p]]);
    }
    return names;
}

std::string TestText(const NamedTest& t, std::string_view index, const Writer& number)
{
    const TestResult& r = t.result;
    const auto df = [](const std::optional<long double>& d) { return d ? study::DegreesOfFreedomText(*d) : "-"; };
    const std::string holm = t.pHolm ? ", Holm " + number.P(*t.pHolm) : "";
    const auto difference = [&] {
        return "difference " + number(r.estimate) + " (" + number.Interval(r.lo, r.hi) + ")";
    };
    const auto rankBiserial = [&] {
        return "; rank-biserial r " + number(r.effect) +
               (r.effectLo ? " (" + number.Interval(r.effectLo, r.effectHi) + ")" : "");
    };
    if (r.undefined) {
        std::string text = "not defined: " + UndefinedText(*r.undefined);
        if (r.estimate) text += "; difference " + number(r.estimate);
        return text;
    }
    switch (t.kind) {
    case TestKind::PairedT:
    case TestKind::PairwiseT:
        return "t(" + df(r.df1) + ") = " + number(r.statistic) + ", " + number.P(*r.p) + holm + "; " + difference() +
               "; Cohen's dz " + number(r.effect) + " (" + number.Interval(r.effectLo, r.effectHi) + ")";
    case TestKind::Wilcoxon:
    case TestKind::PairwiseWilcoxon:
        return "W+ = " + number(r.statistic) + " (" + std::to_string(r.n) + " nonzero differences), " + number.P(*r.p) +
               " (" + RankMethodText(r.method) + ")" + holm + rankBiserial();
    case TestKind::RepeatedAnova:
    case TestKind::MixedAnova: {
        std::string text = "F(" + df(r.df1) + ", " + df(r.df2) + ") = " + number(r.statistic) + ", " + number.P(*r.p) +
                           holm;
        if (r.epsilon) text += "; Greenhouse-Geisser epsilon " + number(r.epsilon) + ", " + number.P(*r.pCorrected);
        if (r.epsilonHf) text += "; Huynh-Feldt epsilon " + number(r.epsilonHf) + ", " + number.P(*r.pHf);
        return text + "; generalised eta squared " + number(r.effect);
    }
    case TestKind::Mauchly:
        return "W = " + number(r.statistic) + ", chi-square(" + df(r.df1) + ") = " + number(r.chiSquare) + ", " +
               number.P(*r.p);
    case TestKind::Friedman:
        return "chi-square(" + df(r.df1) + ") = " + number(r.statistic) + ", " + number.P(*r.p) + "; Kendall's W " +
               number(r.effect);
    case TestKind::WelchT:
        return "Welch t(" + df(r.df1) + ") = " + number(r.statistic) + ", " + number.P(*r.p) + holm + "; " +
               difference() + "; Hedges' g " + number(r.effect) + " (" + number.Interval(r.effectLo, r.effectHi) +
               ", assuming equal variances)";
    case TestKind::MannWhitney:
        return "Mann-Whitney U = " + number(r.statistic) + ", " + number.P(*r.p) + " (" + RankMethodText(r.method) +
               ")" + rankBiserial();
    case TestKind::WelchAnova:
        return "Welch's ANOVA F(" + df(r.df1) + ", " + df(r.df2) + ") = " + number(r.statistic) + ", " +
               number.P(*r.p) + holm;
    case TestKind::GamesHowell:
        return "Games-Howell q(" + df(r.df1) + ") = " + number(r.statistic) + ", " + number.P(*r.p) + "; " +
               "difference " + number(r.estimate) + " (" + number.Interval(r.lo, r.hi) + ", simultaneous)";
    case TestKind::KruskalWallis:
        return "Kruskal-Wallis H(" + df(r.df1) + ") = " + number(r.statistic) + ", " + number.P(*r.p);
    case TestKind::ParticipantChiSquare:
        return "chi-square(" + df(r.df1) + ") = " + number(r.statistic) + ", " + number.P(*r.p) + "; weighted mean " +
               std::string(index) + " " + number(r.estimate);
    }
    return {};
}

std::string TestName(TestKind kind)
{
    switch (kind) {
    case TestKind::PairedT: return "Paired t";
    case TestKind::Wilcoxon: return "Wilcoxon signed-rank";
    case TestKind::RepeatedAnova: return "Repeated-measures ANOVA";
    case TestKind::Friedman: return "Friedman";
    case TestKind::PairwiseT: return "Paired t";
    case TestKind::PairwiseWilcoxon: return "Wilcoxon signed-rank";
    case TestKind::GamesHowell: return "Games-Howell";
    case TestKind::WelchT: return "Welch t";
    case TestKind::MannWhitney: return "Mann-Whitney";
    case TestKind::WelchAnova: return "Welch's ANOVA";
    case TestKind::KruskalWallis: return "Kruskal-Wallis";
    case TestKind::ParticipantChiSquare: return "Equal across conditions";
    case TestKind::MixedAnova: return "Split-plot ANOVA";
    case TestKind::Mauchly: return "Mauchly's sphericity";
    }
    return {};
}

void AppendSummaries(std::vector<std::string>& lines, const StudyCells& study, const IndexResult& r,
                     const Writer& number)
{
    std::vector<std::vector<std::string>> rows = {
        {"Summary", "n", "mean", "SD", "SE", number.percent() + "% interval", "median", "within participants"}};
    for (const group::SummaryRow& row : r.analysis.summaries) {
        const group::Summary& s = row.summary;
        std::string name = study.ConditionLabel(row.condition);
        if (row.group) name += ", " + r.data.groups[*row.group];
        rows.push_back({name, std::to_string(s.n), number(s.mean), number(s.sd), number(s.se),
                        s.lo ? number(s.lo) + " to " + number(s.hi) : "-", number(s.median),
                        s.loWithin ? number(s.loWithin) + " to " + number(s.hiWithin) : "-"});
    }
    AppendTable(lines, rows, "  ");
}

void AppendWithin(std::vector<std::string>& lines, const StudyCells& study, const IndexResult& r, const Writer& number,
                  const ReportHints& hints)
{
    const group::IndexAnalysis& a = r.analysis;
    if (a.within.empty()) return;
    lines.push_back("");
    lines.push_back("  Within participants: " + std::to_string(a.complete) + " with every condition" +
                    (a.leftOut.empty() ? "" : "; left out: " + Listed(NamesOf(a.leftOut, r.data), a.leftOut.size())));
    const std::string& index = r.label;
    std::optional<TestKind> pairwise;
    for (const NamedTest& t : a.within) {
        std::string name = TestName(t.kind);
        const bool pair = t.kind == TestKind::PairwiseT || t.kind == TestKind::PairwiseWilcoxon;
        if (pair && pairwise != t.kind) {
            lines.push_back("    Pairwise " + (t.kind == TestKind::PairwiseT ? std::string("paired t") : name) +
                            ", Holm-adjusted:");
            pairwise = t.kind;
        }
        if (t.levelA)
            name = (pair ? "  " : name + ", ") + study.ConditionLabel(*t.levelA) + " - " +
                   study.ConditionLabel(*t.levelB);
        lines.push_back("    " + name + ": " + TestText(t, index, number));
    }
    if (a.pairsLeftOut) {
        const std::size_t k = r.data.conditions.size();
        lines.push_back("    Pairwise paired t and Wilcoxon tests: not computed for " + std::to_string(k) +
                        " conditions (" + std::to_string(k * (k - 1) / 2) + " pairs); " + hints.computeEveryPair);
    }
}

void AppendBetween(std::vector<std::string>& lines, const StudyCells& study, const IndexResult& r, const Writer& number,
                   const ReportHints& hints)
{
    const group::IndexAnalysis& a = r.analysis;
    if (a.between.empty()) return;
    lines.push_back("");
    std::string heading = "  Between groups";
    if (r.data.groups.size() == 2) heading += " (" + r.data.groups[0] + " - " + r.data.groups[1] + ")";
    heading += ", in each condition";
    const bool adjusted = std::any_of(a.between.begin(), a.between.end(), [](const NamedTest& t) { return t.pHolm; });
    if (adjusted) heading += " (Welch tests Holm-adjusted across conditions)";
    if (!a.withoutGroup.empty()) {
        heading += "; left out, without a group: " + Listed(NamesOf(a.withoutGroup, r.data), a.withoutGroup.size());
    }
    lines.push_back(heading + ":");
    const std::string& index = r.label;
    for (const NamedTest& t : a.between) {
        std::string condition = study.ConditionLabel(*t.condition);
        if (t.kind == TestKind::GamesHowell)
            condition += ", " + r.data.groups[*t.levelA] + " - " + r.data.groups[*t.levelB];
        const std::string text = t.result.undefined ? TestName(t.kind) + " " + TestText(t, index, number)
                                                    : TestText(t, index, number);
        lines.push_back("    " + condition + ": " + text);
    }
    if (a.groupPairsLeftOut) {
        const std::size_t k = r.data.groups.size();
        lines.push_back("    Games-Howell: not computed for " + std::to_string(k) + " groups (" +
                        std::to_string(k * (k - 1) / 2) + " pairs in each condition); " + hints.computeEveryPair);
    }
}

std::string TermName(group::Term term)
{
    switch (term) {
    case group::Term::Group: return "Group";
    case group::Term::Condition: return "Condition";
    case group::Term::Interaction: return "Group x condition";
    }
    return {};
}

void AppendMixed(std::vector<std::string>& lines, const StudyCells& study, const IndexResult& r, const Writer& number)
{
    const group::IndexAnalysis& a = r.analysis;
    if (a.mixed.empty()) return;
    std::vector<std::size_t> leftOut = a.leftOut;
    for (std::size_t p : a.withoutGroup) {
        if (std::find(leftOut.begin(), leftOut.end(), p) == leftOut.end()) leftOut.push_back(p);
    }
    std::sort(leftOut.begin(), leftOut.end());
    lines.push_back("");
    lines.push_back("  Groups by conditions (split-plot ANOVA, type 3 sums of squares): " +
                    std::to_string(a.mixedComplete) + " with a group and every condition" +
                    (leftOut.empty() ? "" : "; left out: " + Listed(NamesOf(leftOut, r.data), leftOut.size())));
    const std::string& index = r.label;
    bool simple = false;
    for (const NamedTest& t : a.mixed) {
        if (t.group) {
            if (!simple) lines.push_back("    Conditions within each group, Holm-adjusted across the groups:");
            simple = true;
            std::string name = r.data.groups[*t.group];
            if (t.levelA) name += ", " + study.ConditionLabel(*t.levelA) + " - " + study.ConditionLabel(*t.levelB);
            lines.push_back("      " + name + ": " + TestText(t, index, number));
            continue;
        }
        const std::string name = t.kind == TestKind::Mauchly ? TestName(t.kind) : TermName(*t.term);
        lines.push_back("    " + name + ": " + TestText(t, index, number));
    }
}

void AppendParticipants(std::vector<std::string>& lines, const IndexResult& r, const Writer& number)
{
    const group::IndexAnalysis& a = r.analysis;
    if (a.participantTests.empty()) return;
    const std::string& index = r.label;
    lines.push_back("");
    lines.push_back("  Each participant, equal " + index + " across conditions (from the standard errors):");
    for (const NamedTest& t : a.participantTests) {
        lines.push_back("    " + r.data.participants[*t.participant] + ": " + TestText(t, index, number));
    }
}

// Who lacks which condition, and which cells are incomplete and why; the
// first few of each, and how many there are.
void AppendCells(std::vector<std::string>& lines, const StudyCells& study)
{
    std::size_t complete = 0, incompleteCount = 0;
    std::vector<std::string> incomplete;
    for (std::size_t i = 0; i < study.results.size(); ++i) {
        const RowVerdict& verdict = study.results[i].verdict;
        if (verdict.code.empty()) {
            ++complete;
            continue;
        }
        if (++incompleteCount > kMostListed) continue;
        const Cell& cell = study.cells.cells[i];
        incomplete.push_back(cell.participant +
                             (study.conditionColumn ? " in " + study.ConditionLabel(study.conditionOf[i]) : "") + " (" +
                             verdict.code + ")");
    }
    lines.push_back("Cells: " + std::to_string(complete) + " of " + std::to_string(study.results.size()) + " complete" +
                    (incomplete.empty() ? "" : "; incomplete: " + Listed(incomplete, incompleteCount)));
    const std::size_t all = study.participants.size() * study.conditions.size();
    if (all == study.results.size()) return;
    // Only as far as the names listed: the cells there are tell how many lack one.
    std::vector<std::string> missing;
    for (std::size_t p = 0; p < study.participants.size() && missing.size() < kMostListed; ++p) {
        for (std::size_t c = 0; c < study.conditions.size() && missing.size() < kMostListed; ++c) {
            if (!study.CellAt(p, c)) missing.push_back(study.participants[p] + " in " + study.ConditionLabel(c));
        }
    }
    lines.push_back("No trials of: " + Listed(missing, all - study.results.size()));
}

// Left uncorrected, a rate of 0 or 1 has no d' or c: the participants lost
// are mostly the best, so the rest are no random sample of the study.
void AppendRatesAtBound(std::vector<std::string>& lines, const StudyCells& study, const ReportHints& hints)
{
    std::size_t cells = 0;
    std::vector<std::string> names;
    for (std::size_t p = 0; p < study.participants.size(); ++p) {
        const auto atBound = [&](std::size_t i) {
            const auto& problems = study.results[i].verdict.problems;
            return std::any_of(problems.begin(), problems.end(), [](const study::RowProblem& problem) {
                return problem.kind == study::RowProblemKind::RateAtBound;
            });
        };
        std::size_t own = 0;
        for (std::size_t i = study.firstCell[p]; i < study.firstCell[p + 1]; ++i) own += atBound(i) ? 1 : 0;
        if (own > 0) names.push_back(study.participants[p]);
        cells += own;
    }
    if (names.empty()) return;
    lines.push_back("Rates of 0 or 1: " + std::to_string(names.size()) + " participant" +
                    (names.size() == 1 ? "" : "s") + " left out of d' and c where they occur (" +
                    std::to_string(cells) + " cell" + (cells == 1 ? "" : "s") + "): " + Listed(names) +
                    ". They are likely the best performers, so the exclusion is not random; " + hints.keepRatesAtBound +
                    ".");
}

}  // namespace

std::vector<std::string> GroupReportLines(const StudyCells& study, const std::vector<IndexResult>& results,
                                          study::Correction correction, long double level, int digits,
                                          const ReportHints& hints)
{
    std::vector<std::string> lines;
    std::string heading = "Group analysis of " + std::to_string(study.participants.size()) + " participants in " +
                          std::to_string(study.conditions.size()) + " condition" +
                          (study.conditions.size() == 1 ? "" : "s");
    if (study.conditions.size() > 1) {
        std::vector<std::string> labels;
        for (std::size_t c = 0; c < study.conditions.size() && c < kMostListed; ++c) {
            labels.push_back(study.ConditionLabel(c));
        }
        heading += " (" + Listed(labels, study.conditions.size()) + ")";
    }
    if (study.cells.grouped) {
        std::vector<std::string> groups;
        for (std::size_t g = 0; g < study.groups.size() && g < kMostListed; ++g) {
            const auto n = std::count(study.groupOf.begin(), study.groupOf.end(), std::optional<std::size_t>(g));
            groups.push_back(study.groups[g] + ": " + std::to_string(n));
        }
        const auto none = std::count(study.groupOf.begin(), study.groupOf.end(), std::nullopt);
        if (!groups.empty()) heading += ", groups " + Listed(groups, study.groups.size());
        if (none > 0) heading += (groups.empty() ? ", " : "; ") + std::to_string(none) + " without a group";
    }
    lines.push_back(heading);
    lines.push_back("Correction: " + std::string(study::CorrectionCode(correction)) +
                    "    Confidence level: " + study::ShortestText(level));
    AppendCells(lines, study);
    if (correction == study::Correction::None) AppendRatesAtBound(lines, study, hints);
    for (const IndexResult& r : results) AppendIndexLines(lines, study, r, level, digits, hints);
    return lines;
}

void AppendIndexLines(std::vector<std::string>& lines, const StudyCells& study, const IndexResult& r, long double level,
                      int digits, const ReportHints& hints)
{
    const Writer number(digits, level);
    lines.push_back("");
    lines.push_back(r.label);
    AppendSummaries(lines, study, r, number);
    AppendWithin(lines, study, r, number, hints);
    AppendMixed(lines, study, r, number);
    AppendBetween(lines, study, r, number, hints);
    AppendParticipants(lines, r, number);
}

}  // namespace sdt::runs
