#include <QApplication>

#include <cstdio>
#include <string>
#include <string_view>

#include "io/qt_options.h"
#include "io/standard_output.h"
#include "sdt_version.h"
#include "ui/application.h"
#include "ui/main_window.h"

namespace {

void PrintHelp()
{
    std::fputs(
        "Usage: sdtcompare [OPTION]...\n"
        "\n"
        "Opens the window (in Japanese) that compares two observation sessions by\n"
        "signal detection theory: enter f and h of each session and the trial count N,\n"
        "press the calculate button, and read the thirty-line report; it can be saved\n"
        "as a file (code page 932, CR LF). The same report in a terminal: sdtreport.\n"
        "\n"
        "  -h, --help     print this help and exit\n"
        "  -V, --version  print the version and exit\n"
        "\n",
        stdout);
    std::fputs(sdt::io::QtOptionsHelp().c_str(), stdout);
    std::fputs(
        "\n"
        "Environment: DISPLAY or WAYLAND_DISPLAY names the display; QT_QPA_PLATFORM\n"
        "chooses the window system plugin; LC_ALL, LC_NUMERIC and LANG set the decimal\n"
        "separator of the rates and the report.\n"
        "Exit status: 0 once the window is closed; 2 when there is no display to open\n"
        "it on; 3 when --help or --version cannot write to standard output.\n"
        "See sdtcompare(1) for what the numbers mean.\n",
        stdout);
}

// --help and --version are answered here, before QApplication needs a display.
// Returns the exit status, or -1 to go on and open the window.
int AnswerWithoutWindow(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            PrintHelp();
            return sdt::io::FinishStandardOutput("sdtcompare");
        }
        if (arg == "-V" || arg == "--version") {
            std::printf("sdtcompare %s\n", sdt::kVersion);
            return sdt::io::FinishStandardOutput("sdtcompare");
        }
        // The value of a Qt option is not one of ours, whatever it reads.
        if (const sdt::io::QtOption* option = sdt::io::FindQtOption(arg); option && !option->value.empty()) ++i;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const int status = AnswerWithoutWindow(argc, argv); status >= 0) return status;
    if (const std::string missing = sdt::io::MissingDisplay(argc, argv); !missing.empty()) {
        std::fprintf(stderr, "sdtcompare: %s\n", missing.c_str());
        return sdt::io::kExitBadInput;
    }
    QApplication app(argc, argv);
    sdt::ui::SetUpApplication(app, argv[0]);
    sdt::ui::TForm1 window;
    window.show();
    // A window manager gives a new window the focus; without one it would
    // stay where it was, and (1, 1) would show no editor.
    window.activateWindow();
    return app.exec();
}
