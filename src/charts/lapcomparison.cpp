#include "charts/lapcomparison.h"

#include "charts/setupcomparison.h"
#include "logfile/lapanalysis.h"

#include <algorithm>
#include <climits>

namespace lw {

namespace {

constexpr std::uint32_t MinimumRoomMs = 500;

}  // namespace

bool LapComparison::hasGoodLap() const
{
    return std::any_of(logs.begin(), logs.end(), [](const ComparedLog& log) { return BestLapOf(log.laps).has_value(); });
}

std::optional<LapBar> BestLapOf(const std::vector<LapBar>& laps)
{
    std::optional<LapBar> best;
    for (const LapBar& lap : laps) {
        if (lap.kind != LapBarKind::Empty && (!best || lap.timeMs < best->timeMs))
            best = lap;
    }
    return best;
}

bool IsRacingLap(const LapBar& lap, std::uint32_t bestMs)
{
    return lap.kind != LapBarKind::Empty &&
           std::uint64_t{lap.timeMs} * 100 <= std::uint64_t{bestMs} * RacingLapPercent;
}

LapComparison BuildLapComparison(std::vector<ComparedLog> logs)
{
    LapComparison comparison{std::move(logs), {}, UINT32_MAX, 0};
    std::uint32_t low = UINT32_MAX;
    std::uint32_t high = 0;
    for (const ComparedLog& log : comparison.logs) {
        for (const LapBar& lap : log.laps) {
            comparison.firstLap = std::min(comparison.firstLap, lap.lap);
            comparison.lastLap = std::max(comparison.lastLap, lap.lap);
        }
        const std::optional<LapBar> best = BestLapOf(log.laps);
        if (!best)
            continue;
        for (const LapBar& lap : log.laps) {
            if (!IsRacingLap(lap, best->timeMs))
                continue;
            low = std::min(low, lap.timeMs);
            high = std::max(high, lap.timeMs);
        }
    }
    comparison.firstLap = std::min(comparison.firstLap, comparison.lastLap);
    if (high == 0) {
        low = GoodLapThresholdMs;
        high = 2 * GoodLapThresholdMs;
    }
    const std::uint32_t room = std::max<std::uint32_t>((high - low) / 10, MinimumRoomMs);
    comparison.timeTicks = LapTimeTicks(low > room ? low - room : 0, high + room);
    return comparison;
}

ComparedLog ReadComparedLog(const LogEntry& row, const std::filesystem::path& logFolder)
{
    return {LogLabel(row), BuildLapChartData(row, logFolder).bars};
}

}  // namespace lw
