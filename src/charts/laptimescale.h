#pragma once

#include <cstdint>
#include <vector>

namespace lw {

// What a lap is to a chart of lap times.
enum class LapRole {
    Racing,   // a good lap within the racing limit
    OutLap,   // the first lap of a session, slower than the limit: it leaves the pits
    InLap,    // any other good lap slower than the limit: a lap into the pits, a stop, a spin
    NoTime,   // no good lap (30 seconds or less): an empty slot
};

// How a set of lap times is read: whether its first lap leaves the pits, and how far above the
// fastest a lap may be to count as racing, in percent of the fastest.
struct LapScaleRule {
    bool firstLapLeavesPits = true;
    std::uint32_t racingPercent = 107;
};

// The laps of one session, as the game's qualifying rule reads them.
inline constexpr LapScaleRule SessionLaps{true, 107};
// The best laps of a season's logs, which may well improve by more than a session's spread.
inline constexpr LapScaleRule SeasonBests{false, 120};

// The time axis of a chart of lap times: scaled to the racing laps, so that one slow lap does not
// flatten the rest, and never from 0:00. A lap above the axis is clipped: drawn to the top edge,
// its time written on it.
struct LapTimeScale {
    std::uint32_t lowMs = 0;              // the axis's bottom, a tick
    std::uint32_t highMs = 0;             // its top, a tick
    std::vector<std::uint32_t> ticksMs;   // the labelled times, low to high
    std::uint32_t racingLimitMs = 0;      // slower than this is no racing lap; 0 without good laps
    std::vector<LapRole> roles;           // one a lap, in the order given
    std::vector<bool> clipped;            // one a lap: above highMs

    friend bool operator==(const LapTimeScale&, const LapTimeScale&) = default;
};

// A pure rule of the lap times alone (milliseconds, in lap order), for every chart that draws laps.
LapTimeScale ScaleLapTimes(const std::vector<std::uint32_t>& timesMs, LapScaleRule rule = SessionLaps);

}  // namespace lw
