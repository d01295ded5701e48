// The readers' work of the commands that read every log, each beside its floor: what a command
// asks of the file system and the log readers, without rows, model or window. It has no Qt, so
// that the same program measures a Windows disk (and runs under Wine in the tests). Run by
// `make bench` beside the whole commands' benchmark.
#include "benchlogs.h"
#include "measure.h"
#include "platform/platform.h"
#include "readerwork.h"
#include "platform/readfloors.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

namespace floors = lw::platform::floors;
using lw::bench::BestBeside;
using lw::bench::PrintRow;
using lw::bench::Timing;

volatile std::uint64_t Sink = 0;

std::vector<lw::bench::Path> ListedNames(const lw::bench::Path& logFolder)
{
    std::vector<lw::bench::Path> names;
    for (auto& listed : lw::platform::ListLogFiles(logFolder))
        names.push_back(std::move(listed.name));
    return names;
}

void Measure(int count)
{
    const lw::bench::BenchFolder folder(count);
    const auto& logFolder = folder.logFolder();

    const Timing load = BestBeside([&] { Sink = Sink + lw::bench::LoadReaders(logFolder); },
                                   [&] { Sink = Sink + floors::LoadFloor(logFolder); });
    PrintRow("Load/Refresh", count, load.time, load.floor);

    const auto names = ListedNames(logFolder);
    const Timing empty = BestBeside([&] { Sink = Sink + lw::bench::EmptyLogReaders(logFolder, names); },
                                    [&] { Sink = Sink + floors::LapTableFloor(logFolder, names, true); });
    PrintRow("Select empty log", count, empty.time, empty.floor);

    const Timing lapSort = BestBeside([&] { Sink = Sink + lw::bench::BestLapReaders(logFolder, names); },
                                      [&] { Sink = Sink + floors::LapTableFloor(logFolder, names, false); });
    PrintRow("Sort by lap time", count, lapSort.time, lapSort.floor);
    std::printf("\n");
    std::fflush(stdout);
}

std::optional<int> LogCount(const char* text)
{
    int count = 0;
    const char* end = text + std::strlen(text);
    const auto [last, error] = std::from_chars(text, end, count);
    if (error != std::errc() || last != end || count < 1)
        return std::nullopt;
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    // Sizes may be given on the command line, for profiling one of them.
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const auto count = LogCount(argv[i]);
        if (!count) {
            std::fprintf(stderr, "usage: %s [number of logs]...\n", argv[0]);
            return 2;
        }
        sizes.push_back(*count);
    }
    if (sizes.empty())
        sizes = {1000, 10000, 100000};

    std::printf("Lapwarden readers' benchmarks: the reading part of each command, best of %d runs from a warm "
                "cache, times in ms\n\n",
                lw::bench::Repeats);
    lw::bench::PrintTableHeader();
    for (int count : sizes)
        Measure(count);
    std::printf("Targets at 10000 logs, for the whole commands (lapwarden-bench): within 1.5x their floors\n");
    return Sink == 0xFFFFFFFFFFFFFFFFull ? 1 : 0;
}
