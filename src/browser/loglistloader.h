#pragma once

#include "logentry.h"

#include <filesystem>
#include <vector>

namespace lw {

// "Load/Refresh" without the window: one row per .ld file of logFolder in listing order. Every
// listed file is made normal; a file without the header marker gets its name alone. Each log is
// opened once. An empty or unusable folder gives no rows.
std::vector<LogEntry> LoadLogEntries(const std::filesystem::path& logFolder);

// The Date Time column from the stored date AA/BB/CCCC and time: "CCCC/AA/BB hh:mm".
QString DateTimeText(const QString& date, const QString& time);

}  // namespace lw
