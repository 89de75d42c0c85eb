#pragma once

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

}  // namespace sdt::io
