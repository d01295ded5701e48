// lapwarden-screenshot OUT.png [compare-laps|compare-setups|best-lap-between]: the main window on a
// fresh demo folder, after Load/Refresh with a log highlighted so that the detail panes are
// filled, saved as a picture; or the comparison of some logs of the highlighted log's venue,
// opened from the Logs menu; or "Best lap between" as it opens on a range that holds already,
// a narrower one typed in (the main window with that range is saved beside it, as OUT-list.png).
// Settings are kept in a temporary folder, so that no user setting is read or written.
#include "mainwindow/backgroundread.h"
#include "common/englishplurals.h"
#include "logfile/lapanalysis.h"
#include "loglist/laptimerange.h"
#include "loglist/logentry.h"
#include "mainwindow/form1.h"
#include "samplelog.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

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

void WaitForReads(lw::Form1& window)
{
    auto* reads = window.findChild<lw::BackgroundRead*>();
    if (!reads->isRunning())
        return;
    QEventLoop finished;
    QObject::connect(reads, &lw::BackgroundRead::finished, &finished, &QEventLoop::quit);
    finished.exec();
}

// Runs "Best lap between…" and hands its dialog, as it opened, to answer.
void AnswerLapTimeRange(lw::Form1& window, const std::function<void(QDialog&)>& answer)
{
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (answered || dialog == nullptr || !dialog->isVisible())
            return;
        answered = true;
        answer(*dialog);
    });
    poll.start(10);
    window.findChild<QAction*>(QStringLiteral("lapTimeRangeAction"))->trigger();
}

void TypeRange(QDialog& dialog, const QString& from, const QString& to)
{
    dialog.findChild<QLineEdit*>(QStringLiteral("lapTimeFrom"))->setText(from);
    dialog.findChild<QLineEdit*>(QStringLiteral("lapTimeTo"))->setText(to);
}

// The best lap below which a part of the demo's timed logs lie.
QString BestLapAt(QTreeView* list, double part)
{
    std::vector<std::uint32_t> times;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const auto time = lw::ParseLapTime(list->model()->index(row, lw::BestLapColumn).data().toString());
        if (time)
            times.push_back(*time);
    }
    if (times.empty())
        return {};
    std::sort(times.begin(), times.end());
    const auto at = times[std::min(times.size() - 1, static_cast<std::size_t>(part * static_cast<double>(times.size())))];
    return QString::fromStdString(lw::FormatLapTime(at));
}

// A first range from the slowest fifth down, applied; then the dialog again on it, a second range
// typed in, saved as it shows before OK.
bool SaveLapTimeRange(lw::Form1& window, QTreeView* list, const QString& dialogPicture)
{
    // The best laps are read by the sort, which the second click takes back to the date order.
    window.findChild<QPushButton*>(QStringLiteral("SortLap"))->click();
    WaitForReads(window);
    window.findChild<QPushButton*>(QStringLiteral("SortLap"))->click();
    const QString slow = BestLapAt(list, 0.8);
    AnswerLapTimeRange(window, [&](QDialog& dialog) {
        TypeRange(dialog, {}, slow);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    WaitForReads(window);
    const QString quick = BestLapAt(list, 0.2);
    bool saved = false;
    AnswerLapTimeRange(window, [&](QDialog& dialog) {
        TypeRange(dialog, quick, slow);
        QApplication::processEvents();
        saved = dialog.grab().save(dialogPicture);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QApplication::processEvents();
    return saved;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.png [compare-laps|compare-setups|best-lap-between]\n", argv[0]);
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
    QString picture = QString::fromLocal8Bit(argv[1]);
    if (argc == 3 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("best-lap-between")) {
        if (!SaveLapTimeRange(window, list, picture)) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
        picture.replace(QStringLiteral(".png"), QStringLiteral("-list.png"));
    } else if (argc == 3) {
        shown = OpenComparison(window, list, QString::fromLocal8Bit(argv[2]));
        if (shown == nullptr) {
            std::fprintf(stderr, "the comparison did not open\n");
            return 1;
        }
        QApplication::processEvents();
    }
    if (!shown->grab().save(picture)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
