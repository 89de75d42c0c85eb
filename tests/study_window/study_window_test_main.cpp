#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "study_window/application.h"

int main(int argc, char** argv)
{
    // gtest_discover_tests runs this binary without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings the window remembers, and the example it writes, go to a folder of the run's own.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", settings.path().toLocal8Bit());
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    sdt::study_window::SetUpApplication(app, sdt::study_window::Language::English);
    return RUN_ALL_TESTS();
}
