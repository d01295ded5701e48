#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// The least work of the commands that read every log of a folder: plain loops of the system
// calls that this layer and the log reader make, with none of the program's code around them.
// The benchmarks set each command beside them. Each returns a value drawn from what it read, so
// that nothing is optimised away. No Qt here.
namespace lw::platform::floors {

using Path = std::filesystem::path;

// Lists the folder; per log, the attribute calls of making it normal, open, the header and the
// three event texts, close.
std::uint64_t LoadFloor(const Path& logFolder);

// Per log: open, the header, the lap block (with its signature window when asked), the lap
// table, close.
std::uint64_t LapTableFloor(const Path& logFolder, const std::vector<Path>& names, bool signatureWindow);

}  // namespace lw::platform::floors
