#include "analysis/group/analysis.h"

#include "analysis/group/between.h"
#include "analysis/group/describe.h"
#include "analysis/group/homogeneity.h"
#include "analysis/group/paired.h"
#include "analysis/group/repeated.h"

namespace sdt::group {

namespace {

std::vector<long double> Column(const IndexData& data, std::size_t condition, std::optional<std::size_t> group)
{
    std::vector<long double> values;
    for (std::size_t p = 0; p < data.participants.size(); ++p) {
        if (group && data.groupOf[p] != *group) continue;
        if (const auto& v = data.values[p][condition]) values.push_back(v->x);
    }
    return values;
}

void Summaries(const IndexData& data, long double level, IndexAnalysis& out)
{
    for (std::size_t c = 0; c < data.conditions.size(); ++c) {
        out.summaries.push_back({c, std::nullopt, Describe(Column(data, c, std::nullopt), level)});
    }
    for (std::size_t c = 0; c < data.conditions.size(); ++c) {
        for (std::size_t g = 0; g < data.groups.size(); ++g) {
            out.summaries.push_back({c, g, Describe(Column(data, c, g), level)});
        }
    }
}

void Within(const IndexData& data, long double level, IndexAnalysis& out)
{
    const std::size_t k = data.conditions.size();
    if (k < 2) return;
    Rows rows;
    for (std::size_t p = 0; p < data.participants.size(); ++p) {
        std::vector<long double> row;
        for (std::size_t c = 0; c < k; ++c) {
            if (data.values[p][c]) row.push_back(data.values[p][c]->x);
        }
        if (row.size() == k) rows.push_back(std::move(row));
        else out.leftOut.push_back(p);
    }
    out.complete = rows.size();
    const auto differences = [&](std::size_t a, std::size_t b) {
        std::vector<long double> d;
        for (const auto& row : rows) d.push_back(row[a] - row[b]);
        return d;
    };
    if (k == 2) {
        const std::vector<long double> d = differences(0, 1);
        out.within.push_back({TestKind::PairedT, PairedT(d, level), {}, {}, 0, 1, {}});
        out.within.push_back({TestKind::Wilcoxon, Wilcoxon(d), {}, {}, 0, 1, {}});
        return;
    }
    out.within.push_back({TestKind::RepeatedAnova, RepeatedAnova(rows), {}, {}, {}, {}, {}});
    out.within.push_back({TestKind::Friedman, Friedman(rows), {}, {}, {}, {}, {}});
    const std::size_t first = out.within.size();
    for (std::size_t a = 0; a < k; ++a) {
        for (std::size_t b = a + 1; b < k; ++b) {
            out.within.push_back({TestKind::PairwiseT, PairedT(differences(a, b), level), {}, {}, a, b, {}});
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

void Between(const IndexData& data, long double level, IndexAnalysis& out)
{
    const std::size_t groups = data.groups.size();
    if (groups < 2) return;
    for (std::size_t c = 0; c < data.conditions.size(); ++c) {
        std::vector<std::vector<long double>> samples;
        for (std::size_t g = 0; g < groups; ++g) samples.push_back(Column(data, c, g));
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
        for (const auto& v : data.values[p]) {
            if (v && v->se) {
                values.push_back(v->x);
                ses.push_back(*v->se);
            }
        }
        if (values.size() < 2) continue;
        out.participantTests.push_back(
            {TestKind::ParticipantChiSquare, EqualAcrossConditions(values, ses), p, {}, {}, {}, {}});
    }
}

}  // namespace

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

IndexAnalysis Analyze(const IndexData& data, long double level)
{
    IndexAnalysis out;
    Summaries(data, level, out);
    Within(data, level, out);
    Between(data, level, out);
    EachParticipant(data, out);
    return out;
}

}  // namespace sdt::group
