#include "logfile/lapanalysis.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

namespace lw {

namespace {

// Entries are read in pieces of this many, so that a table whose L lies far beyond the
// file costs no more memory than one piece; a real table fits in the first.
constexpr std::uint64_t EntriesPerRead = 16384;

// The number of entries F, F + 4, ..., L whose first byte lies inside the file.
std::uint64_t EntriesInsideFile(const LogFile& file, const LapBlock& block)
{
    if (block.lastEntry < block.firstEntry || block.firstEntry >= file.size())
        return 0;
    const std::uint64_t inTable = (std::uint64_t{block.lastEntry} - block.firstEntry) / ld::LapEntrySize + 1;
    const std::uint64_t beforeEnd = file.size() - block.firstEntry;
    const std::uint64_t inFile = (beforeEnd + ld::LapEntrySize - 1) / ld::LapEntrySize;
    return std::min(inTable, inFile);
}

// Calls visit(lap number, time) for every entry in table order; visit returns false to stop.
template <typename Visit>
void ForEachLap(const LogFile& file, const LapBlock& block, Visit visit)
{
    const std::uint64_t count = EntriesInsideFile(file, block);
    std::vector<std::uint8_t> bytes;
    for (std::uint64_t first = 0; first < count; first += EntriesPerRead) {
        const std::uint64_t pieceCount = std::min(EntriesPerRead, count - first);
        bytes.resize(pieceCount * ld::LapEntrySize);
        file.read(block.firstEntry + first * ld::LapEntrySize, bytes.data(), bytes.size());
        for (std::uint64_t i = 0; i < pieceCount; ++i) {
            const std::uint8_t* entry = bytes.data() + i * ld::LapEntrySize;
            const std::uint32_t time = entry[0] | (entry[1] << 8) | (entry[2] << 16) | (std::uint32_t{entry[3]} << 24);
            if (!visit(static_cast<std::uint32_t>(first + i), time))
                return;
        }
    }
}

double EntryCount(const LapBlock& block)
{
    return (static_cast<double>(block.lastEntry) - static_cast<double>(block.firstEntry)) / ld::LapEntrySize + 1;
}

// Counts good laps (saturating) and keeps the earliest of the shortest ones.
struct GoodLapTally {
    int count = 0;
    std::optional<std::uint32_t> best;

    void add(std::uint32_t timeMs)
    {
        if (!IsGoodLap(timeMs))
            return;
        count = std::min(count + 1, MaxGoodLapCount);
        if (!best || timeMs < *best)
            best = timeMs;
    }
};

}  // namespace

LapBlock ReadLapBlock(const LogFile& file, std::uint32_t lapBlockPointer)
{
    // F, L and the present count in one read: the lap commands do this for every log of the folder.
    std::uint8_t bytes[ld::PresentLapCountOffset + 1];
    file.read(lapBlockPointer, bytes, sizeof bytes);
    const auto uint32At = [&](std::uint32_t at) {
        return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (std::uint32_t{bytes[at + 3]} << 24);
    };
    return {uint32At(ld::FirstEntryOffset), uint32At(ld::LastEntryOffset), bytes[ld::PresentLapCountOffset]};
}

bool HasInterpreterSignature(const LogFile& file, std::uint32_t lapBlockPointer, std::uint32_t window)
{
    if (lapBlockPointer == 0 || window < ld::InterpreterSignatureLength)
        return false;
    std::vector<std::uint8_t> bytes(window);
    file.read(std::uint64_t{lapBlockPointer} - 1, bytes.data(), bytes.size());
    const std::string_view signature(ld::InterpreterSignature, ld::InterpreterSignatureLength);
    return std::search(bytes.begin(), bytes.end(), signature.begin(), signature.end()) != bytes.end();
}

std::string FormatLapTime(std::uint32_t timeMs)
{
    const std::uint32_t seconds = timeMs / 1000;
    const std::uint32_t minutes = seconds / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%u:%02u,%03u", static_cast<unsigned>(minutes),
                  static_cast<unsigned>(seconds - 60 * minutes), static_cast<unsigned>(timeMs - 1000 * seconds));
    return text;
}

std::string FormatEntryCount(double entryCount)
{
    // Fixed notation keeps large counts out of exponent form; the precision is still the shortest.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, entryCount, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

namespace {

// The block at the header's lap block pointer when it is a lap table at all: the file has the
// header marker, and the block and every entry of its table lie inside the file. A pointer into
// a file that is no log, or past its end, would make a table of whatever bytes it meets.
std::optional<LapBlock> ReadRealLapBlock(const LogFile& file, const LogHeader& header)
{
    const std::uint64_t p = header.lapBlockPointer();
    if (!header.hasMarker() || p == 0 || p + ld::PresentLapCountOffset + 1 > file.size())
        return std::nullopt;
    const LapBlock block = ReadLapBlock(file, header.lapBlockPointer());
    if (block.lastEntry >= block.firstEntry && std::uint64_t{block.lastEntry} + ld::LapEntrySize > file.size())
        return std::nullopt;
    return block;
}

// The table of block read into summary: its counts, its good laps and best lap, and every lap
// when keepLaps is set.
void ReadLapTable(const LogFile& file, const LapBlock& block, LapSummary& summary, bool keepLaps)
{
    summary.outcome = LapOutcome::LapsRead;
    summary.entryCount = EntryCount(block);
    summary.presentLapCount = block.presentLapCount;
    GoodLapTally tally;
    ForEachLap(file, block, [&](std::uint32_t number, std::uint32_t timeMs) {
        if (keepLaps && number < MaxListedLaps)
            summary.laps.push_back({number, timeMs});
        tally.add(timeMs);
        return true;
    });
    summary.goodLapCount = tally.count;
    summary.bestLap = tally.best;
}

}  // namespace

bool HasLapBlock(const LogFile& file, const LogHeader& header)
{
    return ReadRealLapBlock(file, header).has_value();
}

LapSummary SummarizeLaps(const std::vector<std::uint32_t>& lapTimesMs, bool keepLaps)
{
    LapSummary summary;
    summary.outcome = LapOutcome::LapsRead;
    summary.entryCount = static_cast<double>(lapTimesMs.size());
    summary.presentLapCount = static_cast<std::uint8_t>(std::min<std::size_t>(lapTimesMs.size(), 255));
    GoodLapTally tally;
    for (std::size_t i = 0; i < lapTimesMs.size(); ++i) {
        if (keepLaps && i < MaxListedLaps)
            summary.laps.push_back({static_cast<std::uint32_t>(i), lapTimesMs[i]});
        tally.add(lapTimesMs[i]);
    }
    summary.goodLapCount = tally.count;
    summary.bestLap = tally.best;
    return summary;
}

LapSummary ListLaps(const LogFile& file, const LogHeader& header)
{
    LapSummary summary;
    const auto block = ReadRealLapBlock(file, header);
    if (!block)
        return summary;
    if (!HasInterpreterSignature(file, header.lapBlockPointer(), ld::LapListingWindow)) {
        summary.outcome = LapOutcome::NoMotecInfo;
        return summary;
    }
    ReadLapTable(file, *block, summary, true);
    return summary;
}

int CountGoodLaps(const LogFile& file, const LogHeader& header)
{
    const auto block = ReadRealLapBlock(file, header);
    if (!block)
        return 0;
    if (!HasInterpreterSignature(file, header.lapBlockPointer(), ld::GoodLapCountWindow))
        return GoodLapCountWithoutSignature;
    GoodLapTally tally;
    ForEachLap(file, *block, [&](std::uint32_t, std::uint32_t timeMs) {
        tally.add(timeMs);
        return tally.count < MaxGoodLapCount;
    });
    return tally.count;
}

LapSummary FindBestLap(const LogFile& file, const LogHeader& header)
{
    LapSummary summary;
    if (const auto block = ReadRealLapBlock(file, header))
        ReadLapTable(file, *block, summary, false);
    return summary;
}

LapSummary FindBestAndGoodLaps(const LogFile& file, const LogHeader& header)
{
    LapSummary summary;
    const auto block = ReadRealLapBlock(file, header);
    if (!block)
        return summary;
    ReadLapTable(file, *block, summary, false);
    if (!HasInterpreterSignature(file, header.lapBlockPointer(), ld::GoodLapCountWindow))
        summary.goodLapCount = GoodLapCountWithoutSignature;
    return summary;
}

}  // namespace lw
