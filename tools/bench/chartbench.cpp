/*
 * Times two chart windows from their data to a first painted picture and keeps the shortest of the
 * runs. For the lap chart one long log is written to a temporary folder and read afresh in each
 * run; for the comparison the laps are made in memory, so no file is read. Creating a window is
 * timed, but deleting it is not.
 */
#include "chartbench.h"

#include "charts/lapchartdata.h"
#include "charts/lapchartwindow.h"
#include "charts/lapcomparewindow.h"
#include "samplelog.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace lw::bench {

namespace {

double Milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A session of 32766 laps around 1:33, one in eight without a time.
sample::SampleLog LongLog()
{
    sample::SampleLog log;
    log.laps->lapTimesMs.reserve(LongTableEntries);
    // Lap 8 gets no time; lap 1 gets 93000 + 7919 % 4000 = 96919 ms. The times that are set stay
    // within 93000 to 96999.
    for (int lap = 0; lap < LongTableEntries; ++lap)
        log.laps->lapTimesMs.push_back(lap % 8 == 0 ? 0 : 93000 + static_cast<std::uint32_t>(lap * 7919 % 4000));
    return log;
}

}  // namespace

ChartFigures MeasureLapChart(int runs)
{
    // The folder is deleted with this object, so it has to live until the last run has read the
    // log.
    QTemporaryDir folder;
    LogEntry row;
    row.fileName = "long.ld";
    sample::WriteLog(QFile::encodeName(folder.filePath(QStringLiteral("long.ld"))).toStdString(), LongLog());
    const std::filesystem::path logFolder = QFile::encodeName(folder.path() + QLatin1Char('/')).toStdString();

    ChartFigures best{1e300, 1e300};
    for (int run = 0; run < runs; ++run) {
        best.read = std::min(best.read, Milliseconds([&] { BuildLapChartData(row, logFolder); }));
        LapChartWindow* window = nullptr;
        // Opening reads the log again, so this figure includes the reading that best.read measures
        // alone.
        best.open = std::min(best.open, Milliseconds([&] {
            window = new LapChartWindow;
            window->showLog(BuildLapChartData(row, logFolder));
            window->show();
            // grab() paints the window at once; after show() alone the painting could wait for the
            // event loop.
            window->grab();
        }));
        delete window;
    }
    return best;
}

double MeasureLapComparison(int runs)
{
    constexpr int Logs = 8;
    constexpr std::uint32_t Laps = 200;
    std::vector<ComparedLog> logs;
    for (int log = 0; log < Logs; ++log) {
        ComparedLog compared{QStringLiteral("Monza, Viper, 2005/03/%1 14:37, monza %1.ld").arg(log + 10), {}};
        for (std::uint32_t lap = 0; lap < Laps; ++lap) {
            // An out lap, a pit lap now and then, a lap without a time, and racing laps around 1:45.
            std::uint32_t time = 104000 + (lap * 7919 + static_cast<std::uint32_t>(log) * 331) % 3000;
            // Laps 0, 37, 74 and so on have no time, and laps 50, 100 and 150 take 160000 ms. The
            // zero test comes first, or lap 0 would count as a pit lap.
            if (lap == 0 || lap % 37 == 0)
                time = 0;
            else if (lap % 50 == 0)
                time = 160000;
            compared.laps.push_back({lap, time, time > 30000 ? LapBarKind::Good : LapBarKind::Empty});
        }
        logs.push_back(std::move(compared));
    }
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        LapCompareWindow* window = nullptr;
        best = std::min(best, Milliseconds([&] {
            window = new LapCompareWindow(BuildLapComparison(logs));
            window->show();
            window->grab();
        }));
        delete window;
    }
    return best;
}

void PrintLapComparison(double open)
{
    // The 8 and 200 repeat Logs and Laps, which are local to MeasureLapComparison; change them
    // together.
    std::printf("  %-22s %8d %12.2f %12s %9s  (target: at most 100 ms, 8 logs of 200 laps, after the reads)\n",
                "Compare laps open", 8 * 200, open, "-", "-");
}

void PrintLapChart(const ChartFigures& figures)
{
    std::printf("  %-22s %8d %12.2f %12s %9s  (target: at most 300 ms; reading alone %.2f ms)\n", "Lap chart open",
                LongTableEntries, figures.open, "-", "-", figures.read);
}

}  // namespace lw::bench
