/*
 * Turns the faults met in reading a table, checking its rows and opening an analysis file into
 * translated sentences for the user. The public functions at the end pass each fault to a helper
 * that picks the sentence by the kind of fault, while smaller helpers quote values, join lists and
 * name roles and fields. Table and data errors come out with their line number in front; verdicts
 * on rows, refusals and analysis file faults do not. The functions keep no state, so they can be
 * called in any order.
 */
#include "study_window/problem_words.h"

#include <QCoreApplication>
#include <QStringList>

#include "study_window/options_panel.h"
#include "table/csv.h"

namespace sdt::study_window {

namespace {

using runs::DataProblem;
using runs::Role;
using table::TableProblem;

// Gives the free functions below a tr(), which they lack as members of no QObject. The name in the
// macro is the context under which translations are looked up, so changing it would detach the
// existing ones.
class Problems {
    Q_DECLARE_TR_FUNCTIONS(Problems)
};

// The size is passed along, so a zero byte inside the text does not end it early. Bytes that are
// not valid UTF-8 become replacement characters.
QString Name(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
// The quotation marks are part of the translated string, so a language can put its own in their
// place.
QString Quoted(const std::string& text) { return Problems::tr("\u201c%1\u201d").arg(Name(text)); }

QString Columns(const std::vector<std::string>& header)
{
    QStringList names;
    // A wide table would swamp the message, so at most 12 names are shown, each cut to its first
    // 40 bytes. A header of 15 columns gives 12 quoted names and an ellipsis; one of exactly 12
    // gives no ellipsis.
    for (std::size_t i = 0; i < header.size() && i < 12; ++i) names << Quoted(header[i].substr(0, 40));
    if (header.size() > 12) names << QStringLiteral("…");
    return names.join(Problems::tr(", "));
}

// Whatever is neither a semicolon nor a tab is called a comma, 0 included, so a caller for whom 0
// means no delimiter must test for it first, as the missing column case does.
QString Delimiter(char delimiter)
{
    switch (delimiter) {
    case ';': return Problems::tr("semicolon");
    case '\t': return Problems::tr("tab");
    default: return Problems::tr("comma");
    }
}

// A need can be met by either of two roles: role Response with orElse Correct reads "Response or
// Correct". Without orElse the one label stands alone.
QString Need(const runs::RoleNeed& need)
{
    return need.orElse ? Problems::tr("%1 or %2").arg(RoleLabel(need.role), RoleLabel(*need.orElse))
                       : RoleLabel(need.role);
}

QString Needs(const std::vector<runs::RoleNeed>& needs)
{
    QStringList names;
    for (const runs::RoleNeed& need : needs) names << Need(need);
    return names.join(Problems::tr(", "));
}

// Gives the end of a sentence that starts with the column, as in: column “resp” holds the missing
// value “NA”. An empty cell has nothing to quote and gets its own words.
QString Missing(const std::string& value)
{
    return value.empty() ? Problems::tr("is empty") : Problems::tr("holds the missing value %1").arg(Quoted(value));
}

// Joins the words in the order given and without quotes; an empty list gives an empty text.
QString Words(const std::vector<std::string>& words)
{
    QStringList list;
    for (const std::string& word : words) list << Name(word);
    return list.join(Problems::tr(", "));
}

QString Text(const table::TableFault& f)
{
    // The name is quoted only where the fault marks it as standing in the header; otherwise it is
    // shown bare.
    const QString column = f.columnInHeader ? Quoted(f.column) : Name(f.column);
    // There is no default here, so a compiler can warn when a new problem is added without a
    // sentence. A value outside the cases falls through to the empty string at the end.
    switch (f.problem) {
    case TableProblem::ReadFailed:
        // The reason is added only when there is one, so the sentence never ends in a bare colon.
        return f.reason.empty() ? Problems::tr("the file could not be read")
                                : Problems::tr("the file could not be read: %1").arg(Name(f.reason));
    case TableProblem::CarriageReturn: return Problems::tr("a carriage return outside quotes");
    case TableProblem::UnclosedQuote: return Problems::tr("a quoted field is not closed");
    case TableProblem::TextAfterQuote: return Problems::tr("text after the closing quote of a field");
    case TableProblem::QuoteInField: return Problems::tr("a quote inside a field that is not quoted");
    case TableProblem::RecordTooLong:
        return Problems::tr("the row is longer than %1 bytes").arg(table::kMaxRecordBytes);
    case TableProblem::TooManyFields:
        return Problems::tr("the row has more than %1 fields").arg(table::kMaxRecordFields);
    case TableProblem::NoHeader: return Problems::tr("the table is empty: it has no header row");
    case TableProblem::Utf16:
        return Problems::tr("the file is UTF-16 text; save it as UTF-8 (in a spreadsheet: CSV UTF-8)");
    case TableProblem::MissingColumn:
        // splitsBetter holds a delimiter, or 0 for none. With one, the likely cause is a wrong
        // separator and the message says which to choose; otherwise the columns found are listed
        // to compare with.
        if (f.header.splitsBetter) {
            return Problems::tr("no column named %1; the header seems to be separated by %2: choose it under Separator")
                .arg(column, Delimiter(f.header.splitsBetter));
        }
        // Both texts go into one arg call, which fills the places in a single pass, so a column
        // name that itself contains %2 is left as it is.
        return Problems::tr("no column named %1; the header has the columns %2").arg(column, Columns(f.header.columns));
    case TableProblem::RepeatedColumn: return Problems::tr("the column %1 appears twice").arg(column);
    case TableProblem::ResultColumnName:
        return Problems::tr("the column %1 has the name of a result column").arg(column);
    case TableProblem::FieldCount:
        return Problems::tr("the row has %1 fields, the header %2").arg(f.fields).arg(f.headerFields);
    case TableProblem::MissingFilterColumn:
        // Quotes the column itself rather than using the text made above, so the name is quoted
        // whether or not it is marked as in the header.
        return Problems::tr("the rows to keep name %1, which is not a column").arg(Quoted(f.column));
    }
    return {};
}

// Words a data fault from the fields that its kind uses. Several cases dereference f.role without
// a test: a named column missing, ambiguous roles, too many levels, and an unknown or missing
// level. Code that reports one of these must set the role.
QString Text(const runs::DataFault& f)
{
    const QString column = Quoted(f.column);
    switch (f.problem) {
    case DataProblem::NoSessionRates: return Problems::tr("session %1 has neither counts nor rates").arg(f.session);
    case DataProblem::CountsAndRates:
        return Problems::tr("session %1 is given both as counts and as rates (%2); keep the columns of one")
            .arg(f.session)
            .arg(Words(f.given));
    case DataProblem::MissingPartner:
        return Problems::tr("the column %1 has no column %2 beside it").arg(Name(f.column), Name(f.partner));
    case DataProblem::NamedColumnMissing:
        return Problems::tr("the column %1 chosen as %2 is not in the table").arg(column, RoleLabel(*f.role));
    case DataProblem::UnknownLayout:
        return Problems::tr(
                   "cannot tell whether the table holds trials or counts: choose the columns under Columns (the "
                   "header has %1)")
            .arg(Columns(f.header));
    case DataProblem::AmbiguousRoles:
        // Builds a need from the two roles so that Need can word it: with otherRole set the text
        // reads "Response or Correct", without it just the one label. The two columns that compete
        // follow.
        return Problems::tr("two columns could be the %1: %2 and %3; choose one under Columns")
            .arg(Need({*f.role, f.otherRole}), column, Quoted(f.otherColumn));
    case DataProblem::MissingRoles:
        // The first list holds what this kind of table needs, the second what was not found, so
        // the user sees both the whole and the gap.
        return Problems::tr("a table of this kind needs %1; not found: %2; choose the columns under Columns")
            .arg(Needs(f.needs), Needs(f.missing));
    case DataProblem::UnknownValue:
        // The accepted words are listed beside the value refused, so that a difference in spelling
        // shows at once.
        return Problems::tr(
                   "column %1: %2 is not a value it takes (%3 for yes, %4 for no); set the words under Values and rows")
            .arg(column, Quoted(f.value), Words(f.values.yes), Words(f.values.no));
    case DataProblem::EmptyResponse:
        // Unlike the rating and stimulus cases below, this one points to a setting, since the user
        // can choose how trials without a response are treated.
        return Problems::tr("column %1 %2: a trial without a response; choose what to do with it under No response")
            .arg(column, Missing(f.value));
    case DataProblem::EmptyRating:
        return Problems::tr("column %1 %2: a trial without a rating").arg(column, Missing(f.value));
    case DataProblem::MissingStimulus:
        return Problems::tr("column %1 %2: a trial without a stimulus").arg(column, Missing(f.value));
    case DataProblem::EmptyParticipant:
        return Problems::tr("column %1 is empty: a trial of no participant").arg(column);
    case DataProblem::EmptyItem: return Problems::tr("column %1 %2: a trial of no item").arg(column, Missing(f.value));
    case DataProblem::DuplicateCell:
        // Four sentences cover the cases with and without an item and with and without a
        // condition; f.role being set is what brings in the condition. The line number is filled
        // in last and takes the lowest place still open: %4 after participant, condition and item,
        // %3 after participant and item.
        if (!f.item.empty()) {
            return (f.role ? Problems::tr("participant %1 in condition %2 has a second row for item %3 (the first is "
                                          "on line %4)")
                                 .arg(Quoted(f.participant), Quoted(f.condition), Quoted(f.item))
                           : Problems::tr("participant %1 has a second row for item %2 (the first is on line %3)")
                                 .arg(Quoted(f.participant), Quoted(f.item)))
                .arg(f.firstLine);
        }
        // The same scheme without an item: the line number lands in %3 when a condition is named
        // and in %2 when it is not.
        return (f.role ? Problems::tr("participant %1 in condition %2 has a second row (the first is on line %3)")
                             .arg(Quoted(f.participant), Quoted(f.condition))
                       : Problems::tr("participant %1 has a second row (the first is on line %2)")
                             .arg(Quoted(f.participant)))
            .arg(f.firstLine);
    case DataProblem::GroupChanges:
        return Problems::tr("participant %1 is in group %2 here but was in %3 on line %4")
            .arg(Quoted(f.participant), Quoted(f.value), Quoted(f.otherValue))
            .arg(f.firstLine);
    case DataProblem::GroupIsParticipant:
        return Problems::tr("the group column %1 holds the participants; a group is what participants share")
            .arg(column);
    case DataProblem::TooManyLevels:
        // rows decides what levels means. With 40 levels and 50 rows the text gives both as
        // counts; with rows at 0 the 40 is a limit that was passed, and the text says "more than
        // 40".
        if (f.rows) {
            return Problems::tr(
                       "column %1, chosen as %2, has %3 different values in %4 rows: was it chosen by mistake?")
                .arg(column, RoleLabel(*f.role))
                .arg(f.levels)
                .arg(f.rows);
        }
        return Problems::tr("column %1, chosen as %2, has more than %3 different values: was it chosen by mistake?")
            .arg(column, RoleLabel(*f.role))
            .arg(f.levels);
    // This case and the next are the two ways a typed order can fail to match the column: it names
    // a level that is not there, or leaves out one that is.
    case DataProblem::UnknownLevel:
        return Problems::tr("the order of levels names %1, which is not a level of %2")
            .arg(Quoted(f.value), RoleLabel(*f.role));
    case DataProblem::MissingLevel:
        return Problems::tr("the order of levels leaves out %1, a level of %2: name every level once")
            .arg(Quoted(f.value), RoleLabel(*f.role));
    case DataProblem::RatingNotNumber:
        return Problems::tr("column %1 holds %2, not a number: give the order of the ratings")
            .arg(QString::fromStdString(f.column), Quoted(f.value));
    case DataProblem::RatingCountsMissing:
        return Problems::tr("no column named %1 for a rating's counts").arg(QString::fromStdString(f.column));
    case DataProblem::TooManyRatings:
        return Problems::tr("column %1 has more than %2 different ratings: was it chosen by mistake?")
            .arg(QString::fromStdString(f.column))
            .arg(f.levels);
    case DataProblem::UnknownRating:
        return Problems::tr("column %1 holds %2, which the order of the ratings does not list")
            .arg(QString::fromStdString(f.column), Quoted(f.value));
    case DataProblem::ColumnTwice: {
        // A side without a role stands for the counts of a rating level, which have no label of
        // their own.
        const auto chosen = [](const std::optional<Role>& role) {
            return role ? RoleLabel(*role) : Problems::tr("a rating level's counts");
        };
        // With no role on either side the general sentence would name a rating level's counts
        // twice over, so this case has its own.
        if (!f.role && !f.otherRole) {
            return Problems::tr(
                       "column %1 is chosen for two rating levels' counts; each level's counts are a "
                       "column of their own")
                .arg(column);
        }
        return Problems::tr("column %1 is chosen both as %2 and as %3; each is a column of its own")
            .arg(column, chosen(f.role), chosen(f.otherRole));
    }
    }
    return {};
}

// Each text is a noun phrase with its article, ready to be the subject of the sentences in
// InputText and RowText. A new field needs one here, or those sentences begin with a gap.
QString FieldWords(study::InputField field)
{
    using study::InputField;
    switch (field) {
    case InputField::Hits: return Problems::tr("the number of hits");
    case InputField::SignalTrials: return Problems::tr("the number of signal trials");
    case InputField::FalseAlarms: return Problems::tr("the number of false alarms");
    case InputField::NoiseTrials: return Problems::tr("the number of noise trials");
    case InputField::Misses: return Problems::tr("the number of misses");
    case InputField::CorrectRejections: return Problems::tr("the number of correct rejections");
    case InputField::HitRate: return Problems::tr("the hit rate");
    case InputField::FalseAlarmRate: return Problems::tr("the false-alarm rate");
    case InputField::Level: return Problems::tr("the confidence level");
    case InputField::Digits: return Problems::tr("the number of digits");
    }
    return {};
}

// The field, of its session where a row has two.
QString FieldOf(study::InputField field, int session)
{
    // A session of 0 means that there is only one to speak of, so it is not named. Hits in session
    // 2 become "the number of hits of session 2".
    return session > 0 ? Problems::tr("%1 of session %2").arg(FieldWords(field)).arg(session) : FieldWords(field);
}

// Words a value that was refused. The field and the quoted text are prepared for all kinds, though
// some sentences use only one of them or neither.
QString InputText(const study::InputError& error)
{
    using study::InputErrorKind;
    const QString what = FieldOf(error.field(), error.session());
    const QString text = Quoted(error.text());
    switch (error.kind()) {
    case InputErrorKind::MissingValue:
        // An empty cell and a missing value marker share one kind and are told apart by the text,
        // since quoting an empty text would show only a pair of quotation marks.
        return error.text().empty() ? Problems::tr("%1 is empty").arg(what)
                                    : Problems::tr("%1, %2, is a missing value").arg(what, text);
    case InputErrorKind::NotACount:
        return Problems::tr("%1, %2, is not a count (a whole number from 0)").arg(what, text);
    case InputErrorKind::CountTooLarge: return Problems::tr("%1 is larger than 2^62").arg(what);
    case InputErrorKind::NoTrials:
        return Problems::tr("%1 is 0; the rates need at least one trial of each kind").arg(what);
    case InputErrorKind::HitsExceedTrials: return Problems::tr("more hits than signal trials");
    case InputErrorKind::FalseAlarmsExceedTrials: return Problems::tr("more false alarms than noise trials");
    case InputErrorKind::NotANumber:
        return error.text().empty() ? Problems::tr("%1 is empty").arg(what)
                                    : Problems::tr("%1, %2, is not a number").arg(what, text);
    case InputErrorKind::WrongDecimal:
        return Problems::tr("%1, %2, has the other decimal mark; choose it under Decimal mark").arg(what, text);
    case InputErrorKind::TooSmall: return Problems::tr("%1, %2, is above 0 but too small to be held").arg(what, text);
    case InputErrorKind::RateOutOfRange: return Problems::tr("%1, %2, is not a number from 0 to 1").arg(what, text);
    case InputErrorKind::LevelOutOfRange: return Problems::tr("the confidence level must lie between 0 and 1");
    // The limits in these sentences, such as 2 to 21 here and 2^62 above, are plain text. If the
    // checks that raise the errors change, the wording has to be changed with them.
    case InputErrorKind::DigitsOutOfRange: return Problems::tr("the digits must be a whole number from 2 to 21");
    }
    return {};
}

// Words a problem that leaves a row in place but some of its results empty, where InputText is for
// input that was refused.
QString RowText(const study::RowProblem& problem)
{
    using study::RowProblemKind;
    const QString value = QString::fromStdString(problem.value);
    switch (problem.kind) {
    case RowProblemKind::RateAtBound:
        // The normal deviate of 0 or 1 is infinite, so indices built on it cannot be given. A hit
        // rate of 1 in session 2 reads "the hit rate of session 2 is 1 and has no normal deviate".
        return Problems::tr(
                   "%1 is %2 and has no normal deviate; a correction (under Correction) gives the indices "
                   "that need it")
            .arg(FieldOf(study::RateCellField(problem.cell), problem.session))
            .arg(problem.atOne ? 1 : 0);
    case RowProblemKind::OutOfRange: return Problems::tr("%1 is too large to be held and is left empty").arg(value);
    case RowProblemKind::Undefined: return Problems::tr("%1 is undefined and is left empty").arg(value);
    }
    return {};
}

// The line number goes in before the text. The text may quote cells that contain a percent sign
// and a digit, and being put in last it is not searched for places to fill.
QString AtLine(long line, const QString& text) { return Problems::tr("Line %1: %2").arg(line).arg(text); }

}  // namespace

// Translated in the context of OptionsPanel rather than Problems, so translators find these labels
// with the panel's texts. The data faults above use it too, which keeps one name for a role across
// messages.
QString RoleLabel(Role role)
{
    switch (role) {
    case Role::Participant: return OptionsPanel::tr("Participant");
    case Role::Condition: return OptionsPanel::tr("Condition");
    case Role::Group: return OptionsPanel::tr("Group");
    case Role::Item: return OptionsPanel::tr("Item");
    case Role::Stimulus: return OptionsPanel::tr("Stimulus");
    case Role::Response: return OptionsPanel::tr("Response");
    case Role::Correct: return OptionsPanel::tr("Correct");
    case Role::Hits: return OptionsPanel::tr("Hits");
    case Role::Misses: return OptionsPanel::tr("Misses");
    case Role::FalseAlarms: return OptionsPanel::tr("False alarms");
    case Role::CorrectRejections: return OptionsPanel::tr("Correct rejections");
    case Role::SignalTrials: return OptionsPanel::tr("Signal trials");
    case Role::NoiseTrials: return OptionsPanel::tr("Noise trials");
    case Role::Rating: return OptionsPanel::tr("Rating");
    case Role::Confidence: return OptionsPanel::tr("Confidence");
    }
    return {};
}

QString ProblemText(const table::TableError& error) { return AtLine(error.line(), Text(error.fault())); }

QString ProblemText(const runs::DataError& error) { return AtLine(error.line(), Text(error.fault())); }

QString VerdictText(const runs::RowVerdict& verdict)
{
    // A refusal stands alone: when there is one, the row's other problems are not listed.
    if (verdict.refused) return InputText(*verdict.refused);
    QStringList problems;
    for (const study::RowProblem& problem : verdict.problems) problems << RowText(problem);
    // A row without problems gives an empty string, which a caller can take to mean that there is
    // nothing to report.
    return problems.join(Problems::tr("; "));
}

// Uses the same sentences as a refused row in VerdictText, for callers that hold the error itself
// and not a verdict.
QString RefusalText(const study::InputError& error) { return InputText(error); }

QString ProblemText(const runs::RowSetAside& problem)
{
    // The overload is picked by the type the variant holds. Each type it can hold needs a
    // ProblemText of its own: one that matched no other overload would be converted back to the
    // variant and call this function without end.
    return std::visit([](const auto& error) { return ProblemText(error); }, problem);
}

// Each sentence starts with the path, because the fault concerns the file as a whole and has no
// line to point to. What detail holds depends on the kind: a parser's message, a version, a value
// or a system's reason.
QString AnalysisFileProblemText(const QString& path, const AnalysisFileFault& fault)
{
    switch (fault.kind) {
    case AnalysisFileFault::Kind::NotJson:
        return Problems::tr("%1 is not an analysis: it is not JSON (%2)").arg(path, Name(fault.detail));
    case AnalysisFileFault::Kind::NotAnAnalysis:
        return Problems::tr("%1 is not an analysis saved by sdtstudy").arg(path);
    case AnalysisFileFault::Kind::NewerVersion:
        return Problems::tr(
                   "%1 is an analysis of version %2, which this sdtstudy does not know; a newer sdtstudy "
                   "opens it")
            .arg(path, Name(fault.detail));
    case AnalysisFileFault::Kind::NoTable:
        return Problems::tr("%1 names no table: it has neither \"table\" nor \"pasted\"").arg(path);
    case AnalysisFileFault::Kind::BadValue:
        // Names both the key and the value found under it, so the entry can be located in the file
        // by hand.
        return Problems::tr("%1 cannot be opened: its \"%2\" is %3, which sdtstudy does not know")
            .arg(path, Name(fault.field), Quoted(fault.detail));
    case AnalysisFileFault::Kind::DuplicateKey:
        return Problems::tr("%1 cannot be opened: it gives \"%2\" twice").arg(path, Name(fault.field));
    case AnalysisFileFault::Kind::NotAFile:
        return Problems::tr("%1 cannot be opened: it is not a file (a folder, a device or a FIFO)").arg(path);
    case AnalysisFileFault::Kind::TooLarge:
        // Shifting by 20 bits turns bytes into units of 1048576, rounded down: 67108864 bytes
        // would be shown as 64 MB.
        return Problems::tr("%1 cannot be opened: it is larger than %2 MB, which no analysis is")
            .arg(path)
            .arg(kMostAnalysisBytes >> 20);
    case AnalysisFileFault::Kind::Unreadable:
        // This detail is decoded in the system's local encoding, while the others are read as
        // UTF-8. Passing it through Name would garble letters beyond ASCII wherever the two
        // encodings differ.
        return Problems::tr("%1 could not be opened: %2").arg(path, QString::fromLocal8Bit(fault.detail.c_str()));
    }
    return {};
}

}  // namespace sdt::study_window
