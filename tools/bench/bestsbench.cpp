/*
 * Times two commands that read the laps of every row, each against the same floor. Both start from
 * ReadAll; one goes on to build a table of the best laps, the other writes check marks into the
 * model. MeasureBests keeps the shortest time of each part, and PrintBests sets them beside the
 * floor and the lap-time sort.
 */
#include "bestsbench.h"

#include "loglist/bestlaps.h"
#include "bests/bestlapsmodel.h"
#include "floors.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>

namespace lw::bench {

namespace {

// Volatile, so the compiler must keep each store and with it the number stored.
volatile std::uint64_t Sink = 0;

double Milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

LapsOfRows ReadAll(const LogTableModel& model, const std::filesystem::path& logFolder)
{
    LapsOfRows looked;
    looked.which.resize(model.rows().size());
    std::iota(looked.which.begin(), looked.which.end(), std::size_t{0});
    looked.laps = ReadLogLaps(logFolder, model.rows(), looked.which);
    return looked;
}

void BestLaps(const LogTableModel& model, const std::filesystem::path& logFolder)
{
    const BestLapsModel table(model.rows(), FindBestLaps(model.rows(), ReadAll(model, logFolder)));
    Sink = Sink + static_cast<std::uint64_t>(table.rowCount());
}

void AllButBest(LogTableModel& model, const std::filesystem::path& logFolder)
{
    SetEveryMark(model, AllButBestMarks(model.rows(), ReadAll(model, logFolder)));
}

void PrintRow(const char* what, int count, double time, double floor, double lapSort)
{
    // With time 12, floor 8 and lapSort 10 the ratios are 1.50x and 1.20x. Both divisors must be
    // above zero; the target is only printed, not checked.
    std::printf("  %-22s %8d %12.2f %12.2f %8.2fx  %6.2fx Sort by lap time (target: at most 1.2x)\n", what, count,
                time, floor, time / floor, time / lapSort);
}

}  // namespace

void SetEveryMark(LogTableModel& model, const std::vector<bool>& marks)
{
    // Row i gets marks[i], so marks needs one value for each row.
    std::vector<int> rows(model.rows().size());
    std::iota(rows.begin(), rows.end(), 0);
    model.setCheckMarks(rows, marks);
}

// The commands and the floor run by turns, so that a busy machine slows them alike.
BestsFigures MeasureBests(LogTableModel& model, const std::filesystem::path& logFolder,
                          const std::vector<std::filesystem::path>& names, int runs)
{
    // Larger than any real time, so the first run replaces them; each minimum may come from a
    // different run.
    BestsFigures best{1e300, 1e300, 1e300};
    for (int run = 0; run < runs; ++run) {
        best.bestLaps = std::min(best.bestLaps, Milliseconds([&] { BestLaps(model, logFolder); }));
        best.allButBest = std::min(best.allButBest, Milliseconds([&] { AllButBest(model, logFolder); }));
        best.floor = std::min(best.floor, Milliseconds([&] { Sink = Sink + LapTableFloor(logFolder, names, true); }));
    }
    // AllButBest leaves its marks in the model, so they are cleared before the caller uses it
    // again.
    model.setAllChecked(false);
    return best;
}

void PrintBests(int count, const BestsFigures& figures, double lapSort)
{
    PrintRow("Best laps", count, figures.bestLaps, figures.floor, lapSort);
    PrintRow("Select all but best", count, figures.allButBest, figures.floor, lapSort);
}

}  // namespace lw::bench
