// Opens a log in the Interpreter through the main window's own command, as a user does, and stays
// in that launch until the Interpreter ends; the tests kill it meanwhile, as a crash would.
// Arguments: the log folder (with its separator), the Interpreter, the log to open.
#include "mainwindow/backgroundread.h"
#include "mainwindow/form1.h"
#include "loglist/logentry.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    QApplication::setApplicationName(QStringLiteral("Lapwarden"));
    QApplication::setOrganizationName(QStringLiteral("Lapwarden"));
    lw::Form1 window;
    window.folders.filename = QString::fromLocal8Bit(argv[1]);
    window.folders.Motecname = QString::fromLocal8Bit(argv[2]);
    window.show();
    window.findChild<QPushButton*>(QStringLiteral("loadfile"))->click();
    // The load reads the folder off the window's thread; the rows are in once it ends.
    const auto* reads = window.findChild<lw::BackgroundRead*>();
    if (!QTest::qWaitFor([reads] { return !reads->isRunning(); }, 20000))
        return 3;
    QAbstractItemModel* logs = window.findChild<QTreeView*>(QStringLiteral("ListView1"))->model();
    for (int row = 0; row < logs->rowCount(); ++row) {
        const QModelIndex file = logs->index(row, lw::FileColumn);
        if (file.data().toString() == QString::fromLocal8Bit(argv[3]))
            logs->setData(file, Qt::Checked, Qt::CheckStateRole);
    }
    window.findChild<QPushButton*>(QStringLiteral("motec"))->click();
    return 0;
}
