/*
 * Turns the program's arguments into a CommandLine and composes the help text. ReadCommandLine
 * goes through the arguments once, left to right, and returns at the first request for help or the
 * version or the first refusal, so nothing after that is looked at. If it reaches the end, the
 * action is still OpenWindow, with the file and language gathered on the way.
 */
#include "study_window/command_line.h"

#include <string_view>

#include "io/qt_options.h"

namespace sdt::study_window {

namespace {

// Matches the two codes exactly, case included, so "EN" or "en_US" fails; on failure `language`
// keeps the value it had.
bool ReadLanguage(std::string_view value, Language& language)
{
    if (value == "en")
        language = Language::English;
    else if (value == "ja")
        language = Language::Japanese;
    else
        return false;
    return true;
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    // Returns a copy of `line`, so a refusal still carries the file and language read before it.
    const auto refuse = [&](std::string problem) {
        line.action = CommandLine::Action::Refused;
        line.problem = std::move(problem);
        return line;
    };
    bool onlyFiles = false;
    // Argument 0 is by convention the program's own name.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        // A lone "-" counts as a file, and after "--" so does every argument, even "--help".
        if (onlyFiles || arg == "-" || !arg.starts_with('-')) {
            if (!line.file.empty())
                return refuse("one table at a time: \"" + line.file + "\" and \"" + std::string(arg) + "\"");
            line.file = arg;
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "-h" || arg == "--help") {
            line.action = CommandLine::Action::Help;
            return line;
        } else if (arg == "-V" || arg == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (arg == "--lang" || arg.starts_with("--lang=")) {
            std::string_view value;
            if (arg == "--lang") {
                if (i + 1 == arguments.size()) return refuse("--lang takes en or ja");
                // Takes the next argument whatever it looks like: "--lang --help" is refused for
                // its value and prints no help.
                value = arguments[++i];
            } else {
                // 7 is the length of "--lang=": "--lang=ja" leaves "ja", and "--lang=" leaves an
                // empty value, which is refused below.
                value = arg.substr(7);
            }
            // When the option is repeated, the last language stands.
            if (!ReadLanguage(value, line.language))
                return refuse("--lang takes en or ja, not \"" + std::string(value) + "\"");
        } else if (const io::QtOption* option = io::FindQtOption(arg)) {
            // The value of a Qt option is not a file of ours, whatever it reads.
            if (!option->value.empty()) ++i;
        } else {
            return refuse("unknown option " + std::string(arg));
        }
    }
    return line;
}

std::string HelpText()
{
    std::string text =
        "Usage: sdtstudy [--lang en|ja] [FILE]\n"
        "\n"
        "Opens the window for a study's data: a trial log, a count table or a\n"
        "two-session study table (CSV, tab-separated, or ';' with decimal commas),\n"
        "from FILE, File > Open, a dropped file, or cells pasted with Ctrl+V. It\n"
        "shows each participant's cells, the summary and group tests of the indices,\n"
        "and the pictures; tables export as CSV, pictures as PNG, SVG or PDF.\n"
        "The same analyses in a terminal: sdtreport cells, sdtreport group.\n"
        "\n"
        "  --lang en|ja   the window's language (else the system's)\n"
        "  -h, --help     print this help and exit\n"
        "  -V, --version  print the version and exit\n"
        "\n";
    text += io::QtOptionsHelp();
    text +=
        "\n"
        "Environment: LC_ALL, LC_MESSAGES and LANG choose the language; DISPLAY or\n"
        "WAYLAND_DISPLAY names the display.\n"
        "Exit status: 0 once the window is closed; 2 for a command line it cannot\n"
        "take or no display to open the window on; 3 when --help or --version cannot\n"
        "write to standard output.\n"
        "See sdtstudy(1).\n";
    return text;
}

}  // namespace sdt::study_window
