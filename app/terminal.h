#pragma once

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/arguments.h"
#include "io/exit_status.h"
#include "runs/options.h"
#include "runs/row_result.h"
#include "table/byte_source.h"

// What the terminal tool's commands share: exit statuses, help, and how a
// failed write to standard output is told.
namespace sdt::terminal {

using io::kExitBadInput;
using io::kExitCalculationStopped;
using io::kExitOutOfMemory;
using io::kExitOutputFailed;
using io::kExitSuccess;

void PrintHelp(Mode mode, std::FILE* to);

// Flushes standard output (the C and the C++ streams); on failure says so on
// standard error and gives kExitOutputFailed, otherwise `status`.
int FinishOutput(int status);

// A word of the command line that cannot be taken: an unknown or misplaced
// option, an option's value, a missing or extra operand.
class UsageProblem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A whole number from low to high in decimal digits, and nothing else.
bool ReadWholeNumber(std::string_view text, long low, long high, long& value);

// The options of every table command before the command line: as many
// worker threads as the process has cores.
runs::Options TableDefaults();

// Reads --jobs, --delimiter or --decimal into `options`; false for any other
// option. Throws UsageProblem for a value it cannot take.
bool ReadTableOption(const GivenOption& option, runs::Options& options);

// A file a command writes besides standard output, and the option naming it.
struct OutputFile {
    std::string_view option;  // "--plot"
    std::string path;
};

// Opens FILE, or standard input for none or "-", and writes its results;
// an unreadable table is reported with the file's name. Where `rows` names
// what the table's rows are ("rows", "cells"), one line on standard error
// says how many are incomplete and what would fill them. Returns the status.
int RunOnTable(std::string_view file, const std::function<runs::RowTally(table::ByteSource& in)>& write,
               std::string_view rows = {});

// "3 of 40 cells are incomplete (see the error column): ..." for the
// standard error of a table whose rows (or cells) are not all complete.
struct IncompleteWords {
    std::string_view incomplete = "values beyond the range of numbers, or undefined";  // after "has"
    std::string_view refused = "refused";                                              // after "was"
};
std::string IncompleteText(const runs::RowTally& tally, std::string_view rows,
                           std::string_view see = "the error column", const IncompleteWords& words = {});

// Opens FILE, or standard input for none or "-", and gives it to `run`,
// which returns the status; an unreadable table is reported with the
// file's name. Before anything is read, a file of `outputs` (or standard
// output) that is the table itself, through links or other names, is
// refused, naming both (status 2): the user's data are never overwritten.
int RunOnFile(std::string_view file, const std::vector<OutputFile>& outputs,
              const std::function<int(table::ByteSource& in)>& run);

int RunSingleReport(const Arguments& arguments);
int RunBatch(const Arguments& arguments);
int RunStudy(const Arguments& arguments);
int RunCells(const Arguments& arguments);
int RunGroup(const Arguments& arguments);
// sdtreport model [FILE]: the probit mixed model of a trial log.
int RunModel(const Arguments& arguments);
// sdtreport roc [FILE]: confidence ratings, participant by participant.
int RunRoc(const Arguments& arguments);

}  // namespace sdt::terminal
