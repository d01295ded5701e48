#pragma once

#include "loglist/logentry.h"
#include "parallel/parallelmap.h"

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

// Reads the lap table of each named log once, on the parallel reading path of the lap commands,
// in the order of fileNames; nullopt when cancelled. A vanished log has no good lap.
std::optional<std::vector<LogLaps>> ReadLogLaps(const std::filesystem::path& logFolder,
                                                const std::vector<std::filesystem::path>& fileNames,
                                                parallel::MapControl& control);
// The same for rows[which[k]], never cancelled; result k belongs to which[k].
std::vector<LogLaps> ReadLogLaps(const std::filesystem::path& logFolder, const std::vector<LogEntry>& rows,
                                 const std::vector<std::size_t>& which);

}  // namespace lw
