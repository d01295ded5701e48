/*
 * Times whole commands of the window, from the click to the finished list, beside the same file
 * calls made on one thread and on several. For each size RunWindowBenches makes a folder of logs,
 * takes the memory growth if the size is the largest, then the warm figures and, where the page
 * cache can be dropped, the cold ones. The figures gather in Results, from which the cold table
 * and the targets are printed at the end. PrepareWindowBench has to run before that.
 */
#include "windowbench.h"

#include "windowclick.h"

#include "platform/benchprobes.h"
#include "benchlogs.h"
#include "floors.h"
#include "laprangebench.h"
#include "mainwindow/form1.h"
#include "loglist/lapcommands.h"
#include "loglist/loglistloader.h"
#include "parallel/parallelmap.h"

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace lw::bench {

namespace {

using platform::bench::DropPageCache;
using platform::bench::ResidentBytes;
using platform::bench::ReturnFreedMemory;

using Clock = std::chrono::steady_clock;

constexpr int WarmRuns = 3;
// The title of the cold table spells this number out, so the two change together.
constexpr int ColdRuns = 2;
// The time targets are judged at this size alone; sizes that leave it out print none of them.
constexpr int TargetSize = 20000;

volatile std::uint64_t Sink = 0;

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Timed(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return Milliseconds(start);
}

// Each field starts above any real time, so the first run fills it. window is a part of time, not
// a time beside it.
struct Figure {
    double time = 1e300;
    double window = 1e300;
    double serial = 1e300;
    double parallel = 1e300;
};

// Runs the three by turns, so that a busy machine slows them alike; best of each.
Figure BestBeside(int runs, const std::function<Command()>& command, const std::function<void()>& serial,
                  const std::function<void()>& parallel, const std::function<void()>& before = {})
{
    Figure best;
    // An empty std::function throws when called, so the optional step is tested here, once for the
    // three places that need it.
    auto prepare = [&] {
        if (before)
            before();
    };
    for (int run = 0; run < runs; ++run) {
        prepare();
        // The click brings its own two times back, the whole and the window's part, while the
        // floors are timed from outside.
        const Command timed = command();
        best.time = std::min(best.time, timed.whole);
        best.window = std::min(best.window, timed.window);
        prepare();
        best.serial = std::min(best.serial, Timed(serial));
        prepare();
        best.parallel = std::min(best.parallel, Timed(parallel));
    }
    return best;
}

// A time of 120 beside a serial floor of 200 and a parallel one of 60 prints 0.60x and 2.00x.
void PrintFigure(const char* what, int count, const Figure& f)
{
    std::printf("  %-18s %7d %10.1f %10.1f %7.2fx %10.1f %7.2fx\n", what, count, f.time, f.serial, f.time / f.serial,
                f.parallel, f.time / f.parallel);
    // Shows each row as soon as it is measured, even when the output goes to a pipe or a file.
    std::fflush(stdout);
}

void PrintHeader(const char* title)
{
    std::printf("%s\n", title);
    std::printf("  %-18s %7s %10s %10s %8s %10s %8s\n", "command", "logs", "time", "serial", "ratio", "parallel",
                "ratio");
}

// The maps are keyed by the number of logs: a size given twice keeps its last figures, and the
// cold table comes out from the smallest size to the largest.
struct Results {
    std::map<int, Figure> load, empty, lapSort, coldLoad;
    double bytesPerRow = 0;
    double bytesHeldPerRow = 0;
};

// The growth of the process from before to after the first load of a fresh window. What earlier
// work freed goes back to the system first, so that it is not counted as room for the rows.
// Beside it, the growth once the memory that the load freed again has gone back too.
std::pair<double, double> BytesPerRow(const BenchFolder& folder, int count)
{
    // Opened before the first reading, so that the window's own memory is not counted as rows.
    auto window = OpenWindow(folder);
    ReturnFreedMemory();
    const auto before = static_cast<double>(ResidentBytes());
    Click(*window, "loadfile");
    const auto after = static_cast<double>(ResidentBytes());
    ReturnFreedMemory();
    const auto held = static_cast<double>(ResidentBytes());
    // A growth of 8000000 bytes over 20000 logs is 400 bytes a row. Taken as doubles, a process
    // that shrank gives a negative figure.
    return {(after - before) / count, (held - before) / count};
}

void MeasureWarm(int count, const BenchFolder& folder, unsigned threads, Results& results)
{
    const auto& logFolder = folder.logFolder();
    // One window serves all the steps below, and their order matters: the load fills the list that
    // the later clicks work on.
    auto window = OpenWindow(folder);
    const Figure load = BestBeside(
        WarmRuns, [&] { return Click(*window, "loadfile"); }, [&] { Sink = Sink + LoadFloor(logFolder); },
        [&] { Sink = Sink + LoadFloor(logFolder, threads); });
    results.load[count] = load;
    PrintFigure("Load/Refresh", count, load);
    std::printf("    the window's part from the hand-back on (model, sort, filter boxes, view): %.1f ms = %.2fx the "
                "reading before it\n",
                load.window, load.window / (load.time - load.window));

    // Read once and untimed, for the floors of both lap commands, which open the logs by name.
    const auto names = FileNamesOf(LoadLogEntries(logFolder));
    const Figure empty = BestBeside(
        WarmRuns, [&] { return Click(*window, "MarkEmpty"); },
        [&] { Sink = Sink + LapTableFloor(logFolder, names, true); },
        [&] { Sink = Sink + LapTableFloor(logFolder, names, true, threads); });
    results.empty[count] = empty;
    PrintFigure("Select empty log", count, empty);

    // Each run starts from the date order: the second click goes back to it without reading.
    auto* sortLap = window->findChild<QPushButton*>(QStringLiteral("SortLap"));
    // The last function runs before the click and before each floor, but clicks just when the
    // button offers the way back. After a timed sort that is before the serial floor, so the
    // return to the date order falls into none of the timings.
    const Figure lapSort = BestBeside(
        WarmRuns, [&] { return Click(*window, "SortLap"); },
        [&] { Sink = Sink + LapTableFloor(logFolder, names, false); },
        [&] { Sink = Sink + LapTableFloor(logFolder, names, false, threads); },
        [&] {
            if (sortLap->text() == QStringLiteral("Sort lap by date"))
                Click(*window, "SortLap");
        });
    results.lapSort[count] = lapSort;
    PrintFigure("Sort by lap time", count, lapSort);

    // The best laps were read by the sort: the range step takes them as they are.
    PrintLapTimeRangeStep(count, MeasureLapTimeRangeStep(*window));
}

void MeasureCold(int count, const BenchFolder& folder, unsigned threads, Results& results)
{
    const auto& logFolder = folder.logFolder();
    auto window = OpenWindow(folder);
    // The cache is dropped before the click and before each floor, six times in two runs;
    // otherwise the first to read would warm the files for the others.
    const Figure load = BestBeside(
        ColdRuns, [&] { return Click(*window, "loadfile"); }, [&] { Sink = Sink + LoadFloor(logFolder); },
        [&] { Sink = Sink + LoadFloor(logFolder, threads); }, [] { DropPageCache(); });
    // Just stored here, because the cold table is printed after the warm rows of all sizes.
    results.coldLoad[count] = load;
}

// comparison is text for the output alone; the test is always "at most", and a ratio equal to the
// target counts as met.
void PrintTarget(const char* what, double ratio, const char* comparison, double target)
{
    std::printf("  %-52s %6.2fx  (target: %s %.2fx) %s\n", what, ratio, comparison, target,
                ratio <= target ? "met" : "MISSED");
}

void PrintTargets(const Results& r)
{
    std::printf("\nTargets at %d logs:\n", TargetSize);
    // MeasureWarm fills load, empty and lapSort together, so finding the size in load is enough
    // for the at calls on the other two.
    if (r.load.count(TargetSize)) {
        const Figure& load = r.load.at(TargetSize);
        PrintTarget("Load/Refresh warm / serial floor", load.time / load.serial, "at most", 0.6);
        PrintTarget("Load/Refresh warm / parallel floor", load.time / load.parallel, "at most", 3);
        // The whole less the window's part is the reading: 100 ms with 20 in the window gives 20 /
        // 80 = 0.25x, just met.
        PrintTarget("Load/Refresh: window's part / reading", load.window / (load.time - load.window), "at most", 0.25);
        PrintTarget("Select empty log warm / serial floor", r.empty.at(TargetSize).time / r.empty.at(TargetSize).serial,
                    "at most", 0.6);
        PrintTarget("Sort by lap time warm / serial floor",
                    r.lapSort.at(TargetSize).time / r.lapSort.at(TargetSize).serial, "at most", 0.6);
    }
    // Stays without an entry when the cold runs were skipped, and then no cold target is printed.
    if (r.coldLoad.count(TargetSize)) {
        const Figure& cold = r.coldLoad.at(TargetSize);
        PrintTarget("Load/Refresh cold / serial floor", cold.time / cold.serial, "at most", 0.5);
    }
    if (r.bytesPerRow > 0)
        std::printf("  %-52s %6.0f bytes a row (target: at most 500) %s\n", "Memory: growth of the process per row",
                    r.bytesPerRow, r.bytesPerRow <= 500 ? "met" : "MISSED");
}

}  // namespace

// Has to run before the QApplication is constructed, which is when Qt reads the platform; one
// already set in the environment is kept. The folder is static, so that it lasts until the program
// ends and is still there when closing windows store their settings.
void PrepareWindowBench()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows' settings stay in a folder of the bench's own, never the user's.
    static const QTemporaryDir config;
    // RunWindowBenches compares the settings path with this variable, so it must name the same
    // folder as setPath below.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
}

// count must be above 0, as the growth is divided by it.
void RunMemoryBench(int count)
{
    const BenchFolder folder(count);
    const auto [grown, held] = BytesPerRow(folder, count);
    std::printf("Memory at %d logs: the process grew by %.0f bytes a row in its first load; %.0f bytes a row once "
                "the memory the load freed again went back to the system.\n",
                count, grown, held);
    std::fflush(stdout);
}

void RunWindowBenches(const std::vector<int>& sizes)
{
    // Where the settings are no file (the registry on Windows), the windows would store the
    // user's own settings as they close.
    const QString settingsFile = QSettings(QSettings::NativeFormat, QSettings::UserScope, "Lapwarden", "Lapwarden").fileName();
    // A registry path does not begin with the bench's folder, so the function returns here before
    // it opens a window.
    if (!settingsFile.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME"))) {
        std::printf("\nThe window benches were skipped: the settings here are not a file that the bench can keep "
                    "apart from the user's own.\n");
        return;
    }
    const unsigned threads = parallel::WorkerCount();
    Results results;
    std::printf("\nWhole commands through the window (offscreen), from the click until the list, the filter boxes\n"
                "and the status bar are final; floors: the same system calls on 1 and on %u threads. ms, best of %d\n\n",
                threads, WarmRuns);
    PrintHeader("Warm cache");
    // sizes must not be empty: max_element would then return the end, which cannot be read.
    const int largest = *std::max_element(sizes.begin(), sizes.end());
    // Called once as a trial, to learn whether cold runs are possible. It does not chill the warm
    // runs, whose folders are made later.
    const bool cold = DropPageCache();
    for (int count : sizes) {
        const BenchFolder folder(count);
        // Taken before this size's warm runs, whose loads would leave memory behind. tie puts the
        // growth into bytesPerRow and what is still held into bytesHeldPerRow.
        if (count == largest)
            std::tie(results.bytesPerRow, results.bytesHeldPerRow) = BytesPerRow(folder, count);
        MeasureWarm(count, folder, threads, results);
        if (cold)
            MeasureCold(count, folder, threads, results);
    }
    if (cold) {
        std::printf("\n");
        PrintHeader("Cold cache (page cache dropped before each run, best of 2)");
        for (const auto& [count, figure] : results.coldLoad)
            PrintFigure("Load/Refresh", count, figure);
    } else {
        std::printf("\nCold runs were skipped: dropping the page cache needs root.\n");
    }
    std::printf("\nMemory at %d logs: the process grew by %.0f bytes a row in its first load; %.0f bytes a row once "
                "the memory the load freed again went back to the system.\n",
                largest, results.bytesPerRow, results.bytesHeldPerRow);
    PrintTargets(results);
}

}  // namespace lw::bench
