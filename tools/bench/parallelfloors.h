#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// The floors of floors.h on several threads: the directory is read on one, then each log's calls
// (the same as the serial floor's) run on whichever thread takes it.
namespace lw::bench {

// readdir; per log lstat, the attribute call of making it normal, open, the header and the three
// event texts, close.
std::uint64_t ParallelLoadFloor(const std::filesystem::path& folder, unsigned threads);

// Per log: open, the header, the lap block with its signature window, the lap table, close.
std::uint64_t ParallelLapTableFloor(const std::filesystem::path& logFolder,
                                    const std::vector<std::filesystem::path>& names, bool signatureWindow,
                                    unsigned threads);

}  // namespace lw::bench
