#pragma once

#include <exception>
#include <string>

namespace sdt::batch {

// What makes a table unreadable as a whole.
enum class TableProblem {
    ReadFailed,        // detail: the system's reason, or empty
    CarriageReturn,    // a carriage return outside quotes
    UnclosedQuote,     // a quoted field that the input ends in
    TextAfterQuote,    // text between a closing quote and the delimiter
    QuoteInField,      // a quote inside an unquoted field
    RecordTooLong,     // more than kMaxRecordBytes of field text
    TooManyFields,     // more than kMaxRecordFields fields
    NoHeader,          // the input is empty
    Utf16,             // the bytes look like UTF-16 (a byte order mark, or NULs among the header's letters)
    MissingColumn,     // subject: the column; detail: what the header looks like
    RepeatedColumn,    // subject: the column as the header or the table's shape names it
    ResultColumnName,  // subject: a passed-through column named like a result column
    FieldCount,        // subject: the row's number of fields; detail: the header's
    NoSessionRates,    // subject: the session, which has neither counts nor rates
    CountsAndRates,    // subject: the session; detail: its count and rate columns
    MissingPartner,    // subject: a column; detail: the column it needs beside it
    // A study's own tables: trial logs and count tables.
    NamedColumnMissing,  // subject: the name given; detail: its option and the header's columns
    UnknownLayout,       // detail: what the header has
    AmbiguousRoles,      // subject: the roles; detail: the two columns and the options that choose
    MissingRoles,        // subject: the layout; detail: what it needs, found and not
    UnknownValue,        // subject: the column; detail: the value; more: what is accepted
    EmptyResponse,       // subject: the column; detail: the missing value as written
    MissingStimulus,     // subject: the column; detail: the missing value as written
    EmptyParticipant,    // subject: the column
    DuplicateCell,       // subject: the participant and condition; detail: the line it was first on
    GroupChanges,        // subject: the participant; detail: the two groups; more: the first group's line
    GroupIsParticipant,  // subject: the column named as the group, which holds the participants
    MissingFilterColumn, // subject: the column a --where names; detail: the header's columns
    TooManyLevels,       // subject: the column; detail: its role, condition or group; more: its levels
};

// An unreadable table: the problem, the line it is on, and what it is about.
// what() is the whole message, "line 3: ...".
class TableError : public std::exception {
public:
    TableError(TableProblem problem, long line, std::string subject = {}, std::string detail = {},
               std::string more = {});
    TableProblem problem() const noexcept { return problem_; }
    long line() const noexcept { return line_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    TableProblem problem_;
    long line_;
    std::string message_;
};

}  // namespace sdt::batch
