#include "io/qt_options.h"

#include <cstdio>
#include <vector>

namespace sdt::io {

namespace {

constexpr QtOption kQtOptions[] = {
    {"-platform", "NAME[:OPTIONS]", "window system plugin: xcb, wayland, offscreen, ..."},
    {"-platformpluginpath", "PATH", "folder to look for window system plugins in"},
    {"-platformtheme", "NAME", "platform theme (dialogs, colours)"},
    {"-plugin", "NAME", "load an extra input plugin"},
    {"-display", "HOST:SCREEN", "the X server to use instead of $DISPLAY"},
    {"-geometry", "WxH+X+Y", "the main window's size and place (X11)"},
    {"-qwindowgeometry", "WxH+X+Y", "the same on any window system"},
    {"-qwindowicon", "FILE", "the window icon"},
    {"-qwindowtitle", "TITLE", "the window title"},
    {"-style", "NAME", "widget style, e.g. Fusion or Windows"},
    {"-stylesheet", "FILE", "a Qt style sheet to apply"},
    {"-session", "ID", "restore a session-managed instance"},
    {"-reverse", "", "lay the window out right to left"},
    {"-widgetcount", "", "print the count of widgets left at exit"},
};

}  // namespace

const QtOption* FindQtOption(std::string_view arg)
{
    if (arg.starts_with("--")) arg.remove_prefix(1);
    for (const QtOption& option : kQtOptions) {
        if (option.name == arg) return &option;
    }
    return nullptr;
}

std::string QtOptionsHelp()
{
    std::string text = "Qt's own options (also written with two dashes):\n";
    for (const QtOption& option : kQtOptions) {
        char left[40];
        std::snprintf(left, sizeof left, "%.*s%s%.*s", static_cast<int>(option.name.size()), option.name.data(),
                      option.value.empty() ? "" : " ", static_cast<int>(option.value.size()), option.value.data());
        char line[160];
        std::snprintf(line, sizeof line, "  %-25s %.*s\n", left, static_cast<int>(option.meaning.size()),
                      option.meaning.data());
        text += line;
    }
    return text;
}

std::string MissingDisplay(int argc, const char* const* argv, const Environment& environment)
{
    const auto set = [&](const char* name) {
        const char* value = environment(name);
        return value && *value;
    };
    std::string_view platforms = set("QT_QPA_PLATFORM") ? environment("QT_QPA_PLATFORM") : "";
    bool displayNamed = set("DISPLAY") || set("WAYLAND_DISPLAY");
    // As Qt looks for them: before it knows which other options take a value.
    for (int i = 1; i + 1 < argc; ++i) {
        const QtOption* option = FindQtOption(argv[i]);
        if (!option) continue;
        if (option->name == "-platform") {
            platforms = argv[++i];
        } else if (option->name == "-display") {
            displayNamed = true;
            ++i;
        }
    }
    if (displayNamed) return {};
    // Qt tries the plugins of a list in turn, "wayland;xcb"; one besides xcb may need no display.
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        const std::string_view platform = platforms.substr(0, end);
        const std::string_view name = platform.substr(0, platform.find(':'));
        if (!name.empty() && name != "xcb") return {};
        platforms = end == std::string_view::npos ? std::string_view() : platforms.substr(end + 1);
    }
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set; run it in a desktop session or over "
           "ssh -X, or give -platform offscreen to run it without one";
}

}  // namespace sdt::io
