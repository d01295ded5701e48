#pragma once

#include "loglist/logentry.h"
#include "parallel/parallelmap.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

namespace lw {

// "Select empty log": for each named log, whether it has no good lap (the good-lap count with
// the 101-byte signature window is 0 or less). Reads each log once, on the parallel map; nullopt
// when the control was cancelled. The result holds one char (0 or 1) per name.
std::optional<std::vector<char>> FindEmptyLogs(const std::filesystem::path& logFolder,
                                               const std::vector<std::filesystem::path>& fileNames,
                                               parallel::MapControl& control);
std::vector<bool> FindEmptyLogs(const std::filesystem::path& logFolder, const std::vector<LogEntry>& rows);

// "Sort by lap time": each named log's Best lap text: the best lap as m:ss,mmm, "No valid time",
// or "No valid laps" without a lap block. Reads each log once, on the parallel map; nullopt when
// the control was cancelled.
std::optional<std::vector<QString>> BestLapTexts(const std::filesystem::path& logFolder,
                                                 const std::vector<std::filesystem::path>& fileNames,
                                                 parallel::MapControl& control);
std::vector<QString> BestLapTexts(const std::filesystem::path& logFolder, const std::vector<LogEntry>& rows);

// The file names of the rows, in their order: what a read off the window's thread works on.
std::vector<std::filesystem::path> FileNamesOf(const std::vector<LogEntry>& rows);
// The file names of rows[which[k]], in the order of which.
std::vector<std::filesystem::path> FileNamesOf(const std::vector<LogEntry>& rows, const std::vector<int>& which);

}  // namespace lw
