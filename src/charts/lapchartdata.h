#pragma once

#include "loglist/logentry.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace lw {

enum class LapBarKind {
    Good,    // over 30 seconds
    Best,    // the first lap of the listing with the best time
    Empty,   // not a good lap ("No time" in the listing): an empty slot
};

struct LapBar {
    std::uint32_t lap = 0;       // the lap number of the listing
    std::uint32_t timeMs = 0;
    LapBarKind kind = LapBarKind::Empty;

    friend bool operator==(const LapBar&, const LapBar&) = default;
};

// What the lap chart of one log draws: one bar per lap of the lap listing, in lap order; or, for a
// log without laps to draw, the message its Laps time pane shows.
struct LapChartData {
    QString name, venue, car, dateTime;
    QString message;             // "No valid laps" or "Lack of motec info"; empty when bars are drawn
    std::vector<LapBar> bars;
};

// Reads the row's log once, through the lap listing of the detail panes. A vanished log, or a
// file without the header marker, has no lap block.
LapChartData BuildLapChartData(const LogEntry& row, const std::filesystem::path& logFolder);

// Where the lap-time axis puts its labels: a round step for two to about ten of them, from a
// multiple of it below low (0 for a low of 0) to one at or above high.
std::vector<std::uint32_t> LapTimeTicks(std::uint32_t low, std::uint32_t high);

}  // namespace lw
