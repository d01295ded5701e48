#include "form1.h"
#include "programicon.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lapwarden"));
    QApplication::setOrganizationName(QStringLiteral("Lapwarden"));
    QApplication::setWindowIcon(lw::ProgramIcon());
    lw::Form1 window;
    window.show();
    return app.exec();
}
