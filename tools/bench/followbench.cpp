// The list following its folder, in the real window over a long list: the window thread's work
// for one new log and for a burst of new logs (the rows going in, the boxes, the counts, the
// list laid out and painted), apart from their read and the look at the folder, which run on
// other threads. Then the real watch end to end, with the longest time the window did not answer.
#include "followbench.h"

#include "benchlogs.h"
#include "loglist/folderfollower.h"
#include "loglist/folderlisting.h"
#include "loglist/folderwatch.h"
#include "loglist/lapcommands.h"
#include "loglist/loglist.h"
#include "loglist/loglistloader.h"
#include "mainwindow/backgroundread.h"
#include "mainwindow/form1.h"
#include "parallel/logreads.h"
#include "samplelog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace lw::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Repeats = 5;
constexpr int BurstSize = 1000;
constexpr double OneLogTarget = 5;
constexpr double BurstTarget = 150;
constexpr double StallTarget = 50;

double Milliseconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void LoadInto(Form1& window)
{
    auto* reads = window.findChild<BackgroundRead*>();
    QEventLoop finished;
    QObject::connect(reads, &BackgroundRead::finished, &finished, &QEventLoop::quit);
    window.findChild<QPushButton*>(QStringLiteral("loadfile"))->click();
    if (reads->isRunning())
        finished.exec();
    QApplication::processEvents();
}

// New logs of a later season, so that they go to the top of the date order as the game's would.
std::vector<std::filesystem::path> WriteNewLogs(const std::filesystem::path& folder, int first, int count)
{
    std::vector<std::filesystem::path> names;
    for (int k = first; k < first + count; ++k) {
        sample::SampleLog log;
        log.date = "0" + std::to_string(1 + k % 9) + "/0" + std::to_string(1 + k % 9) + "/2031";
        log.time = std::to_string(10 + k % 10) + ":" + std::to_string(10 + k % 50);
        log.venue = k % 2 ? "Monza" : "Brno";
        log.laps->lapTimesMs = {95000u + static_cast<std::uint32_t>(k), 93000};
        names.push_back("new log " + std::to_string(k) + ".ld");
        sample::WriteLog(folder / names.back(), log);
    }
    return names;
}

// The read the follower runs off the window's thread.
std::vector<LogEntry> ReadAsFollowed(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& names)
{
    std::vector<platform::ListedFile> candidates;
    for (const auto& name : names)
        candidates.push_back({name});
    parallel::MapControl control;
    const auto facts = parallel::ReadListedLogs(folder, candidates, control);
    return BuildLogEntries(std::move(candidates), *facts);
}

struct WindowWork {
    double rows = 0;    // the rows going in, with every handler of the model, the search layer,
                        // the list's layout, the filter boxes and the counts
    double frame = 0;   // then the window painted once, as after any change
};

// The window thread's part of bringing rows in.
WindowWork PutIntoWindow(LogList& list, QTreeView& view, std::vector<LogEntry> rows)
{
    WindowWork work;
    work.rows = Milliseconds([&] { list.putLogs(std::move(rows)); });
    work.frame = Milliseconds([&] {
        QApplication::sendPostedEvents();
        view.viewport()->repaint();
    });
    return work;
}

struct EndToEnd {
    double arrival = 0;    // from the last write until the last row is in
    double longestStall = 0;
    int progressReports = 0;
};

// The real watch: a burst written into the folder; a timer of 1 ms on the window's thread tells
// how long the window went without answering.
EndToEnd FollowBurst(Form1& window, LogList& list, const std::filesystem::path& folder, int first)
{
    FolderFollower& follower = *window.folderFollower();
    follower.followListed();
    QEventLoop looked;
    QObject::connect(&follower.watch(), &FolderWatch::looked, &looked, &QEventLoop::quit);
    looked.exec();
    EndToEnd figures;
    const auto progress = QObject::connect(&follower, &FolderFollower::readProgress,
                                           [&figures](std::size_t, std::size_t) { ++figures.progressReports; });
    QElapsedTimer sinceTick;
    QTimer ticks;
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        figures.longestStall = std::max(figures.longestStall, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    const std::size_t expected = list.rows().size() + BurstSize;
    WriteNewLogs(folder, first, BurstSize);
    const auto written = Clock::now();
    sinceTick.start();
    ticks.start();
    QEventLoop arrived;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (list.rows().size() >= expected && !follower.busy())
            arrived.quit();
    });
    check.start(5);
    arrived.exec();
    ticks.stop();
    QObject::disconnect(progress);
    figures.arrival = std::chrono::duration<double, std::milli>(Clock::now() - written).count();
    return figures;
}

}  // namespace

void RunFollowBenchmarks(int count)
{
    std::printf("\nFollowing the log folder, %d logs in the window, times in ms\n", count);
    const BenchFolder folder(count);
    Form1 window;
    window.folders.filename = QString::fromStdString(folder.logFolder().string());
    window.show();
    LoadInto(window);
    // Measured by hand first: the rows as the follower brings them, without the watch.
    window.folderFollower()->stop();
    auto* list = window.findChild<LogList*>();
    auto* view = window.findChild<QTreeView*>(QStringLiteral("ListView1"));
    const std::filesystem::path& logFolder = folder.logFolder();

    double oneRead = 1e300;
    WindowWork one{1e300, 1e300};
    for (int run = 0; run < Repeats; ++run) {
        const auto names = WriteNewLogs(logFolder, run, 1);
        std::vector<LogEntry> rows;
        oneRead = std::min(oneRead, Milliseconds([&] { rows = ReadAsFollowed(logFolder, names); }));
        const WindowWork work = PutIntoWindow(*list, *view, std::move(rows));
        one.rows = std::min(one.rows, work.rows);
        one.frame = std::min(one.frame, work.frame);
    }
    FolderListing listing;
    listing.reset(FileNamesOf(list->rows()));
    listing.take(platform::ListLogFiles(logFolder), FolderListing::Clock::now());
    WriteNewLogs(logFolder, Repeats, 1);
    const double look = Milliseconds([&] { listing.take(platform::ListLogFiles(logFolder), FolderListing::Clock::now()); });

    const auto burstNames = WriteNewLogs(logFolder, 100, BurstSize);
    std::vector<LogEntry> burst;
    const double burstRead = Milliseconds([&] { burst = ReadAsFollowed(logFolder, burstNames); });
    double burstWindow = 0;
    double longestPart = 0;
    while (!burst.empty()) {
        const std::size_t part = std::min(FolderFollower::RowsAtOnce, burst.size());
        std::vector<LogEntry> rows(std::make_move_iterator(burst.begin()),
                                   std::make_move_iterator(burst.begin() + static_cast<std::ptrdiff_t>(part)));
        burst.erase(burst.begin(), burst.begin() + static_cast<std::ptrdiff_t>(part));
        const WindowWork work = PutIntoWindow(*list, *view, std::move(rows));
        burstWindow += work.rows + work.frame;
        longestPart = std::max(longestPart, work.rows + work.frame);
    }

    std::printf("  %-52s %9.2f   (target: at most %.0f)\n", "one new log: the window's thread, its row", one.rows,
                OneLogTarget);
    std::printf("  %-52s %9.2f   (as after any change)\n", "one new log: the window's thread, one frame", one.frame);
    std::printf("  %-52s %9.2f   (off the window's thread)\n", "one new log: its read", oneRead);
    std::printf("  %-52s %9.2f   (off the window's thread)\n", "one look at the folder: listing and comparing", look);
    std::printf("  %-52s %9.2f   (target: at most %.0f)\n", "1000 new logs: the window's thread, frames included", burstWindow,
                BurstTarget);
    std::printf("  %-52s %9.2f   (target: at most %.0f)\n", "1000 new logs: the longest part, frame included", longestPart,
                StallTarget);
    std::printf("  %-52s %9.2f   (off the window's thread)\n", "1000 new logs: their read", burstRead);

    const EndToEnd followed = FollowBurst(window, *list, logFolder, 2000);
    std::printf("  %-52s %9.2f   (quiet time, stillness and read included)\n",
                "1000 new logs through the watch: until all are in", followed.arrival);
    std::printf("  %-52s %9.2f   (target: at most %.0f)\n", "1000 new logs through the watch: longest stall",
                followed.longestStall, StallTarget);
    std::printf("  %-52s %9d\n", "1000 new logs through the watch: progress reports", followed.progressReports);
    std::fflush(stdout);
}

}  // namespace lw::bench
