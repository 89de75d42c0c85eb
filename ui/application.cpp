#include "ui/application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QTimer>

#include "analysis/decimal_separator.h"
#include "numerics/solvers.h"
#include "ui/app_title.h"
#include "ui/message_boxes.h"

namespace {

#include "ui/sdtcompare.xpm"

// The Japanese gothic installed with the program stands in for the face the
// window asks for.
constexpr char kInstalledGothic[] = "IPAPGothic";

void BadBracketInWindow(const char* message)
{
    ShowPlainMessage(message);
    // Takes effect once the running command is back in the event loop.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

}  // namespace

void SetUpApplication(QApplication& app, const char* executablePath)
{
    QCoreApplication::setApplicationName(QString::fromStdString(sdt::ApplicationTitle(executablePath)));
    app.setWindowIcon(QIcon(QPixmap(sdtcompare_xpm)));
    QFont::insertSubstitution(kWindowFontFamily, kInstalledGothic);
    ReadDecimalSeparator();
    sdt::SetBadBracketHandler(BadBracketInWindow);
}

void ReadDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    sdt::SetDecimalSeparator(point.isEmpty() ? U'.' : point.toUcs4().value(0, U'.'));
}
