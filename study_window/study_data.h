#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "plot/figures.h"
#include "runs/cell_counts.h"
#include "runs/group_run.h"
#include "runs/options.h"
#include "runs/roc_run.h"
#include "runs/study_table.h"
#include "study_window/report_words.h"

// What the study window shows, computed without widgets: a table read into
// cells (or a two-session study table), and its analysis under the options.
namespace sdt::study_window {

// Where the data come from: a file, or text pasted from a spreadsheet.
struct Source {
    std::string path;  // a file, or empty
    std::string text;  // the pasted text where there is no file
};

// Thrown by the reading when the user cancels it.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

class OpenFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Progress of a reading, and its cancel switch, shared with the reading thread.
struct Progress {
    std::atomic<std::uint64_t> done{0};   // bytes read
    std::atomic<std::uint64_t> total{0};  // bytes in all, where known
    std::atomic<bool> cancel{false};
};

// How to read the table: the terminal tool's options of cells.
struct ReadOptions {
    runs::CellsInput input;
    table::DialectChoice dialect;
};

// A table read: its header, and either its cells or its study rows.
struct Loaded {
    std::vector<std::string> header;
    runs::RoleColumns roles;  // found or named, for the column panel
    std::optional<runs::Layout> layout;
    std::optional<runs::Cells> cells;         // a trial log or a count table
    std::optional<std::string> studyTable;    // a two-session table: its bytes, read again under new options
    table::DialectChoice studyDialect;        // its delimiter as found, its decimal separator as chosen
    std::vector<runs::RowSetAside> setAside;  // the rows left out (the first of them), each with its line and reason
    std::uint64_t setAsideCount = 0;          // how many in all
};

// Reads the whole source, setting aside the rows it cannot take. Throws
// table::TableError where the table as a whole cannot be taken,
// table::ReadFailed where the bytes cannot be read, OpenFailed where the file
// cannot be opened, Cancelled where the user stops it.
Loaded Read(const Source& source, const ReadOptions& options, Progress& progress);

// How the analysis is made: correction, level, indices and digits.
struct AnalysisOptions {
    study::Settings settings;
    std::vector<group::GroupIndex> indices = {group::GroupIndex::DPrime, group::GroupIndex::C};
    group::GroupIndex plotted = group::GroupIndex::DPrime;
    int reportDigits = 4;
    int tableDigits = runs::kDefaultDigits;
};

// A table as rows of texts, its first row the header: what the clipboard takes.
using TextTable = std::vector<std::vector<std::string>>;

// A table as the tabs show it: its columns, and its rows of fields, numbers
// with their values for sorting.
struct ShownTable {
    std::vector<std::string> columns;
    std::vector<table::FieldRow> rows;
    char decimal = '.';  // the table's, in which its numbers are shown
    // What a cell shows in the window's words in place of its field's text,
    // by row and column; a copy and an export keep the text.
    std::map<std::pair<std::size_t, std::size_t>, std::string> inWords;

    bool operator==(const ShownTable&) const = default;
};

// Everything the tabs show, and what an export writes.
struct Analysis {
    std::shared_ptr<const runs::GroupRun> run;  // a study's cells analysed, where they were
    // A rating study's cells analysed in its stead: ROC, model fits and meta-d'.
    std::shared_ptr<const runs::RocRun> ratings;
    ShownTable ratingPoints, ratingRoc, ratingFits, ratingMeta;
    std::string studyCsv;       // a two-session table's results, as the terminal tool writes them
    table::CsvDialect dialect;  // the table's, which its exports keep
    ShownTable cells, summary, tests;
    std::vector<std::string> report;    // the readable report
    std::vector<plot::Figure> figures;  // conditions and ROC space, or a forest plot
    QStringList messages;               // what is wrong with cells or rows, each naming line, column and value
    std::vector<int> messageRows;       // for each message, the row of Cells it is of; -1: none
    study::Correction correction = study::Correction::None;  // the rates' correction
    long double level = 0.95L;                               // the intervals' confidence level
};

// The bytes an export of one of the tables writes, as the terminal tool writes them.
enum class TableKind { Cells, Summary, Tests, RatingPoints, RatingRoc, RatingFits, RatingMeta };
// The name the terminal tool gives the table's file: "cells.csv", "fits.csv", ...
QString ExportName(TableKind kind);
// The rows in `order` (the table's own rows, as a sorted view shows them)
// where it is given; a two-session study table keeps its own order.
std::string ExportBytes(const Analysis& analysis, TableKind kind, const std::vector<std::size_t>& order = {});

// Throws Cancelled where the user stops it: a study table is read again.
Analysis Analyze(const Loaded& loaded, const AnalysisOptions& options, Progress& progress);

// One piece of work for the reading thread: read the source (unless a table
// read before is analysed anew), then analyse it.
struct Request {
    Source source;
    ReadOptions reading;
    AnalysisOptions analysis;
    std::shared_ptr<const Loaded> alreadyRead;  // analysed without reading where set
};

struct Finished {
    std::shared_ptr<const Loaded> loaded;  // null where the table could not be taken
    std::optional<Analysis> analysis;
    std::vector<std::string> header;  // the first line's columns, even where the table could not be taken
    runs::RoleColumns roles;          // the roles those columns show by their names
    QString error;                    // why the table as a whole could not be taken
    bool cancelled = false;
};

// Never throws: whatever stops the work is in the outcome.
Finished Compute(const Request& request, Progress& progress);

// Whether two paths name one file, through links and other names; an export
// must never replace the table the data come from.
bool SameFile(const std::string& a, const std::string& b);

// Selected cells as tab-separated text a spreadsheet pastes into cells.
std::string TabSeparated(const TextTable& rows);

}  // namespace sdt::study_window
