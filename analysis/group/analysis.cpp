#include "analysis/group/analysis.h"

#include "analysis/group/between.h"
#include "analysis/group/describe.h"
#include "analysis/group/homogeneity.h"
#include "analysis/group/paired.h"
#include "analysis/group/repeated.h"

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

void Within(const IndexData& data, long double level, bool everyPair, IndexAnalysis& out)
{
    const std::size_t k = data.conditions.size();
    if (k < 2) return;
    Rows rows;
    for (std::size_t p = 0; p < data.participants.size(); ++p) {
        if (data.values[p].size() < k) {
            out.leftOut.push_back(p);
            continue;
        }
        std::vector<long double>& row = rows.emplace_back();
        for (const IndexData::Entry& e : data.values[p]) row.push_back(e.value.x);
    }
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
        out.within.push_back({TestKind::Wilcoxon, Wilcoxon(d, operands), {}, {}, 0, 1, {}});
        return;
    }
    out.within.push_back({TestKind::RepeatedAnova, RepeatedAnova(rows), {}, {}, {}, {}, {}});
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
    // Holm over the tests that have a p: a pair without one (no variation)
    // is no hypothesis tested, and counting it would make the others stricter.
    std::vector<long double> given;
    for (std::size_t i = first; i < out.within.size(); ++i) {
        if (out.within[i].result.p) given.push_back(*out.within[i].result.p);
    }
    const std::vector<long double> adjusted = Holm(given);
    std::size_t next = 0;
    for (std::size_t i = first; i < out.within.size(); ++i) {
        if (out.within[i].result.p) out.within[i].pHolm = adjusted[next++];
    }
}

void Between(const IndexData& data, const Columns& columns, long double level, IndexAnalysis& out)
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
            out.between.push_back({TestKind::MannWhitney, MannWhitney(samples[0], samples[1]), {}, c, 0, 1, {}});
        } else {
            out.between.push_back({TestKind::WelchAnova, WelchAnova(samples), {}, c, {}, {}, {}});
            out.between.push_back({TestKind::KruskalWallis, KruskalWallis(samples), {}, c, {}, {}, {}});
        }
    }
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
    case TestKind::WelchT: return "welch_t";
    case TestKind::MannWhitney: return "mann_whitney";
    case TestKind::WelchAnova: return "welch_anova";
    case TestKind::KruskalWallis: return "kruskal";
    case TestKind::ParticipantChiSquare: return "participant_chisq";
    }
    return {};
}

IndexAnalysis Analyze(const IndexData& data, long double level, bool everyPair)
{
    IndexAnalysis out;
    const Columns columns = ColumnsOf(data);
    Summaries(data, columns, level, out);
    Within(data, level, everyPair, out);
    Between(data, columns, level, out);
    EachParticipant(data, out);
    return out;
}

}  // namespace sdt::group
