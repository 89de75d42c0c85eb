#pragma once

#include <string>
#include <vector>

namespace sdt::study_window {

enum class Language { System, English, Japanese };

// What the command line asks for, read before QApplication needs a display.
struct CommandLine {
    enum class Action { OpenWindow, Help, Version, Refused };
    Action action = Action::OpenWindow;
    Language language = Language::System;
    std::string file;     // a table to open, or empty
    std::string problem;  // why the line is refused
};

// Reads our options and a file; Qt's own options (and their values) are
// left for QApplication.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The help text; the exit statuses it names are the ones main returns.
std::string HelpText();

}  // namespace sdt::study_window
