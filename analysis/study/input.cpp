#include "analysis/study/input.h"

#include <string>
#include <utility>

namespace sdt::study {

std::string_view CorrectionCode(Correction correction)
{
    switch (correction) {
    case Correction::None: return "none";
    case Correction::Half: return "half";
    case Correction::LogLinear: return "loglinear";
    }
    return "";
}

std::string_view InputErrorCode(InputErrorKind kind)
{
    switch (kind) {
    case InputErrorKind::MissingValue: return "missing_value";
    case InputErrorKind::NotACount: return "not_a_count";
    case InputErrorKind::CountTooLarge: return "count_too_large";
    case InputErrorKind::NoTrials: return "no_trials";
    case InputErrorKind::HitsExceedTrials: return "hits_exceed_trials";
    case InputErrorKind::FalseAlarmsExceedTrials: return "false_alarms_exceed_trials";
    case InputErrorKind::NotANumber: return "not_a_number";
    case InputErrorKind::WrongDecimal: return "wrong_decimal_separator";
    case InputErrorKind::TooSmall: return "too_small";
    case InputErrorKind::RateOutOfRange: return "rate_out_of_range";
    case InputErrorKind::LevelOutOfRange: return "level_out_of_range";
    case InputErrorKind::DigitsOutOfRange: return "digits_out_of_range";
    }
    return "";
}

InputError::InputError(InputErrorKind kind, int session, InputField field, std::string text)
    : std::invalid_argument(std::string(InputErrorCode(kind))), kind_(kind), session_(session), field_(field),
      text_(std::move(text))
{
}

}  // namespace sdt::study
