#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// What each command that reads every log asks of the file system and the log readers, without
// the rows, the model and Qt's strings: the part of its work that is the same on every system
// and that a Windows disk and folder decide. Each returns a value drawn from what it read, so
// that nothing is optimised away.
namespace lw::bench {

using Path = std::filesystem::path;

// Load/Refresh: the listing, making each marked log normal, its header and event texts.
std::uint64_t LoadReaders(const Path& logFolder);

// Select empty log: the good-lap count of each log.
std::uint64_t EmptyLogReaders(const Path& logFolder, const std::vector<Path>& names);

// Sort by lap time: the best lap of each log, as text.
std::uint64_t BestLapReaders(const Path& logFolder, const std::vector<Path>& names);

}  // namespace lw::bench
