#include "batch/table_error.h"

#include "batch/csv.h"
#include "io/printable.h"

namespace sdt::batch {

namespace {

// " is empty", or " holds the missing value "NA"".
std::string Empty(const std::string& value)
{
    return value.empty() ? " is empty" : " holds the missing value \"" + value + "\"";
}

// The words of each problem, in English, as the terminal tool prints them.
std::string ProblemText(TableProblem problem, const std::string& subject, const std::string& detail,
                        const std::string& more)
{
    switch (problem) {
    case TableProblem::ReadFailed: return detail.empty() ? "reading failed" : "reading failed: " + detail;
    case TableProblem::CarriageReturn: return "a carriage return outside quotes";
    case TableProblem::UnclosedQuote: return "a quoted field is not closed";
    case TableProblem::TextAfterQuote: return "text after the closing quote of a field";
    case TableProblem::QuoteInField: return "a quote inside an unquoted field";
    case TableProblem::RecordTooLong:
        return "the record is longer than " + std::to_string(kMaxRecordBytes) + " bytes";
    case TableProblem::TooManyFields:
        return "the record has more than " + std::to_string(kMaxRecordFields) + " fields";
    case TableProblem::NoHeader: return "the input has no header row";
    case TableProblem::Utf16:
        return "the file looks like UTF-16 text, which is not read; save it as UTF-8 (in a spreadsheet: CSV UTF-8)";
    case TableProblem::MissingColumn: return "no column named " + subject + " (" + detail + ")";
    case TableProblem::RepeatedColumn: return "the column " + subject + " appears twice";
    case TableProblem::ResultColumnName: return "the column " + subject + " has the name of a result column";
    case TableProblem::FieldCount: return "the row has " + subject + " fields, the header " + detail;
    case TableProblem::NoSessionRates:
        return "no columns hits" + subject + " and fas" + subject + " (nor h" + subject + " and f" + subject + ")";
    case TableProblem::CountsAndRates:
        return "session " + subject + " is given both as counts and as rates (" + detail +
               "); keep the columns of one";
    case TableProblem::MissingPartner: return "the column " + subject + " has no column " + detail + " beside it";
    case TableProblem::NamedColumnMissing: return "no column named " + subject + " for " + detail;
    case TableProblem::UnknownLayout:
        return "cannot tell whether the table holds trials or counts: " + detail;
    case TableProblem::AmbiguousRoles: return "two columns could be the " + subject + ": " + detail;
    case TableProblem::MissingRoles: return "a table of " + subject + " needs " + detail;
    case TableProblem::UnknownValue:
        return "column " + subject + ": \"" + detail + "\" is not a value it takes; " + more;
    case TableProblem::EmptyResponse:
        return "column " + subject + Empty(detail) +
               ": a trial without a response; --missing skip leaves such trials out, --missing no counts them "
               "as \"no\"";
    case TableProblem::MissingStimulus:
        return "column " + subject + Empty(detail) + ": a trial without a stimulus; --missing skip leaves such "
                                                    "trials out";
    case TableProblem::EmptyParticipant: return "column " + subject + " is empty: a trial of no participant";
    case TableProblem::DuplicateCell: return subject + " has a second row (the first is on line " + detail + ")";
    case TableProblem::GroupChanges:
        return "participant " + subject + " is in group " + detail + " here but was in " + more;
    case TableProblem::GroupIsParticipant:
        return "--group names " + subject + ", the column of the participants; a group is what participants share "
               "(patient or control, an age band) and has a column of its own";
    case TableProblem::MissingFilterColumn: return "--where names " + subject + ", which is not a column (" + detail + ")";
    case TableProblem::TooManyLevels:
        return "column " + subject + ", taken as the " + detail + ", has " + more +
               " different values, more than a study has " + detail + "s: was it chosen by mistake? --" + detail +
               " names another column; --max-levels N allows more";
    }
    return {};
}

}  // namespace

TableError::TableError(TableProblem problem, long line, std::string subject, std::string detail, std::string more)
    : problem_(problem),
      line_(line),
      message_("line " + std::to_string(line) + ": " + io::Printable(ProblemText(problem, subject, detail, more)))
{
}

}  // namespace sdt::batch
