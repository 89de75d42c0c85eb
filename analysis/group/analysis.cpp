#include "analysis/group/analysis.h"

#include "analysis/group/between.h"
#include "analysis/group/describe.h"
#include "analysis/group/homogeneity.h"
#include "analysis/group/mixed.h"
#include "analysis/group/paired.h"
#include "analysis/group/repeated.h"
#include "analysis/group/within_interval.h"

namespace sdt::group {

namespace {

using Samples = std::vector<std::vector<long double>>;

// The values of each condition: of every participant ([c]), and of each
// group's ([c * groups + g]), in one pass over the values.
struct Columns {
    Samples all, byGroup;
};

Columns ColumnsOf(const IndexData& data)
{
    const std::size_t k = data.conditions.size(), groups = data.groups.size();
    Columns columns{Samples(k), Samples(k * groups)};
    for (std::size_t p = 0; p < data.participants.size(); ++p) {
        const bool grouped = groups > 0 && data.groupOf[p].has_value();
        const std::size_t group = grouped ? *data.groupOf[p] : 0;
        for (const IndexData::Entry& e : data.values[p]) {
            columns.all[e.condition].push_back(e.value.x);
            if (grouped) columns.byGroup[e.condition * groups + group].push_back(e.value.x);
        }
    }
    return columns;
}

void Summaries(const IndexData& data, const Columns& columns, long double level, IndexAnalysis& out)
{
    for (std::size_t c = 0; c < data.conditions.size(); ++c) {
        out.summaries.push_back({c, std::nullopt, Describe(columns.all[c], level)});
    }
    for (std::size_t c = 0; c < data.conditions.size(); ++c) {
        for (std::size_t g = 0; g < data.groups.size(); ++g) {
            out.summaries.push_back({c, g, Describe(columns.byGroup[c * data.groups.size() + g], level)});
        }
    }
}

// Each participant's values in every condition, for those who have them all;
// by group where `byGroup` (those without a group left out), else as one.
GroupedRows CompleteRows(const IndexData& data, bool byGroup)
{
    const std::size_t k = data.conditions.size();
    GroupedRows rows(byGroup ? data.groups.size() : 1);
    for (std::size_t p = 0; p < data.participants.size(); ++p) {
        if (data.values[p].size() < k || (byGroup && !data.groupOf[p])) continue;
        std::vector<long double>& row = rows[byGroup ? *data.groupOf[p] : 0].emplace_back();
        for (const IndexData::Entry& e : data.values[p]) row.push_back(e.value.x);
    }
    return rows;
}

void SetWithinIntervals(std::optional<Summary*> summary, const std::optional<Interval>& interval)
{
    if (!interval) return;
    (*summary)->loWithin = interval->lo;
    (*summary)->hiWithin = interval->hi;
}

// The normalisation is over everyone for the rows of every participant, and
// within each group for the rows of one.
void WithinSummaries(const IndexData& data, long double level, IndexAnalysis& out)
{
    const std::size_t k = data.conditions.size(), groups = data.groups.size();
    if (k < 2) return;
    const std::vector<std::optional<Interval>> all = WithinIntervals(CompleteRows(data, false)[0], k, level);
    for (std::size_t c = 0; c < k; ++c) SetWithinIntervals(&out.summaries[c].summary, all[c]);
    if (groups == 0) return;
    const GroupedRows byGroup = CompleteRows(data, true);
    for (std::size_t g = 0; g < groups; ++g) {
        const std::vector<std::optional<Interval>> own = WithinIntervals(byGroup[g], k, level);
        for (std::size_t c = 0; c < k; ++c) SetWithinIntervals(&out.summaries[k + c * groups + g].summary, own[c]);
    }
}

// Holm over the tests that have a p: a test without one (no variation) is
// no hypothesis tested, and counting it would make the others stricter.
template <class Member>
void HolmOver(std::vector<NamedTest>& tests, std::size_t first, Member inFamily)
{
    std::vector<long double> given;
    for (std::size_t i = first; i < tests.size(); ++i) {
        if (inFamily(tests[i]) && tests[i].result.p) given.push_back(*tests[i].result.p);
    }
    const std::vector<long double> adjusted = Holm(given);
    std::size_t next = 0;
    for (std::size_t i = first; i < tests.size(); ++i) {
        if (inFamily(tests[i]) && tests[i].result.p) tests[i].pHolm = adjusted[next++];
    }
}

NamedTest MauchlyTest(const Sphericity& s, std::size_t n, std::optional<Term> term)
{
    TestResult r;
    r.n = n;
    r.statistic = s.w;
    r.chiSquare = s.chiSquare;
    r.df1 = s.df;
    r.p = s.p;
    return {TestKind::Mauchly, r, {}, {}, {}, {}, {}, term};
}

void Within(const IndexData& data, long double level, bool everyPair, IndexAnalysis& out)
{
    const std::size_t k = data.conditions.size();
    if (k < 2) return;
    for (std::size_t p = 0; p < data.participants.size(); ++p) {
        if (data.values[p].size() < k) out.leftOut.push_back(p);
    }
    const Rows rows = std::move(CompleteRows(data, false)[0]);
    out.complete = rows.size();
    // Differences are equal to 0, or to each other, within the rounding of the values subtracted.
    const Tolerance operands = ToleranceOf(rows);
    const auto differences = [&](std::size_t a, std::size_t b) {
        std::vector<long double> d;
        for (const auto& row : rows) d.push_back(row[a] - row[b]);
        return d;
    };
    if (k == 2) {
        const std::vector<long double> d = differences(0, 1);
        out.within.push_back({TestKind::PairedT, PairedT(d, level, operands), {}, {}, 0, 1, {}});
        out.within.push_back({TestKind::Wilcoxon, Wilcoxon(d, level, operands), {}, {}, 0, 1, {}});
        return;
    }
    out.within.push_back({TestKind::RepeatedAnova, RepeatedAnova(rows), {}, {}, {}, {}, {}});
    if (const auto sphericity = Mauchly(ContrastErrorOf({rows}))) {
        out.within.push_back(MauchlyTest(*sphericity, rows.size(), std::nullopt));
    }
    out.within.push_back({TestKind::Friedman, Friedman(rows), {}, {}, {}, {}, {}});
    if (k > kMaxPairwiseConditions && !everyPair) {
        out.pairsLeftOut = true;
        return;
    }
    const std::size_t first = out.within.size();
    for (std::size_t a = 0; a < k; ++a) {
        for (std::size_t b = a + 1; b < k; ++b) {
            out.within.push_back({TestKind::PairwiseT, PairedT(differences(a, b), level, operands), {}, {}, a, b, {}});
        }
    }
    HolmOver(out.within, first, [](const NamedTest&) { return true; });
    // The Friedman test's own follow-up, a family of its own.
    const std::size_t ranked = out.within.size();
    for (std::size_t a = 0; a < k; ++a) {
        for (std::size_t b = a + 1; b < k; ++b) {
            out.within.push_back(
                {TestKind::PairwiseWilcoxon, Wilcoxon(differences(a, b), level, operands), {}, {}, a, b, {}});
        }
    }
    HolmOver(out.within, ranked, [](const NamedTest&) { return true; });
}

void Between(const IndexData& data, const Columns& columns, long double level, bool everyPair, IndexAnalysis& out)
{
    const std::size_t groups = data.groups.size();
    if (groups < 2) return;
    for (std::size_t p = 0; p < data.participants.size(); ++p) {
        if (!data.groupOf[p]) out.withoutGroup.push_back(p);
    }
    for (std::size_t c = 0; c < data.conditions.size(); ++c) {
        const Samples samples(columns.byGroup.begin() + static_cast<std::ptrdiff_t>(c * groups),
                              columns.byGroup.begin() + static_cast<std::ptrdiff_t>((c + 1) * groups));
        if (groups == 2) {
            out.between.push_back({TestKind::WelchT, WelchT(samples[0], samples[1], level), {}, c, 0, 1, {}});
            out.between.push_back({TestKind::MannWhitney, MannWhitney(samples[0], samples[1], level), {}, c, 0, 1, {}});
        } else {
            out.between.push_back({TestKind::WelchAnova, WelchAnova(samples), {}, c, {}, {}, {}});
            out.between.push_back({TestKind::KruskalWallis, KruskalWallis(samples), {}, c, {}, {}, {}});
            if (groups > kMaxPairwiseConditions && !everyPair) {
                out.groupPairsLeftOut = true;
                continue;
            }
            for (std::size_t a = 0; a < groups; ++a) {
                for (std::size_t b = a + 1; b < groups; ++b) {
                    out.between.push_back(
                        {TestKind::GamesHowell, GamesHowell(samples[a], samples[b], groups, level), {}, c, a, b, {}});
                }
            }
        }
    }
}

// The split-plot ANOVA of the participants with a group and every
// condition; then the conditions within each group and the groups at each
// condition (the Welch tests), Holm-adjusted within each family.
void Mixed(const IndexData& data, long double level, IndexAnalysis& out)
{
    const std::size_t k = data.conditions.size(), groups = data.groups.size();
    if (groups < 2 || k < 2) return;
    const GroupedRows rows = CompleteRows(data, true);
    for (const Rows& own : rows) out.mixedComplete += own.size();
    const MixedAnova anova = MixedDesignAnova(rows);
    out.mixed.push_back({TestKind::MixedAnova, anova.group, {}, {}, {}, {}, {}, Term::Group});
    out.mixed.push_back({TestKind::MixedAnova, anova.condition, {}, {}, {}, {}, {}, Term::Condition});
    out.mixed.push_back({TestKind::MixedAnova, anova.interaction, {}, {}, {}, {}, {}, Term::Interaction});
    if (anova.mauchly) out.mixed.push_back(MauchlyTest(*anova.mauchly, out.mixedComplete, Term::Condition));

    const std::size_t first = out.mixed.size();
    for (std::size_t g = 0; g < groups; ++g) {
        const Rows& own = rows[g];
        if (k == 2) {
            std::vector<long double> d;
            for (const auto& row : own) d.push_back(row[0] - row[1]);
            out.mixed.push_back(
                {TestKind::PairedT, PairedT(d, level, ToleranceOf(own)), {}, {}, 0, 1, {}, Term::Condition, g});
        } else {
            out.mixed.push_back({TestKind::RepeatedAnova, RepeatedAnova(own), {}, {}, {}, {}, {}, Term::Condition, g});
        }
    }
    HolmOver(out.mixed, first, [](const NamedTest&) { return true; });
    HolmOver(out.between, 0,
             [](const NamedTest& t) { return t.kind == TestKind::WelchT || t.kind == TestKind::WelchAnova; });
}

void EachParticipant(const IndexData& data, IndexAnalysis& out)
{
    if (!data.testEachParticipant || data.conditions.size() < 2) return;
    for (std::size_t p = 0; p < data.participants.size(); ++p) {
        std::vector<long double> values, ses;
        for (const IndexData::Entry& e : data.values[p]) {
            if (e.value.se) {
                values.push_back(e.value.x);
                ses.push_back(*e.value.se);
            }
        }
        if (values.size() < 2) continue;
        out.participantTests.push_back(
            {TestKind::ParticipantChiSquare, EqualAcrossConditions(values, ses), p, {}, {}, {}, {}});
    }
}

}  // namespace

std::string_view MethodCode(Method method)
{
    switch (method) {
    case Method::None: return "";
    case Method::Exact: return "exact";
    case Method::NormalCorrected: return "normal approximation, tie and continuity corrected";
    }
    return "";
}

std::string_view TestCode(TestKind kind)
{
    switch (kind) {
    case TestKind::PairedT: return "paired_t";
    case TestKind::Wilcoxon: return "wilcoxon";
    case TestKind::RepeatedAnova: return "rm_anova";
    case TestKind::Friedman: return "friedman";
    case TestKind::PairwiseT: return "pairwise_t";
    case TestKind::PairwiseWilcoxon: return "pairwise_wilcoxon";
    case TestKind::GamesHowell: return "games_howell";
    case TestKind::WelchT: return "welch_t";
    case TestKind::MannWhitney: return "mann_whitney";
    case TestKind::WelchAnova: return "welch_anova";
    case TestKind::KruskalWallis: return "kruskal";
    case TestKind::ParticipantChiSquare: return "participant_chisq";
    case TestKind::MixedAnova: return "mixed_anova";
    case TestKind::Mauchly: return "mauchly";
    }
    return {};
}

std::string_view TermCode(Term term)
{
    switch (term) {
    case Term::Group: return "group";
    case Term::Condition: return "condition";
    case Term::Interaction: return "group:condition";
    }
    return {};
}

IndexAnalysis Analyze(const IndexData& data, long double level, bool everyPair)
{
    IndexAnalysis out;
    const Columns columns = ColumnsOf(data);
    Summaries(data, columns, level, out);
    Within(data, level, everyPair, out);
    WithinSummaries(data, level, out);
    Between(data, columns, level, everyPair, out);
    Mixed(data, level, out);
    EachParticipant(data, out);
    return out;
}

}  // namespace sdt::group
