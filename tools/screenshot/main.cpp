// lapwarden-screenshot OUT.png [compare-laps|compare-setups]: the main window on a fresh demo
// folder, after Load/Refresh with a log highlighted so that the detail panes are filled, saved as a
// picture; or the comparison of some logs of the highlighted log's venue, opened from the Logs menu. Settings are kept in
// a temporary folder, so that no user setting is read or written.
#include "mainwindow/backgroundread.h"
#include "common/englishplurals.h"
#include "loglist/logentry.h"
#include "mainwindow/form1.h"
#include "samplelog.h"

#include <QAction>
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

// Checks up to count logs with laps and a setup from the top, of the highlighted log's venue when
// sameVenue.
void CheckLikeHighlighted(lw::Form1& window, QTreeView* list, int count, bool sameVenue)
{
    QAbstractItemModel* model = list->model();
    const QModelIndex highlighted = list->currentIndex();
    const auto venue = [model](int row) { return model->index(row, lw::VenueColumn).data().toString(); };
    auto* laps = window.findChild<QTreeView*>(QStringLiteral("ListView4"));
    auto* setup = window.findChild<QTreeView*>(QStringLiteral("ListView3"));
    for (int row = 0; row < model->rowCount() && count > 0; ++row) {
        if (sameVenue && venue(row) != venue(highlighted.row()))
            continue;
        list->setCurrentIndex(model->index(row, 0));
        if (laps->model()->rowCount() <= 2 || setup->model()->rowCount() <= 2)
            continue;
        model->setData(model->index(row, lw::FileColumn), Qt::Checked, Qt::CheckStateRole);
        --count;
    }
    list->setCurrentIndex(highlighted);
}

// Opens the comparison through its command and returns its window, or nullptr.
QWidget* OpenComparison(lw::Form1& window, QTreeView* list, const QString& kind)
{
    const bool laps = kind == QStringLiteral("compare-laps");
    CheckLikeHighlighted(window, list, laps ? 4 : 2, false);
    const QString action = laps ? QStringLiteral("compareLapsAction") : QStringLiteral("compareSetupsAction");
    window.findChild<QAction*>(action)->trigger();
    QApplication::processEvents();
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown != &window && shown->isVisible() && shown->isWindow() &&
            shown->windowTitle() == (laps ? QStringLiteral("Compare laps") : QStringLiteral("Compare setups")))
            return shown;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.png [compare-laps|compare-setups]\n", argv[0]);
        return 2;
    }
    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath(QStringLiteral("config"))));
    QApplication app(argc, argv);
    lw::InstallEnglishPlurals(app);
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

    QWidget* shown = &window;
    if (argc == 3) {
        shown = OpenComparison(window, list, QString::fromLocal8Bit(argv[2]));
        if (shown == nullptr) {
            std::fprintf(stderr, "the comparison did not open\n");
            return 1;
        }
        QApplication::processEvents();
    }
    if (!shown->grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
