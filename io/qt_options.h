#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

namespace sdt::io {

// An option QApplication takes out of the arguments itself (X11 and Wayland).
struct QtOption {
    std::string_view name;
    std::string_view value;  // empty for a switch
    std::string_view meaning;
};

// The option an argument names, written with one dash or two; null for others.
const QtOption* FindQtOption(std::string_view arg);

// The options under their heading, one per line, for a --help.
std::string QtOptionsHelp();

// Reads an environment variable: std::getenv, or a test's own.
using Environment = std::function<const char*(const char* name)>;

// QApplication aborts when its window system cannot reach a display. Where
// it would, why and how to get one, in one line; empty where it would not.
// The window system is the one -platform names, else QT_QPA_PLATFORM, else
// Qt's own xcb, which needs DISPLAY or -display; another may do without one.
std::string MissingDisplay(int argc, const char* const* argv, const Environment& environment = std::getenv);

}  // namespace sdt::io
