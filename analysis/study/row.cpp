#include "analysis/study/row.h"

#include "numerics/accurate/normal.h"

namespace sdt::study {
namespace {

void NoteBound(const Probability& rate, int session, RateCell cell, std::vector<RowProblem>& problems)
{
    if (AtBound(rate)) {
        problems.push_back({RowProblemKind::RateAtBound, session, "", false, cell, rate.q == 0, Correction::Half});
    }
}

void NoteEmptyTest(const IndexComparison& comparison, std::string_view index, std::vector<RowProblem>& problems)
{
    switch (comparison.empty) {
    case EmptyTest::None: return;
    case EmptyTest::ZeroStandardError:
        problems.push_back({RowProblemKind::Undefined, 0, std::string(index) + " test", true});
        return;
    case EmptyTest::Overflow:
        problems.push_back({RowProblemKind::OutOfRange, 0, std::string(index) + " test", true});
        return;
    }
}

}  // namespace

std::vector<RowProblem> SessionProblems(const SessionRates& rates, const SessionIndices& indices, int session)
{
    std::vector<RowProblem> problems;
    NoteBound(rates.hit, session, RateCell::HitRate, problems);
    NoteBound(rates.falseAlarm, session, RateCell::FalseAlarmRate, problems);
    for (const EmptyValue& empty : indices.empties) {
        problems.push_back({empty.undefined ? RowProblemKind::Undefined : RowProblemKind::OutOfRange, session,
                            std::string(empty.label)});
    }
    return problems;
}

std::string_view RowProblemCode(RowProblemKind kind)
{
    switch (kind) {
    case RowProblemKind::RateAtBound: return "rate_at_bound";
    case RowProblemKind::OutOfRange: return "out_of_range";
    case RowProblemKind::Undefined: return "undefined";
    }
    return "";
}

Row ComputeRow(const RowInput& input)
{
    const Settings& settings = input.settings;
    const SessionRates first = CorrectedRates(input.first, settings.correction, 1);
    const SessionRates second = CorrectedRates(input.second, settings.correction, 2);
    if (!(settings.level > 0 && settings.level < 1)) {
        throw InputError(InputErrorKind::LevelOutOfRange, 0, InputField::Level);
    }

    Row row{};
    row.correction = settings.correction;
    row.sessions = {ComputeSessionIndices(first), ComputeSessionIndices(second)};
    for (int session : {1, 2}) {
        const SessionRates& rates = session == 1 ? first : second;
        for (RowProblem& problem : SessionProblems(rates, row.sessions[session - 1], session)) {
            row.problems.push_back(std::move(problem));
        }
    }

    const long double multiplier = accurate::TwoSidedMultiplier(settings.level);
    const SessionIndices& s1 = row.sessions[0];
    const SessionIndices& s2 = row.sessions[1];
    row.dprime = CompareIndex({s1.dprime, s1.seDprime}, {s2.dprime, s2.seDprime}, multiplier);
    row.c = CompareIndex({s1.c, s1.seC}, {s2.c, s2.seC}, multiplier);
    row.lambda = CompareIndex({s1.lambda, s1.seLambda}, {s2.lambda, s2.seLambda}, multiplier);
    row.lnBeta = CompareIndex({s1.lnBeta, s1.seLnBeta}, {s2.lnBeta, s2.seLnBeta}, multiplier);
    NoteEmptyTest(row.dprime, "d'", row.problems);
    NoteEmptyTest(row.c, "c", row.problems);
    NoteEmptyTest(row.lambda, "Lambda", row.problems);
    NoteEmptyTest(row.lnBeta, "ln beta", row.problems);
    return row;
}

}  // namespace sdt::study
