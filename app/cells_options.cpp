#include "app/cells_options.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/study/text_input.h"
#include "app/problem_words.h"
#include "app/progress.h"
#include "app/terminal.h"
#include "io/printable.h"
#include "io/texts.h"
#include "runs/table_words.h"
#include "table/text.h"

namespace sdt::terminal {

namespace {

// "condition=none,shallow,deep" or "group=young,old": each level once.
void ReadLevels(std::string_view text, runs::CellsInput& input)
{
    const std::size_t equals = text.find('=');
    const std::string_view factor = equals == std::string_view::npos ? text : text.substr(0, equals);
    std::vector<std::string>* order = factor == "condition" ? &input.conditionOrder
                                      : factor == "group"   ? &input.groupOrder
                                                            : nullptr;
    if (!order || equals == std::string_view::npos) {
        throw UsageProblem("--levels takes condition=LEVEL,LEVEL,... or group=LEVEL,LEVEL,..., not " + Quoted(text));
    }
    if (!order->empty()) throw UsageProblem("--levels " + std::string(factor) + " is given twice; give it once");
    std::vector<std::string> levels = table::CommaList(text.substr(equals + 1));
    if (const std::optional<table::ListFault> fault = table::FindListFault(levels)) {
        switch (fault->kind) {
        case table::ListFault::Kind::EmptyValue:
            throw UsageProblem("--levels " + std::string(factor) + " has an empty level: a comma too many?");
        case table::ListFault::Kind::Twice:
            throw UsageProblem("--levels " + std::string(factor) + " names " + Quoted(fault->value) + " twice");
        }
    }
    *order = std::move(levels);
}

using io::Printable;
using runs::Role;

constexpr Role kNamedRoles[] = {
    Role::Participant,       Role::Condition,    Role::Group,       Role::Item,   Role::Stimulus,
    Role::Response,          Role::Correct,      Role::Hits,        Role::Misses, Role::FalseAlarms,
    Role::CorrectRejections, Role::SignalTrials, Role::NoiseTrials, Role::Rating, Role::Confidence};

// A pair of value lists replaces the usual words, so both must be given.
std::optional<runs::Vocabulary> Pair(const std::vector<std::string>& yes, const std::vector<std::string>& no,
                                     const char* yesOption, const char* noOption)
{
    if (yes.empty() && no.empty()) return std::nullopt;
    if (yes.empty() || no.empty()) {
        throw UsageProblem(std::string(yes.empty() ? yesOption : noOption) + " is needed beside " +
                           (yes.empty() ? noOption : yesOption) + ": together they replace the usual values");
    }
    runs::Vocabulary words{yes, no};
    if (const std::optional<runs::VocabularyFault> fault = runs::FindVocabularyFault(words)) {
        switch (fault->kind) {
        case runs::VocabularyFault::Kind::EmptyValue:
            throw UsageProblem(std::string(fault->inYes ? yesOption : noOption) +
                               " has an empty value: a comma too many?");
        case runs::VocabularyFault::Kind::InBoth:
            throw UsageProblem("\"" + fault->value + "\" is given to both " + yesOption + " and " + noOption);
        }
    }
    return words;
}

// Past this the pairs of conditions alone would not fit in memory.
constexpr long kMostLevelsAllowed = 1000000;

bool ReadLayoutOption(const GivenOption& option, CellsOptions& options)
{
    runs::CellsInput& input = options.input;
    for (Role role : kNamedRoles) {
        if (option.name == RoleOption(role)) {
            if (option.value.empty()) throw UsageProblem(std::string(option.name) + " takes a column name");
            input.columns[static_cast<std::size_t>(role)] = std::string(option.value);
            return true;
        }
    }
    if (option.name == "--layout") {
        if (option.value == "trials")
            input.layout = runs::Layout::Trials;
        else if (option.value == "counts")
            input.layout = runs::Layout::Counts;
        else
            throw UsageProblem("--layout takes trials or counts");
    } else if (option.name == "--missing") {
        if (option.value == "skip")
            input.missing = runs::MissingResponse::Skip;
        else if (option.value == "no")
            input.missing = runs::MissingResponse::No;
        else
            throw UsageProblem("--missing takes skip or no");
    } else if (option.name == "--na") {
        input.naWords = ReadNaWords(option.value);
    } else if (option.name == "--max-levels") {
        long most = 0;
        if (!ReadWholeNumber(option.value, 1, kMostLevelsAllowed, most)) {
            throw UsageProblem("--max-levels takes a whole number from 1 to " + std::to_string(kMostLevelsAllowed));
        }
        input.maxLevels = static_cast<std::size_t>(most);
    } else if (option.name == "--levels") {
        ReadLevels(option.value, input);
    } else if (option.name == "--where") {
        table::WhereClause clause;
        if (const std::optional<table::WhereFault> fault = table::ReadWhereClause(option.value, clause)) {
            throw UsageProblem(WhereFaultText(*fault, option.value));
        }
        input.where.push_back(clause);
    } else if (option.name == "--signal") {
        options.signal = runs::WordList(option.value);
    } else if (option.name == "--noise") {
        options.noise = runs::WordList(option.value);
    } else if (option.name == "--yes") {
        options.yes = runs::WordList(option.value);
    } else if (option.name == "--no") {
        options.no = runs::WordList(option.value);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> ReadNaWords(std::string_view text)
{
    std::vector<std::string> words = runs::WordList(text);
    for (const std::string& word : words) {
        if (word.empty()) throw UsageProblem("--na has an empty value: a comma too many?");
    }
    return words;
}

bool ReadCellsOption(const GivenOption& option, CellsOptions& options)
{
    if (ReadTableOption(option, options.table) || ReadLayoutOption(option, options)) return true;
    try {
        if (option.name == "--correction") {
            if (!study::ReadCorrection(option.value, options.settings.correction)) {
                throw UsageProblem("--correction takes none, loglinear or half");
            }
        } else if (option.name == "--digits") {
            options.table.digits = study::ReadDigits(option.value);
        } else {
            return false;
        }
    } catch (const study::InputError& refused) {
        throw UsageProblem(std::string(option.name) + ": " + runs::InputErrorText(refused));
    }
    return true;
}

void FinishCellsOptions(CellsOptions& options)
{
    options.input.stimulus = Pair(options.signal, options.noise, "--signal", "--noise");
    options.input.response = Pair(options.yes, options.no, "--yes", "--no");
}

std::string MissingTrialsText(const runs::Cells& cells, runs::MissingResponse missing)
{
    const auto trials = [](std::uint64_t n) { return std::to_string(n) + (n == 1 ? " trial" : " trials"); };
    if (cells.trialsLeftOut > 0) {
        return trials(cells.trialsLeftOut) + " without a response or stimulus " +
               (cells.trialsLeftOut == 1 ? "was" : "were") + " left out (--missing skip)";
    }
    if (cells.trialsCountedNo > 0 && missing == runs::MissingResponse::No) {
        return trials(cells.trialsCountedNo) + " without a response " + (cells.trialsCountedNo == 1 ? "was" : "were") +
               " counted as \"no\" (--missing no)";
    }
    return {};
}

std::string NotNumberText(const runs::Cells& cells)
{
    if (cells.rowsNotNumber == 0 || !cells.firstNotNumber) return {};
    const table::NotANumberRow& first = *cells.firstNotNumber;
    const std::string rows = std::to_string(cells.rowsNotNumber) + (cells.rowsNotNumber == 1 ? " row" : " rows");
    return rows + " left out by --where, as column " + Quoted(first.column) +
           " held no number to compare (first on line " + std::to_string(first.line) + ": " +
           (first.value.empty() ? std::string("empty") : Quoted(first.value)) + ")";
}

void TellWhatWasLeftOut(const runs::Cells& cells, runs::MissingResponse missing)
{
    for (const std::string& note : {MissingTrialsText(cells, missing), NotNumberText(cells)}) {
        if (!note.empty()) std::fprintf(stderr, "sdtreport: %s\n", Printable(note).c_str());
    }
}

std::string NoRowsText(const runs::Cells& cells)
{
    if (!cells.cells.empty()) return {};
    if (cells.rowsRead == 0) return "the table has no rows after its header";
    if (cells.rows == 0) return "no rows left after the filters (--where)";
    return "no cells: every trial was left out (--missing skip)";
}

std::optional<runs::Cells> ReadCellsToAnalyse(table::ByteSource& in, const CellsOptions& options)
{
    std::optional<ProgressShown> shown(ProgressShown::Phase::Reading);
    runs::Cells cells = runs::ReadCells(in, options.input, options.table.dialect);
    shown.reset();
    if (const std::string none = NoRowsText(cells); !none.empty()) {
        std::fprintf(stderr, "sdtreport: %s\n", none.c_str());
        return std::nullopt;
    }
    TellWhatWasLeftOut(cells, options.input.missing);
    return cells;
}

std::string_view OnlyTable(const Arguments& arguments, std::string_view command)
{
    if (arguments.operands.size() > 1) {
        throw UsageProblem(std::string(command) + " reads one table; " + std::to_string(arguments.operands.size()) +
                           " files were given");
    }
    return arguments.operands.empty() ? std::string_view() : arguments.operands[0];
}

long double ReadLevelOption(std::string_view value)
{
    try {
        return study::ReadLevel(value);
    } catch (const study::InputError& refused) {
        throw UsageProblem("--level: " + runs::InputErrorText(refused));
    }
}

}  // namespace sdt::terminal
