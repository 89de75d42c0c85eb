/*
 * Starts the windowed program. The command line is sorted out first: help, version and a refused
 * line each end the process with an exit status of their own. Only then are the display checked,
 * the application set up and the window opened, with a file if one was named.
 */
#include <QApplication>
#include <QFile>

#include <cstdio>

#include "io/qt_options.h"
#include "io/standard_output.h"
#include "sdt_version.h"
#include "study_window/application.h"
#include "study_window/command_line.h"
#include "study_window/main_window.h"

using namespace sdt::study_window;

int main(int argc, char** argv)
{
    // Answered before QApplication, which needs a display.
    const CommandLine line = ReadCommandLine(std::vector<std::string>(argv, argv + argc));
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(HelpText().c_str(), stdout);
        return sdt::io::FinishStandardOutput("sdtstudy");
    case CommandLine::Action::Version:
        std::printf("sdtstudy %s\n", sdt::kVersion);
        return sdt::io::FinishStandardOutput("sdtstudy");
    case CommandLine::Action::Refused:
        std::fprintf(stderr, "sdtstudy: %s\nTry 'sdtstudy --help' for more information.\n", line.problem.c_str());
        return sdt::io::kExitBadInput;
    case CommandLine::Action::OpenWindow: break;
    }
    if (const std::string missing = sdt::io::MissingDisplay(argc, argv); !missing.empty()) {
        std::fprintf(stderr, "sdtstudy: %s\n", missing.c_str());
        return sdt::io::kExitBadInput;
    }
    QApplication app(argc, argv);
    // Comes before the window, whose constructor already translates its texts and reads QSettings.
    SetUpApplication(app, line.language);
    StudyWindow window;
    window.show();
    // Without a window manager a new window would not get the keyboard.
    window.activateWindow();
    // The window is up by now, so a problem with the file can be read there.
    if (!line.file.empty()) window.OpenFile(QFile::decodeName(line.file.c_str()));
    return app.exec();
}
