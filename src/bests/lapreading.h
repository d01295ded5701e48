#pragma once

#include "logentry.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace lw {

// What the lap analysis says of one log for the best-lap commands and charts.
struct LogLaps {
    std::optional<std::uint32_t> bestLapMs;   // the best lap, as "Sort by lap time" finds it
    int goodLapCount = 0;                     // as "Select empty log" counts them

    // A log with no good lap for "Select empty log", or with no lap to call best, takes no part.
    bool hasGoodLap() const { return goodLapCount > 0 && bestLapMs.has_value(); }
};

// Reads the lap table of each of rows[which[k]] once, on the reading path of the lap commands;
// result k belongs to which[k]. A vanished log has no good lap.
std::vector<LogLaps> ReadLogLaps(const std::filesystem::path& logFolder, const std::vector<LogEntry>& rows,
                                 const std::vector<std::size_t>& which);

}  // namespace lw
