/*
 * Reads a table from a file or pasted text and computes the tables, figures, messages and export
 * bytes a window shows, without touching a widget. Compute drives the work: Read yields either a
 * two-session study table's raw bytes or counted cells, Analyze picks the group, rating or
 * study-row path, and failures are turned into text in the outcome. The Progress object is shared
 * with the caller, and its cancel flag is looked at before each block of bytes, so a stop surfaces
 * as a Cancelled exception. An Analysis keeps the finished run beside the shown tables, and
 * ExportBytes later builds its files from that run, not from the shown texts.
 */
#include "study_window/study_data.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <stdexcept>

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

#include "plot/study_figures.h"
#include "runs/cells_table.h"
#include "runs/roles.h"
#include "study_window/figure_words.h"
#include "study_window/problem_words.h"
#include "study_window/report_words.h"
#include "table/columns.h"
#include "table/output_table.h"
#include "table/table_error.h"

namespace sdt::study_window {

namespace {

// Gives the free functions below a tr() of their own, so that their texts share the translation
// context "Problems".
class Problems {
    Q_DECLARE_TR_FUNCTIONS(Problems)
};

// Counts what is read, and stops the reading when asked to.
class WatchedSource final : public table::ByteSource {
public:
    WatchedSource(table::ByteSource& source, Progress& progress) : source_(source), progress_(progress) {}
    std::size_t Read(char* buffer, std::size_t size) override
    {
        // The flag is checked before the read, so a cancel takes effect at the next block asked
        // for, and bytes already handed over stay counted.
        if (progress_.cancel) throw Cancelled();
        const std::size_t n = source_.Read(buffer, size);
        progress_.done += n;
        return n;
    }

private:
    table::ByteSource& source_;
    Progress& progress_;
};

// A file open for reading, closed on every way out. It is opened without
// waiting, as a FIFO without a writer would make it wait for good.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
        // Throwing here means the destructor does not run, so close is not called on the negative
        // descriptor.
        if (fd_ < 0) throw OpenFailed("cannot open " + path + ": " + table::ReadFailed(errno).reason());
    }
    ~ReadOnlyFile() { ::close(fd_); }
    // A copy would close the same descriptor a second time, perhaps after the number had been
    // given to another file.
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    int fd() const { return fd_; }
    std::uint64_t Size() const
    {
        struct stat status {};
        // Zero stands for an unknown size: a pipe or a terminal has none to report, and a failed
        // fstat is treated alike.
        return ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0;
    }
    bool Regular() const
    {
        struct stat status {};
        return ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
    }
    // The first bytes, enough for any header, without moving the reading on.
    std::string Head() const
    {
        char buffer[1 << 16];
        // On a pipe, a socket or a terminal pread fails, and an empty text comes back in place of
        // an error.
        const ssize_t n = ::pread(fd_, buffer, sizeof buffer, 0);
        return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    }

private:
    int fd_;
};

// A FIFO, a terminal or a socket may give nothing for as long as it likes:
// the reading waits in short steps, so that Cancel still ends it (and the
// program, whose thread pool waits for its threads).
class PatientSource final : public table::ByteSource {
public:
    PatientSource(int fd, const Progress& progress) : fd_(fd), file_(fd), progress_(progress) {}
    std::size_t Read(char* buffer, std::size_t size) override
    {
        for (;;) {
            if (progress_.cancel) throw Cancelled();
            // Waits for input for one step at most, then goes round to look at the cancel flag
            // again.
            pollfd ready{fd_, POLLIN, 0};
            const int n = ::poll(&ready, 1, kStepMs);
            // poll also counts a hang-up or an error as ready, so the read that follows meets the
            // end of the stream or its error instead of waiting on.
            if (n > 0) return file_.Read(buffer, size);
            // A signal that interrupts the wait is no failure: like a step that ran out with
            // nothing to read, it leads to another turn of the loop.
            if (n < 0 && errno != EINTR) throw table::ReadFailed(errno);
        }
    }

private:
    // Bounds how long a cancel can go unnoticed while nothing arrives: about a tenth of a second.
    static constexpr int kStepMs = 100;
    int fd_;
    table::FileDescriptorSource file_;
    const Progress& progress_;
};

std::vector<std::string> FieldsOf(const table::CsvRecord& record)
{
    // Each field is copied into a string of its own, so the result does not depend on the record
    // or the reader's buffer.
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < record.size(); ++i) fields.emplace_back(record[i]);
    return fields;
}

// The header line as the reader takes it: without a byte order mark or
// its line end, CR LF as well as LF.
std::string_view FirstLine(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // Without a line feed, find gives npos and substr takes all the bytes, so a table of one
    // unterminated line still has its header. The result is a view, valid as long as the caller's
    // bytes are.
    std::string_view line = bytes.substr(0, bytes.find('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

// The delimiter with which the first line holds a two-session study table's
// trial columns, if it does: the one chosen, or the first that fits.
std::optional<char> StudyTableDelimiter(std::string_view bytes, char chosen)
{
    const std::string_view line = FirstLine(bytes);
    // A zero character means that no delimiter was chosen. The order settles which one wins:
    // "signal1;noise1;signal2;noise2" is a single field when split at commas, so the comma fails
    // and the semicolon is returned. A chosen delimiter is the sole candidate, with no falling
    // back to the others.
    const std::vector<char> candidates = chosen ? std::vector<char>{chosen} : std::vector<char>{',', ';', '\t'};
    for (char delimiter : candidates) {
        table::StringSource source(line);
        table::CsvReader reader(source, delimiter);
        table::CsvRecord header;
        // A line that cannot be parsed with one delimiter may still parse with the next, so the
        // error rules out this candidate and not the table.
        try {
            if (reader.Next(header) && table::HasColumns(header, {"signal1", "noise1", "signal2", "noise2"})) {
                return delimiter;
            }
        } catch (const table::TableError&) {
        }
    }
    return std::nullopt;
}

std::string ReadAll(table::ByteSource& source)
{
    std::string bytes;
    char buffer[1 << 16];
    // A read of zero bytes is the end. A cancel or a read error leaves as an exception from the
    // source, and the bytes gathered so far are dropped.
    for (std::size_t n; (n = source.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    return bytes;
}

// Returns the results as CSV text and fills rows and passThroughNames on the way, from which
// Analyze builds the shown table, the forest plot and the messages. The kept bytes are parsed anew
// on each call, since the settings change the results, and they pass through a WatchedSource so
// that this second pass can be cancelled too.
std::string StudyOutput(const Loaded& loaded, const AnalysisOptions& options, Progress& progress,
                        std::vector<runs::StudyRowResult>& rows, std::vector<std::string>& passThroughNames)
{
    table::StringSource table(*loaded.studyTable);
    WatchedSource in(table, progress);
    std::ostringstream out;
    runs::Options tableOptions;
    tableOptions.digits = options.tableDigits;
    tableOptions.dialect = loaded.studyDialect;
    runs::WriteStudyTable(in, out, tableOptions, options.settings, &rows, &passThroughNames);
    return out.str();
}

ShownTable Shown(const table::OutputTable& output, char decimal)
{
    // The rows are fetched here once and for all, so the window can sort and paint them without
    // going back to the run.
    return {output.columns, table::AllRows(output), decimal};
}

// The incomplete cells' codes and reasons in the window's words.
void VerdictsInWindowWords(ShownTable& table, const std::vector<runs::CellResult>& results)
{
    const auto at = [&](std::string_view name) {
        // A name that is not there gives columns.size(), one past the last index, which the check
        // below takes as missing.
        return static_cast<std::size_t>(std::find(table.columns.begin(), table.columns.end(), name) -
                                        table.columns.begin());
    };
    const std::size_t code = at("error_code"), reason = at("error");
    if (code >= table.columns.size() || reason >= table.columns.size()) return;
    // Row i of the table must be the cell of results[i]; the two are matched by position, and the
    // loop ends with the shorter of them.
    for (std::size_t i = 0; i < table.rows.size() && i < results.size(); ++i) {
        const runs::RowVerdict& verdict = results[i].verdict;
        // An empty code marks a cell with nothing to report; its fields are shown as they are.
        if (verdict.code.empty()) continue;
        table.inWords[{i, code}] = VerdictWord(verdict).toStdString();
        table.inWords[{i, reason}] = VerdictText(verdict).toStdString();
    }
}

// What the reading left out or could not take, whatever the analysis.
void ReadingNotes(const runs::Cells& cells, QStringList& notes)
{
    if (cells.cells.empty()) {
        // The cases go from the earliest cause to the latest: no row was read at all, rows were
        // read but the filter kept none, or rows were kept and none of them made a cell.
        notes << (cells.rowsRead == 0 ? Problems::tr("The table has no rows after its header.")
                  : cells.rows == 0   ? Problems::tr("No rows are left after the rows to keep.")
                                      : Problems::tr("No cells: every row was set aside or left out."));
    }
    // A text for one and one for more: the English plural, and no plural forms in the catalogue.
    const auto counted = [](std::uint64_t n, const QString& one, const QString& many) {
        // Fills %1 alone; a text with further places, such as %2 to %4 below, keeps them for the
        // arg call that follows.
        return (n == 1 ? one : many).arg(n);
    };
    if (const std::uint64_t left = cells.trialsLeftOut; left > 0) {
        notes << (cells.ratingLevels.empty()
                      ? counted(left, Problems::tr("%1 trial without a response or stimulus was left out."),
                                Problems::tr("%1 trials without a response or stimulus were left out."))
                      : counted(left, Problems::tr("%1 trial without a rating or stimulus was left out."),
                                Problems::tr("%1 trials without a rating or stimulus were left out.")));
    }
    if (cells.trialsCountedNo > 0) {
        notes << counted(cells.trialsCountedNo, Problems::tr("%1 trial without a response was counted as no."),
                         Problems::tr("%1 trials without a response were counted as no."));
    }
    // The count alone is not enough, as the text names the first such row; both must be there.
    if (cells.rowsNotNumber > 0 && cells.firstNotNumber) {
        const table::NotANumberRow& first = *cells.firstNotNumber;
        // The column, line and value go in through one arg call, which replaces them in a single
        // pass. A column named "%3" is therefore printed as it is and does not swallow the line
        // number.
        notes << counted(cells.rowsNotNumber,
                         Problems::tr("%1 row left out by the rows to keep, as column %2 held no number to compare "
                                      "(first on line %3: %4)"),
                         Problems::tr("%1 rows left out by the rows to keep, as column %2 held no number to compare "
                                      "(first on line %3: %4)"))
                     .arg(QString::fromStdString(first.column), QString::number(first.line),
                          first.value.empty() ? Problems::tr("empty") : QString::fromStdString(first.value));
    }
}

void AnalyzeCells(const runs::Cells& cells, const AnalysisOptions& options, Analysis& out)
{
    runs::GroupRequest request;
    request.correction = options.settings.correction;
    request.level = options.settings.level;
    request.indices = options.indices;
    request.drawn = options.plotted;
    request.tableDigits = options.tableDigits;
    request.reportDigits = options.reportDigits;
    request.words = ReportWordsOfTheWindow();
    // The run is held by a shared pointer to const, so copies of the Analysis share one set of
    // results that none of them can change.
    auto run = std::make_shared<const runs::GroupRun>(runs::RunGroup(cells, request));
    out.dialect = cells.dialect;
    out.cells = Shown(run->CellsTable(), cells.dialect.decimal);
    // Must follow the filling of out.cells, as it adds the window's words on top of that table's
    // rows and leaves the fields themselves alone.
    VerdictsInWindowWords(out.cells, run->study.results);
    out.summary = Shown(run->SummaryTable(), cells.dialect.decimal);
    out.tests = Shown(run->TestsTable(), cells.dialect.decimal);
    out.report = run->report;
    out.figures.push_back(plot::ConditionsOf(run->study, run->Drawn(), options.settings.level,
                                             plot::DefaultIntervals(run->Drawn()), FigureWordsOfTheWindow()));
    out.figures.push_back(plot::RocOf(run->study, FigureWordsOfTheWindow()));
    ReadingNotes(cells, out.messages);
    // messages and messageRows run in parallel, and the notes on the reading belong to no row.
    // With two notes and an incomplete cell at index 3, messageRows becomes -1, -1, 3. This has to
    // come after ReadingNotes and before the loop, which adds one entry to each list per message.
    out.messageRows.assign(static_cast<std::size_t>(out.messages.size()), -1);
    for (std::size_t i = 0; i < run->study.results.size(); ++i) {
        const runs::RowVerdict& verdict = run->study.results[i].verdict;
        if (verdict.code.empty()) continue;
        // Results and cells share their index, so the verdict at i is about cells.cells[i], which
        // supplies the participant, condition and line.
        const runs::Cell& cell = cells.cells[i];
        const QString participant = QString::fromStdString(cell.participant);
        const QString where = cell.condition.empty()
                                  ? Problems::tr("participant %1 (from line %2)").arg(participant).arg(cell.line)
                                  : Problems::tr("participant %1 in condition %2 (from line %3)")
                                        .arg(participant, QString::fromStdString(cell.condition))
                                        .arg(cell.line);
        // A refused cell names the column at fault; for other verdicts the place in the text is
        // filled with nothing.
        const QString column = cell.refused
                                   ? Problems::tr(", column %1").arg(QString::fromStdString(cell.refusedColumn))
                                   : QString();
        out.messages << Problems::tr("%1%2: %3").arg(where, column, VerdictText(verdict));
        out.messageRows.push_back(static_cast<int>(i));
    }
    out.run = std::move(run);
}

// The rating counterpart of AnalyzeCells: from the options it takes the level and the digits, but
// not the correction or the indices. The four tables and the report are filled even where the run
// reports a problem; the ROC figure is left out then, and a message says why.
void AnalyzeRatings(const runs::Cells& cells, const AnalysisOptions& options, Analysis& out)
{
    runs::RocRequest request;
    request.level = options.settings.level;
    request.tableDigits = options.tableDigits;
    request.reportDigits = options.reportDigits;
    request.words = ReportWordsOfTheWindow();
    auto run = std::make_shared<const runs::RocRun>(runs::RunRoc(cells, request));
    const char decimal = cells.dialect.decimal;
    out.dialect = cells.dialect;
    out.report = run->report;
    out.ratingPoints = Shown(run->PointsTable(), decimal);
    out.ratingRoc = Shown(run->RocTable(), decimal);
    out.ratingFits = Shown(run->FitsTable(), decimal);
    out.ratingMeta = Shown(run->MetaTable(), decimal);
    ReadingNotes(cells, out.messages);
    if (run->problem) {
        switch (*run->problem) {
        case runs::RocProblem::NoTrials:
            // An empty table is said by the notes above.
            if (!cells.cells.empty()) out.messages << Problems::tr("There are no trials to analyse.");
            break;
        case runs::RocProblem::NoRatings: out.messages << Problems::tr("No ratings were read."); break;
        }
    } else {
        out.figures.push_back(plot::RatingRocOf(*run, FigureWordsOfTheWindow()));
    }
    out.ratings = std::move(run);
}

// The first line's columns as the table's dialect splits them, and the roles
// their names show, for the column panel of a table that could not be taken.
void ShowHeader(const Source& source, const ReadOptions& options, Finished& outcome)
{
    // Declared outside the block because the header line below is a view into it when the source
    // is a file.
    std::string head;
    if (!source.path.empty()) {
        try {
            head = ReadOnlyFile(source.path).Head();
        } catch (const OpenFailed&) {
            // The caller has set its error already, so a file that cannot be opened now just
            // leaves the column list empty.
            return;
        }
    }
    const std::string_view line = FirstLine(source.path.empty() ? std::string_view(source.text) : head);
    // A delimiter is judged by whether it splits the line into more than one field, so a header
    // that no delimiter splits gives the test nothing to go by.
    const table::CsvDialect settled = table::SettleDialect(
        line, [](const table::CsvRecord& header) { return header.size() > 1; }, options.dialect);
    try {
        table::StringSource bytes(line);
        table::CsvReader reader(bytes, settled.delimiter);
        table::CsvRecord header;
        if (!reader.Next(header)) return;
        // Stored before the roles are looked for: when a chosen column is missing, FindRoles
        // throws and the header is already in the outcome for the user to choose from.
        outcome.header = FieldsOf(header);
        outcome.roles = runs::FindRoles(header, options.input.columns, options.input.groupByName);
    } catch (const runs::DataError&) {  // a column named that is not there: the header alone is shown
    } catch (const table::TableError&) {
    }
}

}  // namespace

Loaded Read(const Source& source, const ReadOptions& options, Progress& progress)
{
    Loaded loaded;
    // The sources below borrow this file's descriptor. Locals are destroyed in reverse order, so
    // declaring the file first keeps the descriptor open until they are gone.
    std::optional<ReadOnlyFile> file;
    std::optional<table::FileDescriptorSource> fileSource;
    std::optional<PatientSource> streamSource;
    std::optional<table::StringSource> textSource;
    std::string head;
    if (!source.path.empty()) {
        file.emplace(source.path);
        progress.total = file->Size();
        head = file->Head();
        if (file->Regular())
            fileSource.emplace(file->fd());
        else
            streamSource.emplace(file->fd(), progress);
    } else {
        progress.total = source.text.size();
        // Pasted text gets the same 65536-byte limit as a file's head; the whole text is still
        // read through textSource.
        head = source.text.substr(0, 1 << 16);
        textSource.emplace(source.text);
    }
    // One of the three was set above. The casts give the branches a common type, as the
    // conditional operator does not find the shared base class by itself.
    table::ByteSource& raw = fileSource     ? static_cast<table::ByteSource&>(*fileSource)
                             : streamSource ? static_cast<table::ByteSource&>(*streamSource)
                                            : *textSource;
    WatchedSource watched(raw, progress);
    // The kind of table is decided from the head alone, before anything is taken from the source,
    // so either branch below reads from the first byte.
    if (const std::optional<char> delimiter = StudyTableDelimiter(head, options.dialect.delimiter)) {
        loaded.studyTable = ReadAll(watched);
        // The decimal mark may still be unset here; Analyze settles it when it needs one.
        loaded.studyDialect = {*delimiter, options.dialect.decimal};
        table::StringSource header(*loaded.studyTable);
        table::CsvReader reader(header, *delimiter);
        table::CsvRecord record;
        if (reader.Next(record)) loaded.header = FieldsOf(record);
        return loaded;
    }
    runs::CellsInput input = options.input;
    // Set whatever the caller asked for: a row that cannot be taken is then listed with its reason
    // and does not end the reading.
    input.setRowsAside = true;
    runs::Cells cells = runs::ReadCells(watched, input, options.dialect);
    // The list is moved out, so loaded.cells no longer holds it. The header, roles and layout are
    // copied, and all of this has to happen before cells itself is moved at the end.
    loaded.setAside = std::move(cells.setAside);
    loaded.setAsideCount = cells.setAsideCount;
    loaded.header = cells.header;
    loaded.roles = cells.roles;
    loaded.layout = cells.layout;
    loaded.cells = std::move(cells);
    return loaded;
}

Analysis Analyze(const Loaded& loaded, const AnalysisOptions& options, Progress& progress)
{
    Analysis out;
    out.correction = options.settings.correction;
    out.level = options.settings.level;
    // Rating levels decide between the two kinds of trial data. This test comes first, as a rating
    // study also has cells and would otherwise go to AnalyzeCells.
    if (loaded.cells && !loaded.cells->ratingLevels.empty()) {
        AnalyzeRatings(*loaded.cells, options, out);
        return out;
    }
    if (loaded.cells) {
        AnalyzeCells(*loaded.cells, options, out);
        return out;
    }
    if (loaded.studyTable) {
        std::vector<runs::StudyRowResult> rows;
        std::vector<std::string> passThroughNames;
        out.studyCsv = StudyOutput(loaded, options, progress, rows, passThroughNames);
        // The decimal mark the table was read in: chosen, or the one its delimiter implies.
        const char delimiter = loaded.studyDialect.delimiter;
        // With no mark chosen, a semicolon table is taken to use decimal commas, as in "0,5;0,7",
        // while a comma or tab table gets the point.
        const char decimal = loaded.studyDialect.decimal ? loaded.studyDialect.decimal : delimiter == ';' ? ',' : '.';
        out.dialect = {delimiter, decimal};
        out.cells = Shown(runs::StudyResultsTable(passThroughNames, rows, options.tableDigits, out.correction),
                          decimal);
        // The study table compares d', c, Lambda and ln beta; the others draw d'.
        const bool compared = options.plotted == group::GroupIndex::C || options.plotted == group::GroupIndex::Lambda ||
                              options.plotted == group::GroupIndex::LnBeta;
        const group::GroupIndex drawn = compared ? options.plotted : group::GroupIndex::DPrime;
        out.figures.push_back(plot::ForestOf(rows, drawn, options.settings.level,
                                             passThroughNames.empty() ? std::string() : passThroughNames[0], 0,
                                             FigureWordsOfTheWindow()));
        // Each message carries the index of its row, which is also its row in the table of
        // results; rows with an empty code add nothing.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const runs::StudyRowResult& row = rows[i];
            if (row.verdict.code.empty()) continue;
            const QString line =
                row.Label().empty()
                    ? Problems::tr("Line %1").arg(row.line)
                    : Problems::tr("Line %1 (%2)").arg(row.line).arg(QString::fromStdString(row.Label()));
            out.messages << Problems::tr("%1: %2").arg(line, VerdictText(row.verdict));
            out.messageRows.push_back(static_cast<int>(i));
        }
    }
    return out;
}

Finished Compute(const Request& request, Progress& progress)
{
    Finished outcome;
    try {
        // A table read before is shared, not copied, so trying other options costs no second
        // reading of the source.
        outcome.loaded = request.alreadyRead
                             ? request.alreadyRead
                             : std::make_shared<const Loaded>(Read(request.source, request.reading, progress));
        outcome.analysis = Analyze(*outcome.loaded, request.analysis, progress);
    } catch (const Cancelled&) {
        // A cancel may come during the analysis, when loaded is already set, so the whole outcome
        // is cleared before it is marked.
        outcome = {};
        outcome.cancelled = true;
    } catch (const table::TableError& problem) {
        // The reading may have succeeded and the analysis failed; a null pointer tells the caller
        // that there is no table to go on with. The analysis needs no reset, as it is assigned
        // only once Analyze has returned.
        outcome.loaded.reset();
        outcome.error = ProblemText(problem);
        // Here the bytes could be read but not understood, so the header is worth showing; the
        // handlers for unreadable or unopened files leave it out.
        ShowHeader(request.source, request.reading, outcome);
    } catch (const runs::DataError& problem) {
        outcome.loaded.reset();
        outcome.error = ProblemText(problem);
        ShowHeader(request.source, request.reading, outcome);
    } catch (const table::ReadFailed& failed) {
        outcome.loaded.reset();
        outcome.error = Problems::tr("the file could not be read: %1").arg(QString::fromStdString(failed.reason()));
    } catch (const OpenFailed& failed) {
        outcome.loaded.reset();
        outcome.error = QString::fromStdString(failed.what());
    } catch (const std::bad_alloc&) {
        outcome.loaded.reset();
        outcome.error = Problems::tr("out of memory: the table is too large to be held");
    } catch (const std::exception& failed) {  // a fault of ours: said, and the window goes on
        outcome.loaded.reset();
        outcome.error = Problems::tr("the table could not be analysed: %1").arg(QString::fromStdString(failed.what()));
    }
    return outcome;
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first {
    }, second{};
    // The device and inode numbers together identify a file. If either path cannot be looked up,
    // as for an export not yet written, the answer is false.
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

namespace {

// Wraps the row function rather than moving rows: with order {2, 0} the result has two rows, row 0
// fetching the table's row 2 and row 1 its row 0. The order is copied into the function, since the
// table may outlive the caller's vector. Every entry must be a valid row of the table; an empty
// order leaves the table as it is.
table::OutputTable InOrder(table::OutputTable table, const std::vector<std::size_t>& order)
{
    if (order.empty()) return table;
    return {std::move(table.columns), order.size(),
            [row = std::move(table.row), order](std::size_t i, table::FieldRow& fields) { row(order[i], fields); }};
}

}  // namespace

std::string ExportBytes(const Analysis& analysis, TableKind kind, const std::vector<std::size_t>& order)
{
    const runs::GroupRun* run = analysis.run.get();
    const runs::RocRun* ratings = analysis.ratings.get();
    const auto csv = [&](table::OutputTable table) {
        return table::CsvText(InOrder(std::move(table), order), analysis.dialect);
    };
    switch (kind) {
    // A group run is written in the order asked for. A rating study has no such table and gives
    // empty bytes, and a study table's text goes out as it was written, with the order ignored.
    case TableKind::Cells: return run ? csv(run->CellsTable()) : ratings ? std::string() : analysis.studyCsv;
    // An empty string tells the caller that this analysis has no such table.
    case TableKind::Summary: return run ? csv(run->SummaryTable()) : std::string();
    case TableKind::Tests: return run ? csv(run->TestsTable()) : std::string();
    case TableKind::RatingPoints: return ratings ? csv(ratings->PointsTable()) : std::string();
    case TableKind::RatingRoc: return ratings ? csv(ratings->RocTable()) : std::string();
    case TableKind::RatingFits: return ratings ? csv(ratings->FitsTable()) : std::string();
    case TableKind::RatingMeta: return ratings ? csv(ratings->MetaTable()) : std::string();
    }
    return {};
}

QString ExportName(TableKind kind)
{
    switch (kind) {
    case TableKind::Cells: return QStringLiteral("cells.csv");
    case TableKind::Summary: return QStringLiteral("summary.csv");
    case TableKind::Tests: return QStringLiteral("tests.csv");
    case TableKind::RatingPoints: return QStringLiteral("points.csv");
    case TableKind::RatingRoc: return QStringLiteral("roc.csv");
    case TableKind::RatingFits: return QStringLiteral("fits.csv");
    case TableKind::RatingMeta: return QStringLiteral("metad.csv");
    }
    return {};
}

std::string TabSeparated(const TextTable& rows)
{
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The tab goes before every field but the first, so a row has no trailing tab, and
            // each row, the last included, ends with a line feed.
            if (i) text += '\t';
            // A cell holding a tab or a line break would break the rows apart.
            for (char c : row[i]) text += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
        }
        text += '\n';
    }
    return text;
}

}  // namespace sdt::study_window
