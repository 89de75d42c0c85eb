#include <QApplication>

#include "ui/application.h"
#include "ui/main_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication(app, argv[0]);
    new TForm1;
    Form1->setAttribute(Qt::WA_DeleteOnClose);
    Form1->show();
    return app.exec();
}
