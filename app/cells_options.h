#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/study/input.h"
#include "app/arguments.h"
#include "runs/cell_counts.h"
#include "runs/options.h"

namespace sdt::terminal {

// What cells and group take from the command line to read a study's table.
struct CellsOptions {
    runs::Options table;
    runs::CellsInput input;
    study::Settings settings;
    std::vector<std::string> signal, noise, yes, no;  // until FinishCellsOptions pairs them
};

// Reads a table option, a role's column, the values, --missing, --where,
// --correction or --digits; false for any other option. Throws UsageProblem.
bool ReadCellsOption(const GivenOption& option, CellsOptions& options);

// The value lists, each pair replacing the usual words; throws UsageProblem
// where one of a pair is given without the other.
void FinishCellsOptions(CellsOptions& options);

// --na WORD[,WORD...]: the table's own words for a missing value.
std::vector<std::string> ReadNaWords(std::string_view text);

// What standard error says of trials without a response or stimulus that
// --missing left out or counted as "no"; empty where there were none.
std::string MissingTrialsText(const runs::Cells& cells, runs::MissingResponse missing);

// What standard error says of rows a --where comparing numbers left out, as
// their field held no number; empty where there were none.
std::string NotNumberText(const runs::Cells& cells);

// Says both on standard error.
void TellWhatWasLeftOut(const runs::Cells& cells, runs::MissingResponse missing);

// What standard error says of a table that kept no row ("no rows left after
// the filters"); empty where rows were kept.
std::string NoRowsText(const runs::Cells& cells);

// --level L of an analysis of the cells. Throws UsageProblem.
long double ReadLevelOption(std::string_view value);

// The one table a study's command reads, empty for standard input; a
// UsageProblem where more files are given.
std::string_view OnlyTable(const Arguments& arguments, std::string_view command);

// Reads a study's cells for an analysis of them, saying on standard error
// what was left out; nothing, after saying so, where no row was kept.
std::optional<runs::Cells> ReadCellsToAnalyse(table::ByteSource& in, const CellsOptions& options);

}  // namespace sdt::terminal
