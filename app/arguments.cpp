#include "app/arguments.h"

#include <cstdio>
#include <initializer_list>

#include "app/terminal.h"
#include "io/printable.h"

namespace sdt::terminal {

namespace {

struct KnownOption {
    std::string_view name;
    bool takesValue;
    std::initializer_list<Mode> modes;
    bool repeats = false;  // each one adds; any other given twice would lose one
};

const KnownOption kKnownOptions[] = {
    {"--digits", true, {Mode::Batch, Mode::Study, Mode::StudyTable, Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--jobs", true, {Mode::Batch, Mode::StudyTable, Mode::Cells, Mode::Group, Mode::Roc}},
    {"--delimiter", true, {Mode::Batch, Mode::StudyTable, Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--decimal", true, {Mode::Batch, Mode::StudyTable, Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--correction", true, {Mode::Study, Mode::StudyTable, Mode::Cells, Mode::Group}},
    {"--level", true, {Mode::Study, Mode::StudyTable, Mode::Group, Mode::Model, Mode::Roc}},
    {"--batch", false, {Mode::Batch, Mode::StudyTable}},
    // A study's own tables.
    {"--layout", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--participant", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--condition", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--group", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--item", true, {Mode::Model}},
    {"--stimulus", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--response", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--correct", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--hits", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--misses", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--fas", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--crs", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--signal-trials", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--noise-trials", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--signal", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--noise", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--yes", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--no", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--missing", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--na", true, {Mode::StudyTable, Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--where", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}, true},
    {"--max-levels", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--levels", true, {Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}, true},  // once for each factor
    // The group analysis.
    {"--index", true, {Mode::Group, Mode::Roc}},
    {"--pairwise", false, {Mode::Group}},
    {"--csv", true, {Mode::Group, Mode::Model, Mode::Roc}},
    {"--csv-digits", true, {Mode::Group, Mode::Model, Mode::Roc}},
    // Pictures.
    {"--plot", true, {Mode::StudyTable, Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--plot-size", true, {Mode::StudyTable, Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--plot-dpi", true, {Mode::StudyTable, Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--plot-title", true, {Mode::StudyTable, Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--plot-x-label", true, {Mode::StudyTable, Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--plot-y-label", true, {Mode::StudyTable, Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--plot-font-size", true, {Mode::StudyTable, Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--plot-names", true, {Mode::StudyTable, Mode::Cells, Mode::Group, Mode::Model, Mode::Roc}},
    {"--plot-index", true, {Mode::StudyTable, Mode::Group, Mode::Model}},
    {"--plot-intervals", true, {Mode::Group}},
    // The model.
    {"--random", true, {Mode::Model}},
    {"--quadrature", true, {Mode::Model}},
    {"--max-evaluations", true, {Mode::Model}},
    {"--max-seconds", true, {Mode::Model}},
    // Confidence ratings.
    {"--rating", true, {Mode::Roc}},
    {"--confidence", true, {Mode::Roc}},
    {"--rating-order", true, {Mode::Roc}},
    {"--signal-counts", true, {Mode::Roc}},
    {"--noise-counts", true, {Mode::Roc}},
    {"--padding", false, {Mode::Roc}},
};

const KnownOption* Find(std::string_view name)
{
    for (const KnownOption& option : kKnownOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

bool IsOption(std::string_view word)
{
    if (word == "-h" || word == "-V") return true;
    return word.size() > 2 && word.starts_with("--") &&
           ((word[2] >= 'a' && word[2] <= 'z') || (word[2] >= 'A' && word[2] <= 'Z'));
}

bool Takes(const KnownOption& option, Mode mode)
{
    for (Mode m : option.modes) {
        if (m == mode) return true;
    }
    return false;
}

}  // namespace

std::string_view ModeCommand(Mode mode)
{
    switch (mode) {
    case Mode::Report: return "sdtreport F1 H1 F2 H2 N";
    case Mode::Batch: return "sdtreport --batch";
    case Mode::Study: return "sdtreport study";
    case Mode::StudyTable: return "sdtreport study --batch";
    case Mode::Cells: return "sdtreport cells";
    case Mode::Group: return "sdtreport group";
    case Mode::Model: return "sdtreport model";
    case Mode::Roc: return "sdtreport roc";
    }
    return "sdtreport";
}

std::string HelpCommand(Mode mode)
{
    switch (mode) {
    case Mode::Report: return "sdtreport --help";
    case Mode::Batch: return "sdtreport --batch --help";
    case Mode::Study:
    case Mode::StudyTable: return "sdtreport study --help";
    case Mode::Cells: return "sdtreport cells --help";
    case Mode::Group: return "sdtreport group --help";
    case Mode::Model: return "sdtreport model --help";
    case Mode::Roc: return "sdtreport roc --help";
    }
    return "sdtreport --help";
}

bool Arguments::Has(std::string_view name) const
{
    for (const GivenOption& option : options) {
        if (option.name == name) return true;
    }
    return false;
}

Arguments SplitArguments(int argc, char** argv, int from)
{
    Arguments arguments;
    bool optionsEnded = false;
    for (int i = from; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (optionsEnded || !IsOption(word)) {
            if (!optionsEnded && word == "--")
                optionsEnded = true;
            else
                arguments.operands.push_back(word);
            continue;
        }
        if (word == "--help" || word == "-h") {
            arguments.help = true;
        } else if (word == "--version" || word == "-V") {
            arguments.version = true;
        } else if (const KnownOption* known = Find(word)) {
            if (known->takesValue && i + 1 == argc) throw UsageProblem(std::string(word) + " needs a value");
            arguments.options.push_back({word, known->takesValue ? std::string_view(argv[++i]) : std::string_view()});
        } else {
            throw UsageProblem("unknown option " + std::string(word));
        }
    }
    return arguments;
}

void CheckOptions(const Arguments& arguments, Mode mode)
{
    for (const GivenOption& given : arguments.options) {
        const KnownOption& option = *Find(given.name);
        if (Takes(option, mode)) continue;
        std::string takers;
        std::size_t i = 0;
        for (Mode m : option.modes) {
            if (i > 0) takers += i + 1 == option.modes.size() ? " and " : ", ";
            takers += "'" + std::string(ModeCommand(m)) + "'";
            ++i;
        }
        throw UsageProblem(std::string(given.name) + " is an option of " + takers + ", not of '" +
                           std::string(ModeCommand(mode)) + "'");
    }
    // --batch keeps the command line it has always had.
    if (mode == Mode::Batch) return;
    for (auto given = arguments.options.begin(); given != arguments.options.end(); ++given) {
        if (Find(given->name)->repeats) continue;
        for (auto before = arguments.options.begin(); before != given; ++before) {
            if (before->name == given->name) {
                throw UsageProblem(std::string(given->name) + " is given twice; give it once");
            }
        }
    }
}

int UsageError(Mode mode, const std::string& problem)
{
    std::fprintf(stderr, "sdtreport: %s\nTry '%s'.\n", io::Printable(problem).c_str(), HelpCommand(mode).c_str());
    return kExitBadInput;
}

}  // namespace sdt::terminal
