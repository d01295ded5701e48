#pragma once

#include "logentry.h"

#include <QString>

#include <filesystem>
#include <vector>

namespace lw {

// "Select empty log": for each row, whether its log has no good lap (the good-lap count with the
// 101-byte signature window is 0 or less). Opens each log once.
std::vector<bool> FindEmptyLogs(const std::filesystem::path& logFolder, const std::vector<LogEntry>& rows);

// "Sort by lap time": each row's Best lap text: the best lap as m:ss,mmm, "No valid time", or
// "No valid laps" without a lap block. Opens each log once.
std::vector<QString> BestLapTexts(const std::filesystem::path& logFolder, const std::vector<LogEntry>& rows);

}  // namespace lw
