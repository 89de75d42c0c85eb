#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace sdt::study {

// How rates of 0 and 1 are kept away from the bounds.
enum class Correction {
    None,       // rates as given; a rate of 0 or 1 leaves its deviates empty
    Half,       // only a rate of 0 or 1 moves, to 0.5/n or (n - 0.5)/n
    LogLinear,  // every rate is (count + 0.5)/(trials + 1)
};

std::string_view CorrectionCode(Correction correction);  // "none", "half", "loglinear"

struct CountSession {
    long double hits;
    long double signalTrials;
    long double falseAlarms;
    long double noiseTrials;
};

struct RateSession {
    long double hitRate;
    long double signalTrials;
    long double falseAlarmRate;
    long double noiseTrials;
};

using SessionInput = std::variant<CountSession, RateSession>;

// How every row of an analysis is computed.
struct Settings {
    Correction correction = Correction::None;
    long double level = 0.95L;  // confidence level of the intervals
};

struct RowInput {
    SessionInput first;
    SessionInput second;
    Settings settings = {};
};

// The largest count taken: every numerator the rates are formed from stays exact.
inline constexpr long double kMaxCount = 4611686018427387904.0L;  // 2^62

// Which input a refusal is about.
enum class InputField {
    Hits,
    SignalTrials,
    FalseAlarms,
    NoiseTrials,
    Misses,
    CorrectRejections,
    HitRate,
    FalseAlarmRate,
    Level,
    Digits,
};

enum class InputErrorKind {
    MissingValue,             // an empty cell, NA, NaN, null, ".", "-"
    NotACount,                // negative, fractional or not a number
    CountTooLarge,            // above kMaxCount
    NoTrials,                 // zero signal or noise trials
    HitsExceedTrials,         // more hits than signal trials
    FalseAlarmsExceedTrials,  // more false alarms than noise trials
    NotANumber,               // a rate's text is not a number
    WrongDecimal,             // a rate written with the other decimal separator than the table's
    TooSmall,                 // a rate above 0 but below the smallest long double
    RateOutOfRange,           // a rate outside [0, 1]
    LevelOutOfRange,          // a confidence level outside (0, 1)
    DigitsOutOfRange,         // significant digits outside 2 to 21
};

// Stable snake_case codes, for scripts: "not_a_count", "hits_exceed_trials", ...
std::string_view InputErrorCode(InputErrorKind kind);

// A refused input. what() is the code, not a sentence: the texts that users
// read are chosen from kind, session, field and text in runs::InputErrorText.
class InputError : public std::invalid_argument {
public:
    InputError(InputErrorKind kind, int session, InputField field, std::string text = {});
    InputErrorKind kind() const noexcept { return kind_; }
    int session() const noexcept { return session_; }  // 1 or 2; 0 for the row as a whole
    InputField field() const noexcept { return field_; }
    const std::string& text() const noexcept { return text_; }  // as given, where it came as text

private:
    InputErrorKind kind_;
    int session_;
    InputField field_;
    std::string text_;
};

}  // namespace sdt::study
