#include "study_window/study_data.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <stdexcept>

#include "batch/cells_table.h"
#include "batch/columns.h"
#include "batch/group_report.h"
#include "batch/roles.h"
#include "batch/table_error.h"
#include "plot/study_figures.h"

namespace sdt::study_window {

namespace {

// Counts what is read, and stops the reading when asked to.
class WatchedSource final : public batch::ByteSource {
public:
    WatchedSource(batch::ByteSource& source, Progress& progress) : source_(source), progress_(progress) {}
    std::size_t Read(char* buffer, std::size_t size) override
    {
        if (progress_.cancel) throw Cancelled();
        const std::size_t n = source_.Read(buffer, size);
        progress_.done += n;
        return n;
    }

private:
    batch::ByteSource& source_;
    Progress& progress_;
};

// A file open for reading, closed on every way out. It is opened without
// waiting, as a FIFO without a writer would make it wait for good.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
        if (fd_ < 0) throw OpenFailed("cannot open " + path + ": " + batch::ReadFailed(errno).reason());
    }
    ~ReadOnlyFile() { ::close(fd_); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    int fd() const { return fd_; }
    std::uint64_t Size() const
    {
        struct stat status {};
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
        const ssize_t n = ::pread(fd_, buffer, sizeof buffer, 0);
        return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    }

private:
    int fd_;
};

// A FIFO, a terminal or a socket may give nothing for as long as it likes:
// the reading waits in short steps, so that Cancel still ends it (and the
// program, whose thread pool waits for its threads).
class PatientSource final : public batch::ByteSource {
public:
    PatientSource(int fd, const Progress& progress) : fd_(fd), file_(fd), progress_(progress) {}
    std::size_t Read(char* buffer, std::size_t size) override
    {
        for (;;) {
            if (progress_.cancel) throw Cancelled();
            pollfd ready{fd_, POLLIN, 0};
            const int n = ::poll(&ready, 1, kStepMs);
            if (n > 0) return file_.Read(buffer, size);
            if (n < 0 && errno != EINTR) throw batch::ReadFailed(errno);
        }
    }

private:
    static constexpr int kStepMs = 100;
    int fd_;
    batch::FileDescriptorSource file_;
    const Progress& progress_;
};

std::vector<std::string> FieldsOf(const batch::CsvRecord& record)
{
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < record.size(); ++i) fields.emplace_back(record[i]);
    return fields;
}

// The header line as the reader takes it: without a byte order mark or
// its line end, CR LF as well as LF.
std::string_view FirstLine(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::string_view line = bytes.substr(0, bytes.find('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

// The delimiter with which the first line holds a two-session study table's
// trial columns, if it does: the one chosen, or the first that fits.
std::optional<char> StudyTableDelimiter(std::string_view bytes, char chosen)
{
    const std::string_view line = FirstLine(bytes);
    const std::vector<char> candidates = chosen ? std::vector<char>{chosen} : std::vector<char>{',', ';', '\t'};
    for (char delimiter : candidates) {
        batch::StringSource source(line);
        batch::CsvReader reader(source, delimiter);
        batch::CsvRecord header;
        try {
            if (reader.Next(header) && batch::HasColumns(header, {"signal1", "noise1", "signal2", "noise2"})) {
                return delimiter;
            }
        } catch (const batch::TableError&) {
        }
    }
    return std::nullopt;
}

std::string ReadAll(batch::ByteSource& source)
{
    std::string bytes;
    char buffer[1 << 16];
    for (std::size_t n; (n = source.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    return bytes;
}

std::string StudyOutput(const Loaded& loaded, const AnalysisOptions& options, Progress& progress,
                        std::vector<batch::StudyRowResult>& rows)
{
    batch::StringSource table(*loaded.studyTable);
    WatchedSource in(table, progress);
    std::ostringstream out;
    batch::Options tableOptions;
    tableOptions.digits = options.tableDigits;
    tableOptions.dialect = loaded.studyDialect;
    batch::WriteStudyTable(in, out, tableOptions, options.settings, &rows);
    return out.str();
}

void AnalyzeCells(const batch::Cells& cells, const AnalysisOptions& options, Analysis& out)
{
    const char delimiter = cells.dialect.delimiter;
    std::ostringstream cellsCsv, summaryCsv, testsCsv;
    const batch::StudyCells study = batch::ComputeStudyCells(cells, options.settings.correction);
    batch::WriteCells(study.cells, study.results, cellsCsv, options.tableDigits, options.settings.correction);
    std::vector<batch::IndexResult> results;
    for (batch::GroupIndex index : options.indices) results.push_back(batch::AnalyzeIndex(study, index, options.settings.level));
    batch::WriteSummaryTable(results, summaryCsv, options.tableDigits, cells.dialect);
    batch::WriteTestsTable(results, testsCsv, options.tableDigits, cells.dialect);
    out.cellsCsv = cellsCsv.str();
    out.summaryCsv = summaryCsv.str();
    out.testsCsv = testsCsv.str();
    out.cells = ParseCsv(out.cellsCsv, delimiter);
    out.summary = ParseCsv(out.summaryCsv, delimiter);
    out.tests = ParseCsv(out.testsCsv, delimiter);
    out.report = batch::GroupReportLines(study, results, options.settings.correction, options.settings.level,
                                         options.reportDigits);
    out.figures.push_back(plot::ConditionsOf(study, batch::ResultFor(results, study, options.plotted, options.settings.level),
                                             options.settings.level));
    out.figures.push_back(plot::RocOf(study));
    if (cells.cells.empty()) {
        out.messages.push_back(cells.rowsRead == 0 ? "The table has no rows after its header."
                               : cells.rows == 0   ? "No rows are left after the rows to keep."
                                                   : "No cells: every row was set aside or left out.");
    }
    if (cells.trialsLeftOut > 0) {
        out.messages.push_back(std::to_string(cells.trialsLeftOut) +
                               " trial(s) without a response or stimulus were left out.");
    }
    if (cells.trialsCountedNo > 0) {
        out.messages.push_back(std::to_string(cells.trialsCountedNo) + " trial(s) without a response counted as no.");
    }
    for (std::size_t i = 0; i < study.results.size(); ++i) {
        const batch::Outcome& outcome = study.results[i].outcome;
        if (outcome.code.empty()) continue;
        const batch::Cell& cell = cells.cells[i];
        out.messages.push_back("participant " + cell.participant +
                               (cell.condition.empty() ? "" : " in condition " + cell.condition) + " (from line " +
                               std::to_string(cell.line) + "): " + outcome.error);
    }
}

// The first line's columns as the table's dialect splits them, and the roles
// their names show, for the column panel of a table that could not be taken.
void ShowHeader(const Source& source, const ReadOptions& options, Outcome& outcome)
{
    std::string head;
    if (!source.path.empty()) {
        try {
            head = ReadOnlyFile(source.path).Head();
        } catch (const OpenFailed&) {
            return;
        }
    }
    const std::string_view line = FirstLine(source.path.empty() ? std::string_view(source.text) : head);
    const batch::CsvDialect settled = batch::SettleDialect(
        line, [](const batch::CsvRecord& header) { return header.size() > 1; }, options.dialect);
    try {
        batch::StringSource bytes(line);
        batch::CsvReader reader(bytes, settled.delimiter);
        batch::CsvRecord header;
        if (!reader.Next(header)) return;
        outcome.header = FieldsOf(header);
        outcome.roles = batch::FindRoles(header, options.input.columns, options.input.groupByName);
    } catch (const batch::TableError&) {
    }
}

}  // namespace

Loaded Read(const Source& source, const ReadOptions& options, Progress& progress)
{
    Loaded loaded;
    std::optional<ReadOnlyFile> file;
    std::optional<batch::FileDescriptorSource> fileSource;
    std::optional<PatientSource> streamSource;
    std::optional<batch::StringSource> textSource;
    std::string head;
    if (!source.path.empty()) {
        file.emplace(source.path);
        progress.total = file->Size();
        head = file->Head();
        if (file->Regular()) fileSource.emplace(file->fd());
        else streamSource.emplace(file->fd(), progress);
    } else {
        progress.total = source.text.size();
        head = source.text.substr(0, 1 << 16);
        textSource.emplace(source.text);
    }
    batch::ByteSource& raw = fileSource     ? static_cast<batch::ByteSource&>(*fileSource)
                             : streamSource ? static_cast<batch::ByteSource&>(*streamSource)
                                            : *textSource;
    WatchedSource watched(raw, progress);
    if (const std::optional<char> delimiter = StudyTableDelimiter(head, options.dialect.delimiter)) {
        loaded.studyTable = ReadAll(watched);
        loaded.studyDialect = {*delimiter, options.dialect.decimal};
        batch::StringSource header(*loaded.studyTable);
        batch::CsvReader reader(header, *delimiter);
        batch::CsvRecord record;
        if (reader.Next(record)) loaded.header = FieldsOf(record);
        return loaded;
    }
    batch::CellsInput input = options.input;
    input.setRowsAside = true;
    batch::Cells cells = batch::ReadCells(watched, input, options.dialect);
    for (const batch::TableError& problem : cells.setAside) loaded.setAside.emplace_back(problem.what());
    if (cells.setAsideCount > cells.setAside.size()) {
        loaded.setAside.push_back("and " + std::to_string(cells.setAsideCount - cells.setAside.size()) +
                                  " more rows set aside");
    }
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
    if (loaded.cells) {
        AnalyzeCells(*loaded.cells, options, out);
        return out;
    }
    if (loaded.studyTable) {
        std::vector<batch::StudyRowResult> rows;
        out.cellsCsv = StudyOutput(loaded, options, progress, rows);
        out.cells = ParseCsv(out.cellsCsv, loaded.studyDialect.delimiter);
        // The study table compares d', c, Lambda and ln beta; the others draw d'.
        const bool compared = options.plotted == batch::GroupIndex::C || options.plotted == batch::GroupIndex::Lambda ||
                              options.plotted == batch::GroupIndex::LnBeta;
        const batch::GroupIndex drawn = compared ? options.plotted : batch::GroupIndex::DPrime;
        out.figures.push_back(plot::ForestOf(rows, drawn, options.settings.level));
        for (const batch::StudyRowResult& row : rows) {
            if (row.code.empty()) continue;
            out.messages.push_back("line " + std::to_string(row.line) +
                                   (row.label.empty() ? "" : " (" + row.label + ")") + ": " + row.error);
        }
    }
    return out;
}

Outcome Compute(const Request& request, Progress& progress)
{
    Outcome outcome;
    try {
        outcome.loaded = request.alreadyRead
                             ? request.alreadyRead
                             : std::make_shared<const Loaded>(Read(request.source, request.reading, progress));
        outcome.analysis = Analyze(*outcome.loaded, request.analysis, progress);
    } catch (const Cancelled&) {
        outcome = {};
        outcome.cancelled = true;
    } catch (const batch::TableError& problem) {
        outcome.loaded.reset();
        outcome.error = problem.what();
        ShowHeader(request.source, request.reading, outcome);
    } catch (const batch::ReadFailed& failed) {
        outcome.loaded.reset();
        outcome.error = "reading failed: " + failed.reason();
    } catch (const OpenFailed& failed) {
        outcome.loaded.reset();
        outcome.error = failed.what();
    } catch (const std::bad_alloc&) {
        outcome.loaded.reset();
        outcome.error = "out of memory: the table is too large to be held";
    } catch (const std::exception& failed) {  // a fault of ours: said, and the window goes on
        outcome.loaded.reset();
        outcome.error = std::string("the table could not be analysed: ") + failed.what();
    }
    return outcome;
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

TextTable ParseCsv(const std::string& bytes, char delimiter)
{
    TextTable rows;
    batch::StringSource source(bytes);
    batch::CsvReader reader(source, delimiter);
    batch::CsvRecord record;
    while (reader.Next(record)) rows.push_back(FieldsOf(record));
    return rows;
}

std::string TabSeparated(const TextTable& rows)
{
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i) text += '\t';
            // A cell holding a tab or a line break would break the rows apart.
            for (char c : row[i]) text += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
        }
        text += '\n';
    }
    return text;
}

}  // namespace sdt::study_window
