#include "runs/group_report.h"
#include "runs/fill_places.h"
#include "runs/text_columns.h"

#include <algorithm>
#include <array>

#include "analysis/study/number_text.h"

namespace sdt::runs {

namespace {

using group::NamedTest;
using group::TestKind;
using group::TestResult;

class Writer {
public:
    Writer(int digits, long double level, const ReportWords& words)
        : digits_(digits), percent_(study::PercentText(level)), words_(words)
    {
    }

    std::string operator()(long double x) const { return study::NumberText(x, digits_); }
    std::string operator()(const std::optional<long double>& x) const { return x ? (*this)(*x) : "-"; }
    std::string P(long double p) const
    {
        if (p < 0.001L) return "p < 0.001 (" + (*this)(p) + ")";
        return "p = " + (*this)(p);
    }
    std::string Interval(const std::optional<long double>& lo, const std::optional<long double>& hi) const
    {
        return FillPlaces(words_.interval, {percent_, FillPlaces(words_.range, {(*this)(lo), (*this)(hi)})});
    }
    const std::string& percent() const { return percent_; }
    const ReportWords& words() const { return words_; }
    const ReportWords::Group& group() const { return words_.group; }

private:
    int digits_;
    std::string percent_;
    const ReportWords& words_;
};

// Lists of participants and cells are cut here: a study may have thousands.
constexpr std::size_t kMostListed = 20;

// "a, b, c", or "a, b, ... and 35 more" past `most` names, of `total` in all.
std::string Listed(const ReportWords& words, const std::vector<std::string>& names, std::size_t total = 0,
                   std::size_t most = kMostListed)
{
    total = std::max(total, names.size());
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < most; ++i) text += (text.empty() ? "" : ", ") + names[i];
    if (total > most) text += ", " + FillPlaces(words.andMore, {std::to_string(total - most)});
    return text;
}

std::string ConditionLabel(const StudyCells& study, std::size_t condition, const ReportWords& words)
{
    const std::string& name = study.conditions[condition];
    if (!name.empty()) return name;
    return study.conditionColumn ? words.conditionEmpty : words.conditionAll;
}

std::string UndefinedWords(group::Undefined undefined, const ReportWords::Group& w)
{
    switch (undefined) {
    case group::Undefined::TooFew: return w.tooFew;
    case group::Undefined::NoVariation: return w.noVariation;
    case group::Undefined::NoDifferences: return w.noDifferences;
    case group::Undefined::GroupOfOne: return w.groupOfOne;
    case group::Undefined::FewAsConditions: return w.fewAsConditions;
    case group::Undefined::SingularCovariance: return w.singularCovariance;
    }
    return {};
}

std::string MethodWords(group::Method method, const ReportWords::Group& w)
{
    switch (method) {
    case group::Method::None: return "";
    case group::Method::Exact: return w.exact;
    case group::Method::NormalCorrected: return w.normalCorrected;
    }
    return {};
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
    const ReportWords::Group& w = number.group();
    const auto interval = [&](const std::optional<long double>& lo, const std::optional<long double>& hi) {
        return number.Interval(lo, hi);
    };
    const auto df = [](const std::optional<long double>& d) { return d ? study::DegreesOfFreedomText(*d) : "-"; };
    const std::string holm = t.pHolm ? FillPlaces(w.holm, {number.P(*t.pHolm)}) : "";
    const auto difference = [&] {
        return FillPlaces(w.difference, {number(r.estimate)}) + " (" + interval(r.lo, r.hi) + ")";
    };
    const auto rankBiserial = [&] {
        return FillPlaces(w.rankBiserial, {number(r.effect)}) +
               (r.effectLo ? " (" + interval(r.effectLo, r.effectHi) + ")" : "");
    };
    if (r.undefined) {
        std::string text = FillPlaces(w.notDefined, {UndefinedWords(*r.undefined, w)});
        if (r.estimate) text += "; " + FillPlaces(w.difference, {number(r.estimate)});
        return text;
    }
    switch (t.kind) {
    case TestKind::PairedT:
    case TestKind::PairwiseT:
        return "t(" + df(r.df1) + ") = " + number(r.statistic) + ", " + number.P(*r.p) + holm + "; " + difference() +
               "; " + FillPlaces(w.cohensDz, {number(r.effect)}) + " (" + interval(r.effectLo, r.effectHi) + ")";
    case TestKind::Wilcoxon:
    case TestKind::PairwiseWilcoxon:
        return "W+ = " + number(r.statistic) + " (" + FillPlaces(w.nonzeroDifferences.Of(r.n), {std::to_string(r.n)}) +
               "), " + number.P(*r.p) + " (" + MethodWords(r.method, w) + ")" + holm + rankBiserial();
    case TestKind::RepeatedAnova:
    case TestKind::MixedAnova: {
        std::string text = "F(" + df(r.df1) + ", " + df(r.df2) + ") = " + number(r.statistic) + ", " + number.P(*r.p) +
                           holm;
        if (r.epsilon) text += FillPlaces(w.greenhouseGeisser, {number(r.epsilon), number.P(*r.pCorrected)});
        if (r.epsilonHf) text += FillPlaces(w.huynhFeldt, {number(r.epsilonHf), number.P(*r.pHf)});
        if (r.uncorrected) text += "; " + UndefinedWords(*r.uncorrected, w);
        return text + FillPlaces(w.etaSquared, {number(r.effect)});
    }
    case TestKind::Mauchly:
        return "W = " + number(r.statistic) + ", " + number.words().chiSquare + "(" + df(r.df1) +
               ") = " + number(r.chiSquare) + ", " + number.P(*r.p);
    case TestKind::Friedman:
        return number.words().chiSquare + "(" + df(r.df1) + ") = " + number(r.statistic) + ", " + number.P(*r.p) +
               FillPlaces(w.kendallsW, {number(r.effect)});
    case TestKind::WelchT:
        return w.welchTSymbol + "(" + df(r.df1) + ") = " + number(r.statistic) + ", " + number.P(*r.p) + holm + "; " +
               difference() + FillPlaces(w.hedgesG, {number(r.effect), interval(r.effectLo, r.effectHi)});
    case TestKind::MannWhitney:
        return w.mannWhitneyU + " = " + number(r.statistic) + ", " + number.P(*r.p) + " (" + MethodWords(r.method, w) +
               ")" + rankBiserial();
    case TestKind::WelchAnova:
        return w.welchAnovaF + "(" + df(r.df1) + ", " + df(r.df2) + ") = " + number(r.statistic) + ", " +
               number.P(*r.p) + holm;
    case TestKind::GamesHowell:
        return w.gamesHowellQ + "(" + df(r.df1) + ") = " + number(r.statistic) + ", " + number.P(*r.p) + "; " +
               FillPlaces(w.difference, {number(r.estimate)}) + " (" +
               FillPlaces(w.simultaneous, {interval(r.lo, r.hi)}) + ")";
    case TestKind::KruskalWallis:
        return w.kruskalWallisH + "(" + df(r.df1) + ") = " + number(r.statistic) + ", " + number.P(*r.p);
    case TestKind::ParticipantChiSquare:
        return number.words().chiSquare + "(" + df(r.df1) + ") = " + number(r.statistic) + ", " + number.P(*r.p) +
               FillPlaces(w.weightedMean, {index, number(r.estimate)});
    }
    return {};
}

std::string TestName(TestKind kind, const ReportWords::Group& w)
{
    switch (kind) {
    case TestKind::PairedT: return w.pairedT;
    case TestKind::Wilcoxon: return w.wilcoxon;
    case TestKind::RepeatedAnova: return w.repeatedAnova;
    case TestKind::Friedman: return w.friedman;
    case TestKind::PairwiseT: return w.pairedT;
    case TestKind::PairwiseWilcoxon: return w.wilcoxon;
    case TestKind::GamesHowell: return w.gamesHowell;
    case TestKind::WelchT: return w.welchT;
    case TestKind::MannWhitney: return w.mannWhitney;
    case TestKind::WelchAnova: return w.welchAnova;
    case TestKind::KruskalWallis: return w.kruskalWallis;
    case TestKind::ParticipantChiSquare: return w.equalAcrossConditions;
    case TestKind::MixedAnova: return w.splitPlotAnova;
    case TestKind::Mauchly: return w.mauchly;
    }
    return {};
}

void AppendSummaries(std::vector<std::string>& lines, const StudyCells& study, const IndexResult& r,
                     const Writer& number)
{
    const ReportWords& words = number.words();
    const ReportWords::Group& w = words.group;
    std::vector<std::vector<std::string>> rows = {{w.summary, w.n, w.mean, words.sd, words.se,
                                                   FillPlaces(words.intervalHeading, {number.percent()}), w.median,
                                                   w.withinColumn}};
    for (const group::SummaryRow& row : r.analysis.summaries) {
        const group::Summary& s = row.summary;
        std::string name = ConditionLabel(study, row.condition, words);
        if (row.group) name += ", " + r.data.groups[*row.group];
        rows.push_back({name, std::to_string(s.n), number(s.mean), number(s.sd), number(s.se),
                        s.lo ? FillPlaces(words.range, {number(s.lo), number(s.hi)}) : "-", number(s.median),
                        s.loWithin ? FillPlaces(words.range, {number(s.loWithin), number(s.hiWithin)}) : "-"});
    }
    AppendTable(lines, rows, "  ", words.width);
}

void AppendWithin(std::vector<std::string>& lines, const StudyCells& study, const IndexResult& r, const Writer& number)
{
    const ReportWords& words = number.words();
    const ReportWords::Group& w = words.group;
    const group::IndexAnalysis& a = r.analysis;
    if (a.within.empty()) return;
    lines.push_back("");
    lines.push_back("  " + FillPlaces(w.within, {std::to_string(a.complete)}) +
                    (a.leftOut.empty()
                         ? ""
                         : FillPlaces(w.leftOut, {Listed(words, NamesOf(a.leftOut, r.data), a.leftOut.size())})));
    const std::string& index = r.label;
    std::optional<TestKind> pairwise;
    for (const NamedTest& t : a.within) {
        std::string name = TestName(t.kind, w);
        const bool pair = t.kind == TestKind::PairwiseT || t.kind == TestKind::PairwiseWilcoxon;
        if (pair && pairwise != t.kind) {
            lines.push_back("    " +
                            FillPlaces(w.pairwiseHeading, {t.kind == TestKind::PairwiseT ? w.pairedTLower : name}));
            pairwise = t.kind;
        }
        if (t.levelA)
            name = (pair ? "  " : name + ", ") + ConditionLabel(study, *t.levelA, words) + " - " +
                   ConditionLabel(study, *t.levelB, words);
        lines.push_back("    " + name + ": " + TestText(t, index, number));
    }
    if (a.pairsLeftOut) {
        const std::size_t k = r.data.conditions.size();
        lines.push_back("    " + FillPlaces(w.pairsNotComputed, {std::to_string(k), std::to_string(k * (k - 1) / 2),
                                                                 words.computeEveryPair}));
    }
}

void AppendBetween(std::vector<std::string>& lines, const StudyCells& study, const IndexResult& r, const Writer& number)
{
    const ReportWords& words = number.words();
    const ReportWords::Group& w = words.group;
    const group::IndexAnalysis& a = r.analysis;
    if (a.between.empty()) return;
    lines.push_back("");
    std::string heading = "  " + w.between;
    if (r.data.groups.size() == 2) heading += " (" + r.data.groups[0] + " - " + r.data.groups[1] + ")";
    heading += w.inEachCondition;
    const bool adjusted = std::any_of(a.between.begin(), a.between.end(), [](const NamedTest& t) { return t.pHolm; });
    if (adjusted) heading += w.welchAdjusted;
    if (!a.withoutGroup.empty()) {
        heading += FillPlaces(w.leftOutWithoutGroup,
                              {Listed(words, NamesOf(a.withoutGroup, r.data), a.withoutGroup.size())});
    }
    lines.push_back(heading + ":");
    const std::string& index = r.label;
    for (const NamedTest& t : a.between) {
        std::string condition = ConditionLabel(study, *t.condition, words);
        if (t.kind == TestKind::GamesHowell)
            condition += ", " + r.data.groups[*t.levelA] + " - " + r.data.groups[*t.levelB];
        const std::string text = t.result.undefined ? TestName(t.kind, w) + " " + TestText(t, index, number)
                                                    : TestText(t, index, number);
        lines.push_back("    " + condition + ": " + text);
    }
    if (a.groupPairsLeftOut) {
        const std::size_t k = r.data.groups.size();
        lines.push_back("    " +
                        FillPlaces(w.groupPairsNotComputed,
                                   {std::to_string(k), std::to_string(k * (k - 1) / 2), words.computeEveryPair}));
    }
}

std::string TermName(group::Term term, const ReportWords::Group& w)
{
    switch (term) {
    case group::Term::Group: return w.termGroup;
    case group::Term::Condition: return w.termCondition;
    case group::Term::Interaction: return w.termInteraction;
    }
    return {};
}

void AppendMixed(std::vector<std::string>& lines, const StudyCells& study, const IndexResult& r, const Writer& number)
{
    const ReportWords& words = number.words();
    const ReportWords::Group& w = words.group;
    const group::IndexAnalysis& a = r.analysis;
    if (a.mixed.empty()) return;
    std::vector<std::size_t> leftOut = a.leftOut;
    for (std::size_t p : a.withoutGroup) {
        if (std::find(leftOut.begin(), leftOut.end(), p) == leftOut.end()) leftOut.push_back(p);
    }
    std::sort(leftOut.begin(), leftOut.end());
    lines.push_back("");
    lines.push_back(
        "  " + FillPlaces(w.mixed, {std::to_string(a.mixedComplete)}) +
        (leftOut.empty() ? "" : FillPlaces(w.leftOut, {Listed(words, NamesOf(leftOut, r.data), leftOut.size())})));
    const std::string& index = r.label;
    bool simple = false;
    for (const NamedTest& t : a.mixed) {
        if (t.group) {
            if (!simple) lines.push_back("    " + w.simpleEffects);
            simple = true;
            std::string name = r.data.groups[*t.group];
            if (t.levelA)
                name += ", " + ConditionLabel(study, *t.levelA, words) + " - " +
                        ConditionLabel(study, *t.levelB, words);
            lines.push_back("      " + name + ": " + TestText(t, index, number));
            continue;
        }
        const std::string name = t.kind == TestKind::Mauchly ? TestName(t.kind, w) : TermName(*t.term, w);
        lines.push_back("    " + name + ": " + TestText(t, index, number));
    }
}

void AppendParticipants(std::vector<std::string>& lines, const IndexResult& r, const Writer& number)
{
    const group::IndexAnalysis& a = r.analysis;
    if (a.participantTests.empty()) return;
    const std::string& index = r.label;
    lines.push_back("");
    lines.push_back("  " + FillPlaces(number.group().eachParticipant, {index}));
    for (const NamedTest& t : a.participantTests) {
        lines.push_back("    " + r.data.participants[*t.participant] + ": " + TestText(t, index, number));
    }
}

// Who lacks which condition, and which cells are incomplete and why; the
// first few of each, and how many there are.
void AppendCells(std::vector<std::string>& lines, const StudyCells& study, const ReportWords& words)
{
    const ReportWords::Group& w = words.group;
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
        const std::string who = study.conditionColumn
                                    ? FillPlaces(w.cellOf,
                                                 {cell.participant, ConditionLabel(study, study.conditionOf[i], words)})
                                    : cell.participant;
        incomplete.push_back(who + " (" + (words.verdict ? words.verdict(verdict) : verdict.code) + ")");
    }
    lines.push_back(FillPlaces(w.cells, {std::to_string(complete), std::to_string(study.results.size())}) +
                    (incomplete.empty() ? "" : FillPlaces(w.incomplete, {Listed(words, incomplete, incompleteCount)})));
    const std::size_t all = study.participants.size() * study.conditions.size();
    if (all == study.results.size()) return;
    // Only as far as the names listed: the cells there are tell how many lack one.
    std::vector<std::string> missing;
    for (std::size_t p = 0; p < study.participants.size() && missing.size() < kMostListed; ++p) {
        for (std::size_t c = 0; c < study.conditions.size() && missing.size() < kMostListed; ++c) {
            if (!study.CellAt(p, c))
                missing.push_back(FillPlaces(w.cellOf, {study.participants[p], ConditionLabel(study, c, words)}));
        }
    }
    lines.push_back(FillPlaces(w.noTrials, {Listed(words, missing, all - study.results.size())}));
}

// Left uncorrected, a rate of 0 or 1 has no d' or c: the participants lost
// are mostly the best, so the rest are no random sample of the study.
void AppendRatesAtBound(std::vector<std::string>& lines, const StudyCells& study, const ReportWords& words)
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
    lines.push_back(FillPlaces(words.group.ratesAtBound,
                               {FillPlaces(words.participantCount.Of(names.size()), {std::to_string(names.size())}),
                                FillPlaces(words.cellCount.Of(cells), {std::to_string(cells)}), Listed(words, names),
                                words.keepRatesAtBound}));
}

std::string CorrectionWords(study::Correction correction, const ReportWords::Group& w)
{
    switch (correction) {
    case study::Correction::None: return w.correctionNone;
    case study::Correction::Half: return w.correctionHalf;
    case study::Correction::LogLinear: return w.correctionLogLinear;
    }
    return {};
}

}  // namespace

std::vector<std::string> GroupReportLines(const StudyCells& study, const std::vector<IndexResult>& results,
                                          study::Correction correction, long double level, int digits,
                                          const ReportWords& words)
{
    const ReportWords::Group& w = words.group;
    std::vector<std::string> lines;
    const std::size_t conditions = study.conditions.size();
    std::string heading = FillPlaces(w.heading.Of(study.participants.size()),
                                     {std::to_string(study.participants.size()),
                                      FillPlaces(words.conditions.Of(conditions), {std::to_string(conditions)})});
    if (conditions > 1) {
        std::vector<std::string> labels;
        for (std::size_t c = 0; c < conditions && c < kMostListed; ++c)
            labels.push_back(ConditionLabel(study, c, words));
        heading += " (" + Listed(words, labels, conditions) + ")";
    }
    if (study.cells.grouped) {
        std::vector<std::string> groups;
        for (std::size_t g = 0; g < study.groups.size() && g < kMostListed; ++g) {
            const auto n = std::count(study.groupOf.begin(), study.groupOf.end(), std::optional<std::size_t>(g));
            groups.push_back(study.groups[g] + ": " + std::to_string(n));
        }
        const auto none = std::count(study.groupOf.begin(), study.groupOf.end(), std::nullopt);
        if (!groups.empty()) heading += FillPlaces(w.groups, {Listed(words, groups, study.groups.size())});
        if (none > 0) heading += (groups.empty() ? ", " : "; ") + FillPlaces(w.withoutGroup, {std::to_string(none)});
    }
    lines.push_back(heading);
    lines.push_back(FillPlaces(w.settings, {CorrectionWords(correction, w), study::ShortestText(level)}));
    AppendCells(lines, study, words);
    if (correction == study::Correction::None) AppendRatesAtBound(lines, study, words);
    for (const IndexResult& r : results) AppendIndexLines(lines, study, r, level, digits, words);
    return lines;
}

void AppendIndexLines(std::vector<std::string>& lines, const StudyCells& study, const IndexResult& r, long double level,
                      int digits, const ReportWords& words)
{
    const Writer number(digits, level, words);
    lines.push_back("");
    lines.push_back(r.label);
    AppendSummaries(lines, study, r, number);
    AppendWithin(lines, study, r, number);
    AppendMixed(lines, study, r, number);
    AppendBetween(lines, study, r, number);
    AppendParticipants(lines, r, number);
}

}  // namespace sdt::runs
