#include "charts/laptimescale.h"

#include "charts/lapchartdata.h"
#include "logfile/lapanalysis.h"

#include <algorithm>

namespace lw {

namespace {

// Room below the fastest lap, so that its bar or point stands clear of the bottom.
constexpr std::uint32_t MinimumRoomMs = 1000;

LapRole RoleOf(std::size_t lap, std::uint32_t timeMs, std::uint32_t limitMs, const LapScaleRule& rule)
{
    if (!IsGoodLap(timeMs))
        return LapRole::NoTime;
    if (timeMs <= limitMs)
        return LapRole::Racing;
    return lap == 0 && rule.firstLapLeavesPits ? LapRole::OutLap : LapRole::InLap;
}

}  // namespace

LapTimeScale ScaleLapTimes(const std::vector<std::uint32_t>& timesMs, LapScaleRule rule)
{
    LapTimeScale scale;
    std::uint32_t fastest = UINT32_MAX;
    for (const std::uint32_t time : timesMs) {
        if (IsGoodLap(time))
            fastest = std::min(fastest, time);
    }
    const bool anyGood = fastest != UINT32_MAX;
    if (anyGood) {
        const std::uint64_t limit = std::uint64_t{fastest} * std::max<std::uint32_t>(rule.racingPercent, 100) / 100;
        scale.racingLimitMs = static_cast<std::uint32_t>(std::min<std::uint64_t>(limit, UINT32_MAX));
    }
    std::uint32_t slowestRacing = 0;
    for (std::size_t lap = 0; lap < timesMs.size(); ++lap) {
        const LapRole role = RoleOf(lap, timesMs[lap], scale.racingLimitMs, rule);
        scale.roles.push_back(role);
        if (role == LapRole::Racing)
            slowestRacing = std::max(slowestRacing, timesMs[lap]);
    }
    // Without a good lap the axis shows the neighbourhood of the good-lap threshold.
    const std::uint32_t low = anyGood ? fastest : GoodLapThresholdMs;
    const std::uint32_t high = anyGood ? slowestRacing : 2 * GoodLapThresholdMs;
    const std::uint32_t room = std::max<std::uint32_t>((high - low) / 3, MinimumRoomMs);
    // One millisecond above the slowest racing lap: a lap on a tick leaves the top to the clipped bars.
    scale.ticksMs = LapTimeTicks(low - std::min(low, room), high + 1);
    scale.lowMs = scale.ticksMs.front();
    scale.highMs = scale.ticksMs.back();
    for (std::size_t lap = 0; lap < timesMs.size(); ++lap)
        scale.clipped.push_back(IsGoodLap(timesMs[lap]) && timesMs[lap] > scale.highMs);
    return scale;
}

}  // namespace lw
