// Benchmarks of the commands that walk the whole log list, each beside the least work it must
// do (its floor). Run by `make bench`; prints a table and the ratios.
#include "accessibilitybench.h"
#include "benchlogs.h"
#include "bestsbench.h"
#include "chartbench.h"
#include "loglist/filters.h"
#include "floors.h"
#include "followbench.h"
#include "laprangebench.h"
#include "loglist/lapcommands.h"
#include "loglist/loglistloader.h"
#include "loglist/logtablemodel.h"
#include "measure.h"
#include "windowbench.h"
#include "searchbench.h"

#include <QApplication>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using lw::bench::BestBeside;
using lw::bench::BestOf;
using lw::bench::PrintRow;
using lw::bench::Repeats;
using lw::bench::Timing;

using lw::VenueBox;

volatile std::uint64_t Sink = 0;

struct Figures {
    double load, loadFloor;
    double filter, filterFloor;
    double empty, emptyFloor;
    double lapSort, lapSortFloor;
    double dateSort;
    std::size_t filteredRows;
    lw::bench::BestsFigures bests;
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
    const Timing empty = BestBeside([&] { lw::bench::SetEveryMark(model, lw::FindEmptyLogs(logFolder, model.rows())); },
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
    f.bests = lw::bench::MeasureBests(model, logFolder, names, Repeats);
    return f;
}

void PrintScaling(const char* what, double large, double small)
{
    std::printf("  %-34s %8.2fx  (target: at most 15x)\n", what, large / small);
}

}  // namespace

int main(int argc, char** argv)
{
    // The windows are drawn offscreen unless a display is named.
    lw::bench::PrepareWindowBench();
    QApplication application(argc, argv);
    // "follow" runs the folder-following figures alone, for profiling them.
    if (argc > 1 && std::string(argv[1]) == "follow") {
        lw::bench::RunFollowBenchmarks(argc > 2 ? std::stoi(argv[2]) : 100000);
        return 0;
    }
    // "laprange" runs the figure of "Best lap between…" alone.
    if (argc > 1 && std::string(argv[1]) == "laprange") {
        lw::bench::RunLapTimeRangeBench(argc > 2 ? std::stoi(argv[2]) : 100000);
        return 0;
    }
    // "memory" measures the memory a row alone.
    if (argc > 1 && std::string(argv[1]) == "memory") {
        lw::bench::RunMemoryBench(argc > 2 ? std::stoi(argv[2]) : 100000);
        return 0;
    }
    // "accessibility [N...]" compares the window with and without the accessibility bridge (make
    // bench runs it on an Xvfb of its own); each window runs in an "accessibility-window" process.
    if (argc > 3 && std::string(argv[1]) == "accessibility-window")
        return lw::bench::RunAccessibleWindow(argv[2], std::stoi(argv[3]));
    if (argc > 1 && std::string(argv[1]) == "accessibility") {
        std::vector<int> counts;
        for (int i = 2; i < argc; ++i)
            counts.push_back(std::stoi(argv[i]));
        lw::bench::RunAccessibilityBenchmarks(counts.empty() ? std::vector<int>{1000, 10000, 20000, 100000} : counts);
        return 0;
    }
    // Sizes may be given on the command line, for profiling one of them.
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::stoi(argv[i]));
    if (sizes.empty())
        sizes = {1000, 10000, 100000};
    std::map<int, Figures> figures;
    lw::bench::RunWindowBenches(argc > 1 ? sizes : std::vector<int>{1000, 10000, 20000, 100000});
    std::printf("\nThe commands' own parts, without the window\n");

    std::printf("Lapwarden benchmarks: best of %d runs from a warm cache, times in ms\n\n", Repeats);
    lw::bench::PrintTableHeader();
    for (int count : sizes) {
        const Figures f = Measure(count);
        figures[count] = f;
        PrintRow("Load/Refresh", count, f.load, f.loadFloor);
        PrintRow("Filter step", count, f.filter, f.filterFloor);
        PrintRow("Select empty log", count, f.empty, f.emptyFloor);
        PrintRow("Sort by lap time", count, f.lapSort, f.lapSortFloor);
        PrintRow("Sort by Date Time", count, f.dateSort, 0);
        lw::bench::PrintBests(count, f.bests, f.lapSort);
        std::printf("  (the filter step kept %zu rows)\n\n", f.filteredRows);
        std::fflush(stdout);
    }

    lw::bench::PrintLapChart(lw::bench::MeasureLapChart(Repeats));
    lw::bench::PrintLapComparison(lw::bench::MeasureLapComparison(Repeats));
    std::printf("\n");
    if (argc == 1) {
        lw::bench::RunSearchBenchmarks();
        lw::bench::RunFollowBenchmarks();
    }
    std::printf("Targets at 10000 logs: Load/Refresh, Select empty log and Sort by lap time within 1.5x their floors\n");
    if (!figures.count(10000) || !figures.count(100000))
        return 0;
    std::printf("Scaling from 10000 to 100000 rows:\n");
    PrintScaling("Filter step", figures[100000].filter, figures[10000].filter);
    PrintScaling("Sort by Date Time", figures[100000].dateSort, figures[10000].dateSort);
    return Sink == 0xFFFFFFFFFFFFFFFFull ? 1 : 0;
}
