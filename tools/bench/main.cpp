// Benchmarks of the commands that walk the whole log list, each beside the least work it must
// do (its floor). Run by `make bench`; prints a table and the ratios.
#include "benchlogs.h"
#include "filters.h"
#include "floors.h"
#include "lapcommands.h"
#include "loglistloader.h"
#include "logtablemodel.h"
#include "searchbench.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Repeats = 3;
constexpr int VenueBox = 1;

volatile std::uint64_t Sink = 0;

// The best of several runs in milliseconds; prepare runs before each, untimed.
double BestOf(const std::function<void()>& work, const std::function<void()>& prepare = {}, int runs = Repeats)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

struct Timing {
    double time;
    double floor;
};

// The command and its floor run by turns, so that a busy machine slows both alike.
Timing BestBeside(const std::function<void()>& work, const std::function<void()>& floor,
                  const std::function<void()>& prepare = {})
{
    Timing best{1e300, 1e300};
    for (int run = 0; run < Repeats; ++run) {
        best.time = std::min(best.time, BestOf(work, prepare, 1));
        best.floor = std::min(best.floor, BestOf(floor, {}, 1));
    }
    return best;
}

struct Figures {
    double load, loadFloor;
    double filter, filterFloor;
    double empty, emptyFloor;
    double lapSort, lapSortFloor;
    double dateSort;
    std::size_t filteredRows;
};

void SortByDate(lw::LogTableModel& model)
{
    model.setSorting(false);
    model.setSortColumn(lw::DateTimeColumn, Qt::DescendingOrder);
    model.setSorting(true);
}

// Load/Refresh up to a filled model sorted by Date Time, descending.
void Load(lw::LogTableModel& model, const std::filesystem::path& logFolder)
{
    model.setSorting(false);
    model.setRows(lw::LoadLogEntries(logFolder));
    SortByDate(model);
}

// A pick in the venue box: the rows of other venues go, the other seven boxes are rebuilt.
void FilterStep(lw::LogTableModel& model, const QString& venue)
{
    model.removeRowsIf([&](const lw::LogEntry& row) { return !lw::MatchesFilter(VenueBox, row, venue); });
    for (int box = 0; box < lw::FilterBoxCount; ++box) {
        if (box != VenueBox)
            Sink = Sink + static_cast<std::uint64_t>(lw::FilterEntries(box, model.rows()).size());
    }
}

void SortByLapTime(lw::LogTableModel& model, const std::filesystem::path& logFolder)
{
    model.setSorting(false);
    model.setBestLaps(lw::BestLapTexts(logFolder, model.rows()));
    model.setSortColumn(lw::BestLapColumn, Qt::AscendingOrder);
    model.setSorting(true);
}

std::vector<std::filesystem::path> FileNames(const std::vector<lw::LogEntry>& rows)
{
    std::vector<std::filesystem::path> names;
    names.reserve(rows.size());
    for (const auto& row : rows)
        names.push_back(row.fileName);
    return names;
}

Figures Measure(int count)
{
    const lw::bench::BenchFolder folder(count);
    const auto& logFolder = folder.logFolder();
    lw::LogTableModel model;
    Figures f{};

    const Timing load = BestBeside([&] { Load(model, logFolder); },
                                   [&] { Sink = Sink + lw::bench::LoadFloor(logFolder); });
    f.load = load.time;
    f.loadFloor = load.floor;

    const std::vector<lw::LogEntry> loaded = model.rows();
    const QString venue = QStringLiteral("Spa");
    const Timing filter = BestBeside([&] { FilterStep(model, venue); },
                                     [&] { Sink = Sink + lw::bench::FilterFloor(loaded, lw::VenueColumn, venue); },
                                     [&] { model.setRows(loaded); });
    f.filter = filter.time;
    f.filterFloor = filter.floor;
    f.filteredRows = model.rows().size();
    model.setRows(loaded);

    const auto names = FileNames(loaded);
    const Timing empty = BestBeside([&] { model.setCheckMarks(lw::FindEmptyLogs(logFolder, model.rows())); },
                                    [&] { Sink = Sink + lw::bench::LapTableFloor(logFolder, names, true); });
    f.empty = empty.time;
    f.emptyFloor = empty.floor;

    const Timing lapSort = BestBeside([&] { SortByLapTime(model, logFolder); },
                                      [&] { Sink = Sink + lw::bench::LapTableFloor(logFolder, names, false); },
                                      [&] { SortByDate(model); });
    f.lapSort = lapSort.time;
    f.lapSortFloor = lapSort.floor;

    // Back from the lap-time order to the date order: a sort of every row by its text.
    f.dateSort = BestOf([&] { SortByDate(model); }, [&] { SortByLapTime(model, logFolder); });
    return f;
}

void PrintRow(const char* what, int count, double time, double floor)
{
    if (floor > 0)
        std::printf("  %-22s %8d %12.2f %12.2f %8.2fx\n", what, count, time, floor, time / floor);
    else
        std::printf("  %-22s %8d %12.2f %12s %9s\n", what, count, time, "-", "-");
}

void PrintScaling(const char* what, double large, double small)
{
    std::printf("  %-34s %8.2fx  (target: at most 15x)\n", what, large / small);
}

}  // namespace

int main(int argc, char** argv)
{
    // The search benchmarks paint a list view, off any screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Sizes may be given on the command line, for profiling one of them.
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::stoi(argv[i]));
    if (sizes.empty())
        sizes = {1000, 10000, 100000};
    std::map<int, Figures> figures;

    std::printf("Lapwarden benchmarks: best of %d runs from a warm cache, times in ms\n\n", Repeats);
    std::printf("  %-22s %8s %12s %12s %9s\n", "command", "logs", "time", "floor", "ratio");
    for (int count : sizes) {
        const Figures f = Measure(count);
        figures[count] = f;
        PrintRow("Load/Refresh", count, f.load, f.loadFloor);
        PrintRow("Filter step", count, f.filter, f.filterFloor);
        PrintRow("Select empty log", count, f.empty, f.emptyFloor);
        PrintRow("Sort by lap time", count, f.lapSort, f.lapSortFloor);
        PrintRow("Sort by Date Time", count, f.dateSort, 0);
        std::printf("  (the filter step kept %zu rows)\n\n", f.filteredRows);
        std::fflush(stdout);
    }

    if (argc == 1)
        lw::bench::RunSearchBenchmarks();
    std::printf("Targets at 10000 logs: Load/Refresh, Select empty log and Sort by lap time within 1.5x their floors\n");
    if (!figures.count(10000) || !figures.count(100000))
        return 0;
    std::printf("Scaling from 10000 to 100000 rows:\n");
    PrintScaling("Filter step", figures[100000].filter, figures[10000].filter);
    PrintScaling("Sort by Date Time", figures[100000].dateSort, figures[10000].dateSort);
    return Sink == 0xFFFFFFFFFFFFFFFFull ? 1 : 0;
}
