#include "app/cells_options.h"

#include <string_view>

#include "analysis/study/text_input.h"
#include "app/terminal.h"
#include "io/texts.h"

namespace sdt::terminal {

namespace {

using batch::Role;

constexpr Role kNamedRoles[] = {Role::Participant, Role::Condition,   Role::Group,        Role::Stimulus,
                                Role::Response,    Role::Correct,     Role::Hits,         Role::Misses,
                                Role::FalseAlarms, Role::CorrectRejections, Role::SignalTrials, Role::NoiseTrials};

// A pair of value lists replaces the usual words, so both must be given.
std::optional<batch::Vocabulary> Pair(const std::vector<std::string>& yes, const std::vector<std::string>& no,
                                      const char* yesOption, const char* noOption)
{
    if (yes.empty() && no.empty()) return std::nullopt;
    if (yes.empty() || no.empty()) {
        throw UsageProblem(std::string(yes.empty() ? yesOption : noOption) + " is needed beside " +
                           (yes.empty() ? noOption : yesOption) + ": together they replace the usual values");
    }
    batch::Vocabulary words{yes, no};
    if (const std::optional<batch::VocabularyFault> fault = batch::FindVocabularyFault(words)) {
        switch (fault->kind) {
        case batch::VocabularyFault::Kind::EmptyValue:
            throw UsageProblem(std::string(fault->inYes ? yesOption : noOption) +
                               " has an empty value: a comma too many?");
        case batch::VocabularyFault::Kind::InBoth:
            throw UsageProblem("\"" + fault->value + "\" is given to both " + yesOption + " and " + noOption);
        }
    }
    return words;
}

// Past this the pairs of conditions alone would not fit in memory.
constexpr long kMostLevelsAllowed = 1000000;

bool ReadLayoutOption(const GivenOption& option, CellsOptions& options)
{
    batch::CellsInput& input = options.input;
    for (Role role : kNamedRoles) {
        if (option.name == batch::RoleOption(role)) {
            if (option.value.empty()) throw UsageProblem(std::string(option.name) + " takes a column name");
            input.columns[static_cast<std::size_t>(role)] = std::string(option.value);
            return true;
        }
    }
    if (option.name == "--layout") {
        if (option.value == "trials") input.layout = batch::Layout::Trials;
        else if (option.value == "counts") input.layout = batch::Layout::Counts;
        else throw UsageProblem("--layout takes trials or counts");
    } else if (option.name == "--missing") {
        if (option.value == "skip") input.missing = batch::MissingResponse::Skip;
        else if (option.value == "no") input.missing = batch::MissingResponse::No;
        else throw UsageProblem("--missing takes skip or no");
    } else if (option.name == "--na") {
        input.naWords = ReadNaWords(option.value);
    } else if (option.name == "--max-levels") {
        long most = 0;
        if (!ReadWholeNumber(option.value, 1, kMostLevelsAllowed, most)) {
            throw UsageProblem("--max-levels takes a whole number from 1 to " + std::to_string(kMostLevelsAllowed));
        }
        input.maxLevels = static_cast<std::size_t>(most);
    } else if (option.name == "--where") {
        batch::WhereClause clause;
        if (!batch::ReadWhereClause(option.value, clause)) {
            throw UsageProblem("--where takes COLUMN=VALUE or COLUMN!=VALUE, not \"" + std::string(option.value) + "\"");
        }
        input.where.push_back(clause);
    } else if (option.name == "--signal") {
        options.signal = batch::WordList(option.value);
    } else if (option.name == "--noise") {
        options.noise = batch::WordList(option.value);
    } else if (option.name == "--yes") {
        options.yes = batch::WordList(option.value);
    } else if (option.name == "--no") {
        options.no = batch::WordList(option.value);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> ReadNaWords(std::string_view text)
{
    std::vector<std::string> words = batch::WordList(text);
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
        throw UsageProblem(std::string(option.name) + ": " + texts::InputErrorText(refused));
    }
    return true;
}

void FinishCellsOptions(CellsOptions& options)
{
    options.input.stimulus = Pair(options.signal, options.noise, "--signal", "--noise");
    options.input.response = Pair(options.yes, options.no, "--yes", "--no");
}

std::string MissingTrialsText(const batch::Cells& cells, batch::MissingResponse missing)
{
    const auto trials = [](std::uint64_t n) { return std::to_string(n) + (n == 1 ? " trial" : " trials"); };
    if (cells.trialsLeftOut > 0) {
        return trials(cells.trialsLeftOut) + " without a response or stimulus " +
               (cells.trialsLeftOut == 1 ? "was" : "were") + " left out (--missing skip)";
    }
    if (cells.trialsCountedNo > 0 && missing == batch::MissingResponse::No) {
        return trials(cells.trialsCountedNo) + " without a response " + (cells.trialsCountedNo == 1 ? "was" : "were") +
               " counted as \"no\" (--missing no)";
    }
    return {};
}

std::string NoRowsText(const batch::Cells& cells)
{
    if (!cells.cells.empty()) return {};
    if (cells.rowsRead == 0) return "the table has no rows after its header";
    if (cells.rows == 0) return "no rows left after the filters (--where)";
    return "no cells: every trial was left out (--missing skip)";
}

}  // namespace sdt::terminal
