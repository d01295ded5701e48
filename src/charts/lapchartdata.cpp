/*
 * Turns one log into the bars of the lap chart and picks round labels for a lap-time axis.
 * BuildLapChartData opens the log, reads its header and then its laps, and stops at the first step
 * that fails, with a message and no bars. LapTimeTicks is independent of that reading and works on
 * plain milliseconds.
 */
#include "charts/lapchartdata.h"

#include "loglist/lapmessages.h"
#include "loglist/sidecarlaps.h"
#include "operations/fileoperations.h"
#include "logfile/lapanalysis.h"
#include "logfile/logreader.h"

#include <algorithm>
#include <array>
#include <climits>

namespace lw {

namespace {

std::vector<LapBar> Bars(const LapSummary& summary)
{
    std::vector<LapBar> bars;
    bars.reserve(summary.laps.size());
    bool bestSeen = false;
    for (const Lap& lap : summary.laps) {
        LapBarKind kind = IsGoodLap(lap.timeMs) ? LapBarKind::Good : LapBarKind::Empty;
        // A later lap with the same best time stays Good, so at most one bar is Best.
        if (kind == LapBarKind::Good && !bestSeen && summary.bestLap == lap.timeMs) {
            kind = LapBarKind::Best;
            bestSeen = true;
        }
        bars.push_back({lap.number, lap.timeMs, kind});
    }
    return bars;
}

}  // namespace

LapChartData BuildLapChartData(const LogEntry& row, const std::filesystem::path& logFolder)
{
    // The message starts as NoValidLaps so that the early returns below carry it; it is cleared
    // only once laps are listed.
    LapChartData data{row.text(NameColumn), row.text(VenueColumn), row.text(CarColumn), row.text(DateTimeColumn),
                      NoValidLaps, {}};
    const auto path = operations::LogPath(logFolder, row.fileName);
    const LogFile file(path);
    if (!file.isOpen())
        return data;
    const LogHeader header = ReadLogHeader(file);
    if (!header.hasMarker())
        return data;
    const LapSummary summary = ListLogLaps(file, header, path);
    if (summary.outcome == LapOutcome::NoLapBlock)
        return data;
    if (summary.outcome == LapOutcome::NoMotecInfo) {
        data.message = LackOfMotecInfo;
        return data;
    }
    data.message.clear();
    data.bars = Bars(summary);
    return data;
}

std::vector<std::uint32_t> LapTimeTicks(std::uint32_t low, std::uint32_t high)
{
    // Steps of the lap-time format: tenths, seconds, minutes, hours, and beyond by tens.
    static constexpr std::array<std::uint64_t, 16> Steps{100,    200,    500,     1000,    2000,    5000,
                                                         10000,  15000,  30000,   60000,   120000,  300000,
                                                         600000, 900000, 1800000, 3600000};
    if (high < low)
        std::swap(low, high);
    const std::uint64_t span = std::uint64_t{high} - low;
    std::uint64_t step = Steps.back();
    for (const std::uint64_t candidate : Steps) {
        // At most eight steps may span the range: 91000 to 97000 spans 6000, so 500 is too fine
        // (4000) and 1000 is taken, with ticks from 90000 to 97000.
        if (span <= candidate * 8) {
            step = candidate;
            break;
        }
    }
    while (span > step * 8)
        step *= 10;
    // The first tick lies below low, so that the bar of the fastest lap is never flat.
    const std::uint64_t first = low == 0 ? 0 : (std::uint64_t{low} - 1) / step * step;
    std::vector<std::uint32_t> ticks;
    // The 64-bit tick can pass UINT32_MAX and end the loop instead of wrapping. Two ticks are the
    // least, so 0 to 0 still gives 0 and 100.
    for (std::uint64_t tick = first; tick <= UINT32_MAX; tick += step) {
        ticks.push_back(static_cast<std::uint32_t>(tick));
        if (ticks.size() >= 2 && tick >= high)
            break;
    }
    return ticks;
}

}  // namespace lw
