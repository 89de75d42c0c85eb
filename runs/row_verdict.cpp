#include "runs/row_verdict.h"
#include "runs/table_words.h"

#include "io/texts.h"

namespace sdt::runs {

RowVerdict Refused(const study::InputError& refused, std::string_view where)
{
    return {std::string(study::InputErrorCode(refused.kind())),
            std::string(where) + InputErrorText(refused),
            RowResult::Refused,
            refused,
            {}};
}

RowVerdict WithProblems(const std::vector<study::RowProblem>& problems)
{
    RowVerdict verdict;
    verdict.problems = problems;
    for (const study::RowProblem& problem : problems) {
        if (verdict.code.empty()) verdict.code = study::RowProblemCode(problem.kind);
        if (!verdict.error.empty()) verdict.error += "; ";
        verdict.error += RowProblemText(problem);
        if (problem.kind == study::RowProblemKind::RateAtBound)
            verdict.result = RowResult::RateAtBound;
        else if (verdict.result == RowResult::Complete)
            verdict.result = RowResult::Incomplete;
    }
    return verdict;
}

}  // namespace sdt::runs
