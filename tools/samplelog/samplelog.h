#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Writes MoTeC .ld logs in the layout Lapwarden reads, for tests, the demo and the benchmarks.
// All texts are raw bytes as they stand in the file (the game writes Windows-1252).
namespace lw::sample {

struct EventBlock {
    std::uint32_t offset = 2000;          // the event pointer E; must fit in 24 bits
    std::string round;
    std::string session;
    std::string weather;
};

struct LapBlock {
    std::uint32_t offset = 0;             // the lap block pointer P; 0 places it after everything else
    std::vector<std::uint32_t> lapTimesMs;
    std::optional<std::uint8_t> presentLapCount;          // default: the number of laps
    std::optional<std::uint32_t> firstEntry;              // F; default: the table right after the block
    std::optional<std::uint32_t> lastEntry;               // L; default: F + 4 * (laps - 1)
    // Where "MINTWIN.EXE" starts, relative to P (so -1 is the first byte of the window);
    // nullopt leaves it out. It is written after the block, so a signature that overlaps F, L
    // or the present count replaces those bytes. The lap times are written at F.
    std::optional<std::int64_t> signatureAt = 16;
};

struct SampleLog {
    bool marker = true;                   // the '@' at offset 0
    std::string date = "12/03/2005";      // DD/MM/YYYY, day first as MoTeC writes it: 12 March 2005
    std::string time = "14:37";
    std::string name = "Driver";
    std::string car = "Ferrari 550 Maranello";
    std::string venue = "Monza";
    std::string setup = "Baseline";       // the Setup column of the header
    std::optional<EventBlock> event = EventBlock{};
    std::string setupText;                // at E + 6546 (6546 when there is no event block); NUL-ended
    std::optional<LapBlock> laps = LapBlock{};
    std::optional<std::uint64_t> fileSize;               // pad with zeros or cut to this size
    std::vector<std::pair<std::uint64_t, std::string>> patches;  // bytes written last, at these offsets
};

// The whole file as bytes.
std::string BuildLog(const SampleLog& log);

// A log whose lap block lies at offset and lists lapTimesMs.
SampleLog WithLapsAt(std::uint32_t offset, std::vector<std::uint32_t> lapTimesMs);

// Damaged variants of log, for the cases the readers must survive: padded or cut to size, bytes
// written over it at offset, its lap table's first and last entry set to first and last.
SampleLog Sized(SampleLog log, std::uint64_t size);
SampleLog Patched(SampleLog log, std::uint64_t offset, std::string bytes);
SampleLog WithTable(SampleLog log, std::uint32_t first, std::uint32_t last);

// Writes BuildLog(log) to path, replacing what is there.
void WriteLog(const std::filesystem::path& path, const SampleLog& log);

// A season's worth of varied logs (venues, cars, dates, sessions; some without a good lap,
// some without a lap block, some without MoTeC information, one without the '@' marker, one
// without an event block; real setup texts with TAB columns and CR LF line ends), written into
// folder under names like the game's: "2005-03-12 14-37-05 Monza.ld" (date, start time, venue).
// The same seed gives the same files.
void WriteDemoFolder(const std::filesystem::path& folder, int count, unsigned seed = 1);

}  // namespace lw::sample
