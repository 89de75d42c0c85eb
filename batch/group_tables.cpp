#include "batch/group_tables.h"

#include <algorithm>
#include <optional>
#include <string>

#include "analysis/study/number_text.h"
#include "io/texts.h"

namespace sdt::batch {

IndexResult AnalyzeIndex(const StudyCells& study, GroupIndex index, long double level, bool everyPair)
{
    group::IndexData data = IndexDataOf(study, index);
    group::IndexAnalysis analysis = group::Analyze(data, level, everyPair);
    return {index, std::move(data), std::move(analysis)};
}

IndexResult ResultFor(const std::vector<IndexResult>& results, const StudyCells& study, GroupIndex index,
                      long double level)
{
    const auto found = std::find_if(results.begin(), results.end(), [&](const IndexResult& r) { return r.index == index; });
    return found != results.end() ? *found : AnalyzeIndex(study, index, level);
}

namespace {

class Line {
public:
    Line(int digits, const CsvDialect& dialect) : digits_(digits), dialect_(dialect) {}

    Line& Text(std::string_view text)
    {
        AppendCsvField(line_, text, dialect_.delimiter);
        line_ += dialect_.delimiter;
        return *this;
    }
    Line& Number(const std::optional<long double>& x)
    {
        if (x) AppendNumberField(line_, study::NumberText(*x, digits_, dialect_.decimal), dialect_);
        else line_ += dialect_.delimiter;
        return *this;
    }
    Line& Count(std::size_t n) { return Text(std::to_string(n)); }
    std::string Done()
    {
        line_.back() = '\r';
        return line_ + "\n";
    }

private:
    int digits_;
    const CsvDialect& dialect_;
    std::string line_;
};

std::string Header(std::initializer_list<const char*> names, const CsvDialect& dialect)
{
    Line line(2, dialect);
    for (const char* name : names) line.Text(name);
    return line.Done();
}

std::string_view MethodName(group::Method method)
{
    switch (method) {
    case group::Method::None: return "";
    case group::Method::Exact: return "exact";
    case group::Method::NormalCorrected: return "normal approximation, tie and continuity corrected";
    }
    return "";
}

std::string Name(const std::vector<std::string>& names, const std::optional<std::size_t>& at)
{
    return at ? names[*at] : std::string();
}

}  // namespace

void WriteSummaryTable(const std::vector<IndexResult>& results, std::ostream& out, int digits,
                       const CsvDialect& dialect)
{
    out << Header({"index", "condition", "group", "n", "mean", "sd", "se", "lo", "hi", "median"}, dialect);
    for (const IndexResult& r : results) {
        for (const group::SummaryRow& row : r.analysis.summaries) {
            const group::Summary& s = row.summary;
            Line line(digits, dialect);
            line.Text(IndexCode(r.index)).Text(r.data.conditions[row.condition]).Text(Name(r.data.groups, row.group));
            line.Count(s.n).Number(s.mean).Number(s.sd).Number(s.se).Number(s.lo).Number(s.hi).Number(s.median);
            out << line.Done();
        }
    }
}

void WriteTestsTable(const std::vector<IndexResult>& results, std::ostream& out, int digits,
                     const CsvDialect& dialect)
{
    out << Header({"index", "test", "participant", "condition", "level_a", "level_b", "n", "statistic", "df1", "df2",
                   "p", "p_holm", "estimate", "lo", "hi", "effect", "effect_lo", "effect_hi", "epsilon",
                   "p_corrected", "method", "note"},
                  dialect);
    for (const IndexResult& r : results) {
        for (const auto* tests : {&r.analysis.within, &r.analysis.between, &r.analysis.participantTests}) {
            for (const group::NamedTest& t : *tests) {
                const bool between = tests == &r.analysis.between;
                const std::vector<std::string>& levels = between ? r.data.groups : r.data.conditions;
                const group::TestResult& x = t.result;
                Line line(digits, dialect);
                line.Text(IndexCode(r.index)).Text(group::TestCode(t.kind));
                line.Text(Name(r.data.participants, t.participant)).Text(Name(r.data.conditions, t.condition));
                line.Text(Name(levels, t.levelA)).Text(Name(levels, t.levelB)).Count(x.n);
                line.Number(x.statistic).Number(x.df1).Number(x.df2).Number(x.p).Number(t.pHolm);
                line.Number(x.estimate).Number(x.lo).Number(x.hi);
                line.Number(x.effect).Number(x.effectLo).Number(x.effectHi).Number(x.epsilon).Number(x.pCorrected);
                line.Text(MethodName(x.method));
                line.Text(x.undefined ? texts::UndefinedText(*x.undefined) : std::string());
                out << line.Done();
            }
        }
    }
}

}  // namespace sdt::batch
