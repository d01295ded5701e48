#include "form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lapwarden"));
    QApplication::setOrganizationName(QStringLiteral("Lapwarden"));
    lw::Form1 window;
    window.show();
    return app.exec();
}
