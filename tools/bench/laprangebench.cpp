/*
 * Drives the lap-time range command through the window's own buttons and dialog and times it.
 * RunLapTimeRangeBench loads a folder and sorts by lap time to fill the best laps;
 * MeasureLapTimeRangeStep then picks a range from the rows shown and applies it several times,
 * showing all logs again before each run. Each read must be waited for before the next click.
 */
#include "laprangebench.h"

#include "benchlogs.h"
#include "loglist/laptimerange.h"
#include "loglist/logentry.h"
#include "mainwindow/backgroundread.h"
#include "mainwindow/form1.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace lw::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Runs = 5;
constexpr double TargetMs = 20;

void WaitForReads(Form1& window)
{
    auto* reads = window.findChild<BackgroundRead*>();
    // With no read under way the finished signal would not come, and the loop below would never
    // end.
    if (!reads->isRunning())
        return;
    QEventLoop finished;
    QObject::connect(reads, &BackgroundRead::finished, &finished, &QEventLoop::quit);
    finished.exec();
}

// A range over the middle third of the best laps shown: most rows go, a good part stays.
std::pair<QString, QString> MiddleThird(const Form1& window)
{
    const QAbstractItemModel* rows = window.findChild<QTreeView*>(QStringLiteral("ListView1"))->model();
    std::vector<std::uint32_t> times;
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (const auto time = ParseLapTime(rows->index(row, BestLapColumn).data().toString()))
            times.push_back(*time);
    }
    if (times.empty())
        return {};
    std::sort(times.begin(), times.end());
    // With nine sorted times this takes indexes 3 and 6. Multiplying before dividing keeps the
    // thirds even, and part 2 of a list that is not empty is still inside it.
    const auto at = [&times](std::size_t part) { return times[times.size() * part / 3]; };
    const LapTimeRange range{at(1), at(2)};
    const QString key = LapTimeRangeKey(range);
    const qsizetype dash = key.indexOf(QStringLiteral(" - "));
    // Skips the three characters of the separator: in "a - b" dash is 1 and the second part starts
    // at 4.
    return {key.left(dash), key.mid(dash + 3)};
}

// Types the range into the dialog as it opens and clicks OK; the time runs from the click until
// the command has returned and the window has handled what it posted.
double TimedStep(Form1& window, const std::pair<QString, QString>& range)
{
    // Unset until the dialog has been answered, so it also stops later ticks from answering again.
    std::optional<Clock::time_point> start;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (start || dialog == nullptr || !dialog->isVisible())
            return;
        dialog->findChild<QLineEdit*>(QStringLiteral("lapTimeFrom"))->setText(range.first);
        dialog->findChild<QLineEdit*>(QStringLiteral("lapTimeTo"))->setText(range.second);
        start = Clock::now();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // Started before trigger(), which does not return until the dialog closes; the ticks run in
    // the dialog's own event loop.
    answer.start(1);
    window.findChild<QAction*>(QStringLiteral("lapTimeRangeAction"))->trigger();
    answer.stop();
    QApplication::processEvents();
    // If no dialog came up, the huge value loses against any measured run.
    return start ? std::chrono::duration<double, std::milli>(Clock::now() - *start).count() : 1e300;
}

}  // namespace

double MeasureLapTimeRangeStep(Form1& window)
{
    const auto range = MiddleThird(window);
    auto* showAll = window.findChild<QAction*>(QStringLiteral("showAllLogsAction"));
    double best = 1e300;
    for (int run = 0; run < Runs; ++run) {
        showAll->trigger();
        QApplication::processEvents();
        best = std::min(best, TimedStep(window, range));
    }
    // The last step left the list narrowed, so the caller gets all rows back.
    showAll->trigger();
    QApplication::processEvents();
    return best;
}

void PrintLapTimeRangeStep(int count, double time)
{
    // The test uses the unrounded time: 20.04 prints as 20.0 and MISSED.
    std::printf("  %-18s %7d %10.1f  (target: at most %.0f ms on the window's thread, best laps read) %s\n",
                "Best lap between", count, time, TargetMs, time <= TargetMs ? "met" : "MISSED");
    std::fflush(stdout);
}

void RunLapTimeRangeBench(int count)
{
    // Declared before the window, so the window is destroyed first and the files outlast it.
    const BenchFolder folder(count);
    Form1 window;
    window.folders.filename = QString::fromStdString(folder.logFolder().string());
    window.show();
    QApplication::processEvents();
    window.findChild<QPushButton*>(QStringLiteral("loadfile"))->click();
    WaitForReads(window);
    // The best laps are read by the sort; the second click goes back to the date order.
    auto* sortLap = window.findChild<QPushButton*>(QStringLiteral("SortLap"));
    sortLap->click();
    WaitForReads(window);
    sortLap->click();
    QApplication::processEvents();
    PrintLapTimeRangeStep(count, MeasureLapTimeRangeStep(window));
}

}  // namespace lw::bench
