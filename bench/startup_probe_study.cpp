// sdtstudy as study_window/main.cpp starts it, ending at its first paint.
#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <string>
#include <vector>

#include "study_window/application.h"
#include "study_window/command_line.h"
#include "study_window/main_window.h"

namespace {

class FirstPaintWindow : public sdt::study_window::StudyWindow {
protected:
    // The window is painted before its docks and tabs; the queued exit runs
    // once the whole first frame has been painted and flushed.
    void paintEvent(QPaintEvent* event) override
    {
        sdt::study_window::StudyWindow::paintEvent(event);
        QTimer::singleShot(0, [] { std::_Exit(0); });
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const sdt::study_window::CommandLine line = sdt::study_window::ReadCommandLine(
        std::vector<std::string>(argv, argv + argc));
    QApplication app(argc, argv);
    sdt::study_window::SetUpApplication(app, line.language);
    FirstPaintWindow window;
    window.show();
    window.activateWindow();
    return app.exec();
}
