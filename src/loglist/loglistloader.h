#pragma once

#include "loglist/logentry.h"
#include "loglist/storeddate.h"
#include "parallel/logreads.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace lw {

// "Load/Refresh" without the window: one row per .ld file of logFolder in listing order, the logs
// read on the parallel map. Every listed file is made normal; a file without the header marker
// gets its name alone. Each log is opened once. An empty or unusable folder gives no rows;
// nullopt when the control was cancelled. Runs on any thread: it touches no widget or model.
// Dates are read in dateOrder; Automatic reads each by its own order, else by its folder's.
std::optional<std::vector<LogEntry>> LoadLogEntries(const std::filesystem::path& logFolder,
                                                    parallel::MapControl& control,
                                                    DateOrder dateOrder = DateOrder::Automatic);
std::vector<LogEntry> LoadLogEntries(const std::filesystem::path& logFolder,
                                     DateOrder dateOrder = DateOrder::Automatic);

// The rows of the listing's candidates from the facts read for each, in the same order, without
// the candidates that were no log to list. The texts of the fact columns repeat across logs (a
// season has a few drivers, venues and cars): each distinct text is kept once and shared by
// every row that shows it.
std::vector<LogEntry> BuildLogEntries(std::vector<platform::ListedFile> candidates,
                                      const std::vector<parallel::LogFacts>& facts,
                                      DateOrder dateOrder = DateOrder::Automatic);

}  // namespace lw
