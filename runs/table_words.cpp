#include "runs/table_words.h"

#include "io/printable.h"

namespace sdt::runs {

namespace {

std::string FieldWords(study::InputField field)
{
    switch (field) {
    case study::InputField::Hits: return "number of hits";
    case study::InputField::SignalTrials: return "number of signal trials";
    case study::InputField::FalseAlarms: return "number of false alarms";
    case study::InputField::NoiseTrials: return "number of noise trials";
    case study::InputField::Misses: return "number of misses";
    case study::InputField::CorrectRejections: return "number of correct rejections";
    case study::InputField::HitRate: return "hit rate";
    case study::InputField::FalseAlarmRate: return "false-alarm rate";
    case study::InputField::Level: return "confidence level";
    case study::InputField::Digits: return "number of digits";
    }
    return {};
}

std::string OfSession(int session) { return session > 0 ? " of session " + std::to_string(session) : ""; }

}  // namespace

std::string InputErrorText(const study::InputError& error)
{
    const std::string what = "the " + FieldWords(error.field()) + OfSession(error.session());
    const std::string given = what + (error.text().empty() ? "" : ", \"" + io::Printable(error.text()) + "\",");
    // A cell of a study's own table is one session; a study table's row has two.
    const std::string session = error.session() > 0 ? "session " + std::to_string(error.session()) : "the cell";
    switch (error.kind()) {
    case study::InputErrorKind::MissingValue:
        return error.text().empty() ? what + " is empty" : given + " is a missing value";
    case study::InputErrorKind::NotACount:
        return (error.text().empty() ? what : given) + " is not a count (a whole number from 0, in digits)";
    case study::InputErrorKind::CountTooLarge: return what + " is larger than 2^62";
    case study::InputErrorKind::NoTrials: return what + " is 0; the rates need at least one trial of each kind";
    case study::InputErrorKind::HitsExceedTrials: return session + " has more hits than signal trials";
    case study::InputErrorKind::FalseAlarmsExceedTrials: return session + " has more false alarms than noise trials";
    case study::InputErrorKind::NotANumber:
        return error.text().empty() ? what + " is empty" : given + " is not a number";
    case study::InputErrorKind::WrongDecimal: {
        const char other = error.text().find(',') != std::string::npos ? ',' : '.';
        return given + " has the decimal separator '" + std::string(1, other) +
               "', which this table does not use (--decimal " + std::string(1, other) + " reads it)";
    }
    case study::InputErrorKind::TooSmall:
        return given + " is above 0 but below the smallest number held (about 3.6e-4951)";
    case study::InputErrorKind::RateOutOfRange: return given + " is not a number from 0 to 1";
    case study::InputErrorKind::LevelOutOfRange: return "the confidence level must lie between 0 and 1, such as 0.95";
    case study::InputErrorKind::DigitsOutOfRange: return "the digits must be a whole number from 2 to 21";
    }
    return what;
}

std::string RowProblemText(const study::RowProblem& problem)
{
    switch (problem.kind) {
    case study::RowProblemKind::RateAtBound:
        return "the " + FieldWords(study::RateCellField(problem.cell)) + OfSession(problem.session) + " is " +
               (problem.atOne ? "1" : "0") + " and has no normal deviate; --correction " +
               std::string(study::CorrectionCode(problem.remedy)) + " or loglinear gives the indices that need it";
    case study::RowProblemKind::OutOfRange:
        return (problem.comparison ? "the " + problem.value : problem.value + OfSession(problem.session)) +
               " is beyond the largest number held (about 1.19e4932) and is left empty";
    case study::RowProblemKind::Undefined:
        if (problem.comparison) {
            return "the " + problem.value + " is undefined: the standard error of the difference is 0";
        }
        return problem.value + OfSession(problem.session) +
               " is undefined (0/0): the hit and false-alarm rates are "
               "each 0 or 1";
    }
    return {};
}

std::string UndefinedText(group::Undefined undefined)
{
    switch (undefined) {
    case group::Undefined::TooFew: return "too few participants";
    case group::Undefined::NoVariation: return "the values do not vary";
    case group::Undefined::NoDifferences: return "every difference is 0";
    case group::Undefined::GroupOfOne: return "a group has one participant, whose variance is not defined";
    case group::Undefined::FewAsConditions: return "no Huynh-Feldt epsilon with no more participants than conditions";
    case group::Undefined::SingularCovariance:
        return "no sphericity correction: the conditions' covariance is singular";
    }
    return {};
}

}  // namespace sdt::runs
