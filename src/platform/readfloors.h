#pragma once

#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

// The least work of the commands that read every log of a folder: plain loops of the system
// calls that this layer and the log reader make, with none of the program's code around them.
// The benchmarks set each command beside them. Each returns a value drawn from what it read, so
// that nothing is optimised away. No Qt here.
namespace lw::platform::floors {

using Path = std::filesystem::path;

// Lists the folder; per log, the attribute calls of making it normal, open, the header and the
// three event texts, close. With threads above 1 the folder is listed first, then the logs' calls
// run on that many threads, each log on whichever thread takes it.
std::uint64_t LoadFloor(const Path& logFolder, unsigned threads = 1);

// Per log: open, the header, the lap block (with its signature window when asked), the lap
// table, close; on threads threads as LoadFloor.
std::uint64_t LapTableFloor(const Path& logFolder, const std::vector<Path>& names, bool signatureWindow,
                            unsigned threads = 1);

// Calls each(i) for every i below count on the given number of threads, one index at a time,
// and adds up what it returns.
std::uint64_t SumOnThreads(std::size_t count, unsigned threads, const std::function<std::uint64_t(std::size_t)>& each);

}  // namespace lw::platform::floors
