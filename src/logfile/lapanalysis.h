#pragma once

#include "logfile/logreader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lw {

inline constexpr std::uint32_t GoodLapThresholdMs = 30000;   // a good lap is longer than this
inline constexpr int GoodLapCountWithoutSignature = 999;
inline constexpr int MaxGoodLapCount = 32767;
// Lap numbers are 16-bit: a damaged table of millions of entries lists its first 32767 laps only,
// so that the detail panes stay quick and small. The best lap and the good laps count them all.
inline constexpr std::uint32_t MaxListedLaps = 32767;

struct LapBlock {
    std::uint32_t firstEntry = 0;     // F
    std::uint32_t lastEntry = 0;      // L
    std::uint8_t presentLapCount = 0;
};

struct Lap {
    std::uint32_t number = 0;         // position in the table, from 0
    std::uint32_t timeMs = 0;
};

enum class LapOutcome { NoLapBlock, NoMotecInfo, LapsRead };

struct LapSummary {
    LapOutcome outcome = LapOutcome::NoLapBlock;
    double entryCount = 0;            // (L - F) / 4 + 1 as a real number
    std::uint8_t presentLapCount = 0;
    std::vector<Lap> laps;
    int goodLapCount = 0;
    std::optional<std::uint32_t> bestLap;
};

inline bool IsGoodLap(std::uint32_t timeMs) { return timeMs > GoodLapThresholdMs; }

LapBlock ReadLapBlock(const LogFile& file, std::uint32_t lapBlockPointer);

// Whether "MINTWIN.EXE" lies wholly within the window bytes at P - 1 .. P + window - 2.
bool HasInterpreterSignature(const LogFile& file, std::uint32_t lapBlockPointer, std::uint32_t window);

// m:ss,mmm whatever the locale: 1:23,456, 0:30,001, 10:05,000.
std::string FormatLapTime(std::uint32_t timeMs);

// The entry count in its shortest decimal form with a '.' separator: 12, 3.5, -0.25.
std::string FormatEntryCount(double entryCount);

// The three uses, each with its own checks. A log has a lap block only when the file has the header
// marker and the block and every entry of its table lie inside the file; anything else reads as
// no lap block (NoLapBlock, no good laps), whatever its pointer says.
// Detail panes: signature window of 901 bytes, the whole summary.
LapSummary ListLaps(const LogFile& file, const LogHeader& header);
// Whether the log has a lap table of its own (see above); a log of another writer without one may
// keep its laps beside it.
bool HasLapBlock(const LogFile& file, const LogHeader& header);
// The summary of laps kept elsewhere than in a lap table, for every use: numbered from 0, each
// lap a table entry and present, good and best as in a table; the laps themselves when keepLaps.
LapSummary SummarizeLaps(const std::vector<std::uint32_t>& lapTimesMs, bool keepLaps);
// "Select empty log": signature window of 101 bytes; 0 without a lap block, 999 without the signature.
int CountGoodLaps(const LogFile& file, const LogHeader& header);
// "Sort by lap time": no signature test; outcome NoLapBlock or LapsRead with bestLap set when a lap is good.
LapSummary FindBestLap(const LogFile& file, const LogHeader& header);
// The best-lap commands: bestLap as FindBestLap finds it and goodLapCount as CountGoodLaps counts
// it, from one read of the table.
LapSummary FindBestAndGoodLaps(const LogFile& file, const LogHeader& header);

}  // namespace lw
