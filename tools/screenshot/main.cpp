// lapwarden-screenshot OUT.png: the main window on a fresh demo folder, after Load/Refresh with a
// log highlighted so that the detail panes are filled, saved as a picture. Settings are kept in
// a temporary folder, so that no user setting is read or written.
#include "mainwindow/backgroundread.h"
#include "mainwindow/form1.h"
#include "samplelog.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>

namespace {

constexpr int DemoLogCount = 36;
constexpr QSize PictureSize(1200, 720);

// The first row whose log shows laps and a setup text.
int FullyReadRow(lw::Form1& window, QTreeView* list)
{
    auto* laps = window.findChild<QTreeView*>(QStringLiteral("ListView4"));
    auto* setup = window.findChild<QTreeView*>(QStringLiteral("ListView3"));
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        list->setCurrentIndex(list->model()->index(row, 0));
        if (laps->model()->rowCount() > 2 && setup->model()->rowCount() > 2)
            return row;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath(QStringLiteral("config"))));
    QApplication app(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, work.filePath(QStringLiteral("config")));

    const QString logs = work.filePath(QStringLiteral("logs"));
    QDir().mkpath(logs);
    lw::sample::WriteDemoFolder(QFile::encodeName(logs).toStdString(), DemoLogCount);

    lw::Form1 window;
    window.folders.filename = logs + QLatin1Char('/');
    window.show();
    window.resize(PictureSize);
    // The logs are read off the window's thread: the picture waits for the list.
    auto* reads = window.findChild<lw::BackgroundRead*>();
    QEventLoop loaded;
    QObject::connect(reads, &lw::BackgroundRead::finished, &loaded, &QEventLoop::quit);
    window.findChild<QPushButton*>(QStringLiteral("loadfile"))->click();
    if (reads->isRunning())
        loaded.exec();
    auto* list = window.findChild<QTreeView*>(QStringLiteral("ListView1"));
    list->setFocus();
    FullyReadRow(window, list);
    QApplication::processEvents();

    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
