#include "runs/group_tables.h"
#include "runs/fields.h"
#include "runs/table_words.h"

#include <algorithm>
#include <optional>
#include <string>

#include <memory>
#include "analysis/study/number_text.h"

namespace sdt::runs {

IndexResult AnalyzeIndex(const StudyCells& study, group::GroupIndex index, long double level, bool everyPair)
{
    group::IndexData data = IndexDataOf(study, index);
    group::IndexAnalysis analysis = group::Analyze(data, level, everyPair);
    return {index, std::move(data), std::move(analysis), std::string(group::IndexCode(index)),
            std::string(group::IndexLabel(index))};
}

IndexResult AnalyzeCellValues(const StudyCells& study, const std::vector<std::optional<long double>>& values,
                              std::string code, std::string label, long double level, bool everyPair)
{
    group::IndexData data = IndexDataOf(study, values);
    group::IndexAnalysis analysis = group::Analyze(data, level, everyPair);
    return {group::GroupIndex::DPrime, std::move(data), std::move(analysis), std::move(code), std::move(label)};
}

namespace {

std::string Name(const std::vector<std::string>& names, const std::optional<std::size_t>& at)
{
    return at ? names[*at] : std::string();
}

// Where each row of a table over several indices comes from: the index's
// result, and the row within it.
struct RowAt {
    std::size_t result, row;
};

template <class Count>
std::vector<RowAt> RowsOf(const std::vector<IndexResult>& results, Count count)
{
    std::vector<RowAt> rows;
    for (std::size_t r = 0; r < results.size(); ++r) {
        for (std::size_t i = 0; i < count(results[r]); ++i) rows.push_back({r, i});
    }
    return rows;
}

// The tests of an index, in the tests table's order, and whether the levels
// they compare are groups.
struct TestRow {
    const group::NamedTest& test;
    bool betweenGroups;
};

TestRow TestAt(const group::IndexAnalysis& a, std::size_t i)
{
    if (i < a.within.size()) return {a.within[i], false};
    i -= a.within.size();
    if (i < a.between.size()) return {a.between[i], true};
    i -= a.between.size();
    if (i < a.mixed.size()) return {a.mixed[i], false};
    return {a.participantTests[i - a.mixed.size()], false};
}

std::size_t TestCount(const IndexResult& r)
{
    const group::IndexAnalysis& a = r.analysis;
    return a.within.size() + a.between.size() + a.mixed.size() + a.participantTests.size();
}

// "condition", or "condition|group=old" for a simple effect within a group.
std::string TermText(const group::NamedTest& t, const std::vector<std::string>& groups)
{
    if (!t.term) return {};
    std::string text(group::TermCode(*t.term));
    if (t.group) text += "|group=" + groups[*t.group];
    return text;
}

}  // namespace

table::OutputTable SummaryTable(const std::vector<IndexResult>& results, int digits)
{
    auto rows = std::make_shared<std::vector<RowAt>>(
        RowsOf(results, [](const IndexResult& r) { return r.analysis.summaries.size(); }));
    return {{"index", "condition", "group", "n", "mean", "sd", "se", "lo", "hi", "median", "lo_within", "hi_within"},
            rows->size(),
            [&results, rows, digits](std::size_t i, table::FieldRow& out) {
                const IndexResult& r = results[(*rows)[i].result];
                const group::SummaryRow& row = r.analysis.summaries[(*rows)[i].row];
                const group::Summary& s = row.summary;
                Fields line(digits, out);
                line.Text(r.code).Text(r.data.conditions[row.condition]);
                line.Text(Name(r.data.groups, row.group));
                line.Count(s.n).Number(s.mean).Number(s.sd).Number(s.se).Number(s.lo).Number(s.hi).Number(s.median);
                line.Number(s.loWithin).Number(s.hiWithin);
            }};
}

table::OutputTable TestsTable(const std::vector<IndexResult>& results, int digits)
{
    auto rows = std::make_shared<std::vector<RowAt>>(RowsOf(results, TestCount));
    return {{"index",     "test",   "participant", "condition", "level_a", "level_b",     "n",
             "statistic", "df1",    "df2",         "p",         "p_holm",  "estimate",    "lo",
             "hi",        "effect", "effect_lo",   "effect_hi", "epsilon", "p_corrected", "method",
             "note",      "term",   "epsilon_hf",  "p_hf"},
            rows->size(),
            [&results, rows, digits](std::size_t i, table::FieldRow& out) {
                const IndexResult& r = results[(*rows)[i].result];
                const auto [t, betweenGroups] = TestAt(r.analysis, (*rows)[i].row);
                const std::vector<std::string>& levels = betweenGroups ? r.data.groups : r.data.conditions;
                const group::TestResult& x = t.result;
                Fields line(digits, out);
                line.Text(r.code).Text(group::TestCode(t.kind));
                line.Text(Name(r.data.participants, t.participant)).Text(Name(r.data.conditions, t.condition));
                line.Text(Name(levels, t.levelA)).Text(Name(levels, t.levelB)).Count(x.n);
                line.Number(x.statistic).Number(x.df1).Number(x.df2).Number(x.p).Number(t.pHolm);
                line.Number(x.estimate).Number(x.lo).Number(x.hi);
                line.Number(x.effect).Number(x.effectLo).Number(x.effectHi).Number(x.epsilon).Number(x.pCorrected);
                line.Text(group::MethodCode(x.method));
                const std::optional<group::Undefined> note = x.undefined ? x.undefined : x.uncorrected;
                line.Text(note ? UndefinedText(*note) : std::string());
                line.Text(TermText(t, r.data.groups)).Number(x.epsilonHf).Number(x.pHf);
            }};
}

}  // namespace sdt::runs
