#include "app/problem_words.h"

#include <vector>

#include "io/printable.h"
#include "table/csv.h"

namespace sdt::terminal {

namespace {

using runs::DataProblem;
using runs::Role;
using table::TableProblem;

std::string DelimiterName(char delimiter)
{
    if (delimiter == '\t') return "tab";
    return std::string("'") + delimiter + "'";
}

// The first columns of a header, each cut short, as a list.
std::string HeaderColumns(const std::vector<std::string>& header, std::size_t most, const char* separator)
{
    std::string text;
    for (std::size_t i = 0; i < header.size() && i < most; ++i) {
        text += (i ? separator : "") + Quoted(std::string_view(header[i]).substr(0, 40));
    }
    if (header.size() > most) text += std::string(separator) + "...";
    return text;
}

std::string HeaderLookText(const table::HeaderLook& look)
{
    if (look.splitsBetter) return "the header seems to be " + DelimiterName(look.splitsBetter) + "-separated";
    return "the header, " + DelimiterName(look.delimiter) + "-separated, has the columns " +
           HeaderColumns(look.columns, 8, ", ");
}

std::string Listed(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += i == 0 ? "" : i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

std::string NeedName(const runs::RoleNeed& need)
{
    std::string name(RoleName(need.role));
    if (need.orElse) name += " or " + std::string(RoleName(*need.orElse));
    return name;
}

std::string WordList(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
    return text;
}

// " is empty", or " holds the missing value "NA"".
std::string Empty(const std::string& value)
{
    return value.empty() ? " is empty" : " holds the missing value \"" + value + "\"";
}

std::string TableProblemText(const table::TableFault& f)
{
    const std::string column = f.columnInHeader ? Quoted(f.column) : f.column;
    switch (f.problem) {
    case TableProblem::ReadFailed: return f.reason.empty() ? "reading failed" : "reading failed: " + f.reason;
    case TableProblem::CarriageReturn: return "a carriage return outside quotes";
    case TableProblem::UnclosedQuote: return "a quoted field is not closed";
    case TableProblem::TextAfterQuote: return "text after the closing quote of a field";
    case TableProblem::QuoteInField: return "a quote inside an unquoted field";
    case TableProblem::RecordTooLong:
        return "the record is longer than " + std::to_string(table::kMaxRecordBytes) + " bytes";
    case TableProblem::TooManyFields:
        return "the record has more than " + std::to_string(table::kMaxRecordFields) + " fields";
    case TableProblem::NoHeader: return "the input has no header row";
    case TableProblem::Utf16:
        return "the file looks like UTF-16 text, which is not read; save it as UTF-8 (in a spreadsheet: CSV UTF-8)";
    case TableProblem::MissingColumn: return "no column named " + column + " (" + HeaderLookText(f.header) + ")";
    case TableProblem::RepeatedColumn: return "the column " + column + " appears twice";
    case TableProblem::ResultColumnName: return "the column " + column + " has the name of a result column";
    case TableProblem::FieldCount:
        return "the row has " + std::to_string(f.fields) + " fields, the header " + std::to_string(f.headerFields);
    case TableProblem::MissingFilterColumn: {
        std::string columns;
        for (std::size_t i = 0; i < f.header.columns.size(); ++i) {
            columns += (i ? ", \"" : "the header has \"") + f.header.columns[i] + "\"";
        }
        return "--where names " + Quoted(f.column) + ", which is not a column (" + columns + ")";
    }
    }
    return {};
}

std::string DataProblemText(const runs::DataFault& f)
{
    const std::string column = Quoted(f.column);
    const std::string session = std::to_string(f.session);
    switch (f.problem) {
    case DataProblem::NoSessionRates:
        return "no columns hits" + session + " and fas" + session + " (nor h" + session + " and f" + session + ")";
    case DataProblem::CountsAndRates:
        return "session " + session + " is given both as counts and as rates (" + WordList(f.given) +
               "); keep the columns of one";
    case DataProblem::MissingPartner: return "the column " + f.column + " has no column " + f.partner + " beside it";
    case DataProblem::NamedColumnMissing:
        return "no column named " + column + " for " + RoleOption(*f.role) + "; the header has the columns " +
               HeaderColumns(f.header, 12, ", ");
    case DataProblem::UnknownLayout:
        return "cannot tell whether the table holds trials or counts: " +
               std::string(f.both ? "the header has columns of both" : "the header has columns of neither") +
               " (its columns are " + HeaderColumns(f.header, 12, ", ") +
               "); --layout trials or --layout counts says which it is";
    case DataProblem::AmbiguousRoles:
        return "two columns could be the " + NeedName({*f.role, f.otherRole}) + ": " + column + " and " +
               Quoted(f.otherColumn) + "; " + RoleOption(*f.role) + " or " + RoleOption(*f.otherRole) + " chooses";
    case DataProblem::MissingRoles: {
        std::vector<std::string> needed, found, missing;
        for (const runs::RoleNeed& need : f.needs) needed.push_back(NeedName(need));
        for (const auto& [role, name] : f.found)
            found.push_back(std::string(RoleName(role)) + " (" + Quoted(name) + ")");
        for (const runs::RoleNeed& need : f.missing) missing.push_back(NeedName(need));
        return "a table of " + std::string(LayoutName(f.layout)) + " needs " + Listed(needed) + "; found " +
               (found.empty() ? "none" : Listed(found)) + "; not found " + Listed(missing) +
               "; the header has the columns " + HeaderColumns(f.header, 12, ", ") +
               " (--participant, --stimulus and the like name a column)";
    }
    case DataProblem::UnknownValue: {
        const bool stimulus = f.valuesOf == Role::Stimulus, correct = f.valuesOf == Role::Correct;
        const std::string accepted = std::string(stimulus  ? "signal"
                                                 : correct ? "correct"
                                                           : "yes") +
                                     ": " + WordList(f.values.yes) + "; " +
                                     (stimulus  ? "noise"
                                      : correct ? "incorrect"
                                                : "no") +
                                     ": " + WordList(f.values.no);
        return "column " + column + ": \"" + f.value + "\" is not a value it takes; it takes " + accepted +
               " (with A to Z in any case); " + (stimulus ? "--signal and --noise" : "--yes and --no") + " name others";
    }
    case DataProblem::EmptyResponse:
        return "column " + column + Empty(f.value) +
               ": a trial without a response; --missing skip leaves such trials out, --missing no counts them "
               "as \"no\"";
    case DataProblem::EmptyRating:
        return "column " + column + Empty(f.value) +
               ": a trial without a rating; --missing skip leaves such trials out";
    case DataProblem::MissingStimulus:
        return "column " + column + Empty(f.value) +
               ": a trial without a stimulus; --missing skip leaves such "
               "trials out";
    case DataProblem::EmptyParticipant: return "column " + column + " is empty: a trial of no participant";
    case DataProblem::EmptyItem: return "column " + column + Empty(f.value) + ": a trial of no item";
    case DataProblem::DuplicateCell:
        return "participant " + Quoted(f.participant) + (f.role ? " in condition " + Quoted(f.condition) : "") +
               (f.item.empty() ? "" : " for item " + Quoted(f.item)) + " has a second row (the first is on line " +
               std::to_string(f.firstLine) + ")";
    case DataProblem::GroupChanges:
        return "participant " + Quoted(f.participant) + " is in group " + Quoted(f.value) + " here but was in " +
               Quoted(f.otherValue) + " on line " + std::to_string(f.firstLine);
    case DataProblem::GroupIsParticipant:
        return "--group names " + column +
               ", the column of the participants; a group is what participants share "
               "(patient or control, an age band) and has a column of its own";
    case DataProblem::TooManyLevels: {
        const std::string role(RoleName(*f.role));
        const std::string levels = f.rows ? std::to_string(f.levels) + " in " + std::to_string(f.rows) + " rows"
                                          : "over " + std::to_string(f.levels);
        return "column " + column + ", taken as the " + role + ", has " + levels +
               " different values, more than a study has " + role + "s: was it chosen by mistake? --" + role +
               " names another column; --max-levels N allows more";
    }
    case DataProblem::UnknownLevel:
        return "--levels " + std::string(RoleName(*f.role)) + " names " + Quoted(f.value) + ", which is not a " +
               std::string(RoleName(*f.role)) + " of the table";
    case DataProblem::MissingLevel:
        return "--levels " + std::string(RoleName(*f.role)) + " leaves out " + Quoted(f.value) + ", a " +
               std::string(RoleName(*f.role)) + " of the table: name every level once";
    case DataProblem::RatingNotNumber:
        return "column " + column + " holds " + Quoted(f.value) +
               ", not a number: --rating-order lists a rating scale's values from the surest noise to the surest "
               "signal";
    case DataProblem::RatingCountsMissing:
        return "no column named " + column + " for --signal-counts or --noise-counts; the header has the columns " +
               HeaderColumns(f.header, 12, ", ");
    case DataProblem::TooManyRatings:
        return "column " + column + " has more than " + std::to_string(f.levels) +
               " different ratings, more than a rating scale has: was it chosen by mistake?";
    case DataProblem::ColumnTwice: {
        const auto named = [](const std::optional<Role>& role) {
            return role ? "the " + std::string(RoleName(*role)) + " (" + RoleOption(*role) + ")"
                        : std::string("a rating level's counts (--signal-counts, --noise-counts)");
        };
        if (!f.role && !f.otherRole) {
            return "column " + column +
                   " is named for two rating levels' counts (--signal-counts, --noise-counts); each level's counts "
                   "are a column of their own";
        }
        return "column " + column + " is named for both " + named(f.role) + " and " + named(f.otherRole) +
               "; each is a column of its own";
    }
    case DataProblem::UnknownRating:
        return "column " + column + " holds " + Quoted(f.value) + ", which --rating-order does not list (it lists " +
               HeaderColumns(f.given, 12, ", ") + ")";
    }
    return {};
}

std::string AtLine(long line, const std::string& text)
{
    return "line " + std::to_string(line) + ": " + io::Printable(text);
}

}  // namespace

std::string_view RoleName(Role role)
{
    switch (role) {
    case Role::Participant: return "participant";
    case Role::Condition: return "condition";
    case Role::Group: return "group";
    case Role::Item: return "item";
    case Role::Stimulus: return "stimulus";
    case Role::Response: return "response";
    case Role::Correct: return "correct";
    case Role::Hits: return "hits";
    case Role::Misses: return "misses";
    case Role::FalseAlarms: return "false alarms";
    case Role::CorrectRejections: return "correct rejections";
    case Role::SignalTrials: return "signal trials";
    case Role::NoiseTrials: return "noise trials";
    case Role::Rating: return "rating";
    case Role::Confidence: return "confidence";
    }
    return {};
}

std::string RoleOption(Role role) { return "--" + std::string(runs::RoleCode(role)); }

std::string_view LayoutName(runs::Layout layout)
{
    switch (layout) {
    case runs::Layout::Trials: return "trials";
    case runs::Layout::Counts: return "counts";
    }
    return {};
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string WhereFaultText(table::WhereFault fault, std::string_view text)
{
    switch (fault) {
    case table::WhereFault::NoComparison:
    case table::WhereFault::NoColumn:
        return "--where takes COLUMN=VALUE, COLUMN!=VALUE or COLUMN<NUMBER (and <=, >, >=), not " + Quoted(text);
    case table::WhereFault::NotANumber:
        return "--where " + Quoted(text) +
               " compares numbers, and what follows the comparison is not one (a number "
               "with a decimal point, such as 250 or 0.5)";
    case table::WhereFault::OutOfRange:
        return "--where " + Quoted(text) +
               " compares with a number out of range: a number compared is at most about 1.8e308 in size";
    }
    return {};
}

std::string TableErrorText(const table::TableError& error)
{
    return AtLine(error.line(), TableProblemText(error.fault()));
}

std::string DataErrorText(const runs::DataError& error) { return AtLine(error.line(), DataProblemText(error.fault())); }

std::string SetAsideText(const runs::RowSetAside& problem)
{
    if (const auto* table = std::get_if<table::TableError>(&problem)) return TableErrorText(*table);
    return DataErrorText(std::get<runs::DataError>(problem));
}

}  // namespace sdt::terminal
