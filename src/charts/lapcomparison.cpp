/*
 * Gathers several logs into one comparison with a common lap range and a common time axis.
 * BuildLapComparison scales each log by itself, joins the resulting ranges and has LapTimeTicks
 * round them; the ticks then serve as the axis limits that isOutlier tests against.
 */
#include "charts/lapcomparison.h"

#include "charts/laptimescale.h"
#include "charts/setupcomparison.h"
#include "logfile/lapanalysis.h"

#include <algorithm>
#include <climits>

namespace lw {

bool LapComparison::hasGoodLap() const
{
    return std::any_of(logs.begin(), logs.end(), [](const ComparedLog& log) { return BestLapOf(log.laps).has_value(); });
}

std::optional<LapBar> BestLapOf(const std::vector<LapBar>& laps)
{
    std::optional<LapBar> best;
    for (const LapBar& lap : laps) {
        // The strict comparison keeps the earlier of two equal laps.
        if (lap.kind != LapBarKind::Empty && (!best || lap.timeMs < best->timeMs))
            best = lap;
    }
    return best;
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
        std::vector<std::uint32_t> times;
        times.reserve(log.laps.size());
        for (const LapBar& lap : log.laps)
            times.push_back(lap.kind == LapBarKind::Empty ? 0 : lap.timeMs);
        const LapTimeScale scale = ScaleLapTimes(times, SessionLaps);
        // A log without a racing limit has no say in the axis, though its laps still count for the
        // lap range.
        if (scale.racingLimitMs == 0)
            continue;
        low = std::min(low, scale.lowMs);
        high = std::max(high, scale.highMs);
    }
    // With no laps at all, firstLap is still UINT32_MAX here and drops to 0.
    comparison.firstLap = std::min(comparison.firstLap, comparison.lastLap);
    // No log gave a range, so a stand-by axis from one to two thresholds keeps the ticks valid.
    if (high == 0) {
        low = GoodLapThresholdMs;
        high = 2 * GoodLapThresholdMs;
    }
    comparison.timeTicks = LapTimeTicks(low, high);
    return comparison;
}

ComparedLog ReadComparedLog(const LogEntry& row, const std::filesystem::path& logFolder)
{
    return {LogLabel(row), BuildLapChartData(row, logFolder).bars};
}

}  // namespace lw
