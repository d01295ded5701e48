#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "logentry.h"

// The least work each command must do, as plain loops with none of the program's code around
// them. Each returns a value drawn from what it read, so that nothing is optimised away.
namespace lw::bench {

// One log of each floor: open, the header and the three event texts, close; open, the header,
// the lap block (with its signature window), the lap table, close.
std::uint64_t ReadHeaderAndEvent(const std::string& path);
std::uint64_t ReadLapTable(const std::string& path, bool signatureWindow);

// readdir, per log the attribute calls of making it normal, open, the header and the three
// event texts, close.
std::uint64_t LoadFloor(const std::filesystem::path& folder);

// Per log: open, the header, the lap block with its signature window, the lap table, close.
std::uint64_t LapTableFloor(const std::filesystem::path& logFolder, const std::vector<std::filesystem::path>& names,
                            bool signatureWindow);

// One pass over the filtered column texts of every row.
std::uint64_t FilterFloor(const std::vector<LogEntry>& rows, int column, const QString& value);

}  // namespace lw::bench
