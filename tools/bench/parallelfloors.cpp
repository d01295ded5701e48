/*
 * Repeats the file calls of a load or a lap table read on several threads, for a threaded command
 * to be compared with. One thread gathers the paths, then the threads take indexes from a shared
 * counter, so that a slow log holds up just the thread that has it.
 */
#include "parallelfloors.h"

#include "floors.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace lw::bench {

namespace {

// Calls each(i) for every i below count on `threads` threads, one index at a time.
std::uint64_t SumOnThreads(std::size_t count, unsigned threads, const std::function<std::uint64_t(std::size_t)>& each)
{
    std::atomic<std::size_t> next{0};
    std::atomic<std::uint64_t> sum{0};
    auto drain = [&] {
        std::uint64_t own = 0;
        // next++ hands out each index once: with 3 logs and 2 threads, the threads stop on 3 and
        // 4, both past the end.
        for (std::size_t i = next++; i < count; i = next++)
            own += each(i);
        // Added once per thread, so that the threads do not contend for sum at each log.
        sum += own;
    };
    std::vector<std::thread> helpers;
    // Starts at 1 because the calling thread drains too; 0 or 1 threads start no helper.
    for (unsigned i = 1; i < threads; ++i)
        helpers.emplace_back(drain);
    drain();
    for (auto& helper : helpers)
        helper.join();
    return sum;
}

// Joins each name straight to folder, which must therefore end in a separator. A folder that
// cannot be opened gives no paths.
std::vector<std::string> LogPaths(const std::filesystem::path& folder)
{
    std::vector<std::string> paths;
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return paths;
    while (const dirent* entry = readdir(directory)) {
        const std::size_t length = std::strlen(entry->d_name);
        // The length is tested first, as a shorter name would put the pointer before its start.
        if (length >= 3 && std::strcmp(entry->d_name + length - 3, ".ld") == 0)
            paths.push_back(folder.native() + entry->d_name);
    }
    closedir(directory);
    return paths;
}

}  // namespace

std::uint64_t ParallelLoadFloor(const std::filesystem::path& folder, unsigned threads)
{
    const auto paths = LogPaths(folder);
    return SumOnThreads(paths.size(), threads, [&](std::size_t i) {
        struct stat status {};
        lstat(paths[i].c_str(), &status);
        removexattr(paths[i].c_str(), "user.DOSATTRIB");
        return ReadHeaderAndEvent(paths[i]);
    });
}

std::uint64_t ParallelLapTableFloor(const std::filesystem::path& logFolder,
                                    const std::vector<std::filesystem::path>& names, bool signatureWindow,
                                    unsigned threads)
{
    return SumOnThreads(names.size(), threads, [&](std::size_t i) {
        return ReadLapTable(logFolder.native() + names[i].native(), signatureWindow);
    });
}

}  // namespace lw::bench
