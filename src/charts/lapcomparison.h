#pragma once

#include "charts/lapchartdata.h"
#include "loglist/logentry.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace lw {

// The most logs one comparison draws: beyond that the lines cannot be told apart.
inline constexpr std::size_t MostComparedLogs = 8;

// One log of the comparison: its label and its laps, as the lap chart reads them.
struct ComparedLog {
    QString label;                 // venue, car, date and file
    std::vector<LapBar> laps;      // in lap order; Empty for a lap without a valid time
};

// What the chart of several logs draws: one line a log over the lap numbers, and a time axis that
// spans the racing laps of every log (each log's laps read as ScaleLapTimes reads a session), so
// that an out or in lap never squashes the others; a good lap above the axis is drawn at its top
// edge with its time written.
struct LapComparison {
    std::vector<ComparedLog> logs;
    std::vector<std::uint32_t> timeTicks;    // the time axis's labels, the first and last its range
    std::uint32_t firstLap = 0;              // the lowest lap number of any log
    std::uint32_t lastLap = 0;               // the highest

    std::uint32_t axisLow() const { return timeTicks.empty() ? 0 : timeTicks.front(); }
    std::uint32_t axisHigh() const { return timeTicks.empty() ? 0 : timeTicks.back(); }
    // A good lap above the axis, drawn at the edge.
    bool isOutlier(const LapBar& lap) const { return lap.kind != LapBarKind::Empty && lap.timeMs > axisHigh(); }
    bool hasGoodLap() const;
};

LapComparison BuildLapComparison(std::vector<ComparedLog> logs);

// Reads the row's laps through the lap chart's reader (the log's own lap table, or its sidecar's).
ComparedLog ReadComparedLog(const LogEntry& row, const std::filesystem::path& logFolder);

// The best lap of a log's laps: the first with the lowest good time.
std::optional<LapBar> BestLapOf(const std::vector<LapBar>& laps);

}  // namespace lw
