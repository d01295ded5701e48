/*
 * Reads list facts or lap summaries from many logs at once: each index of a ParallelMap stands for
 * one log, which its worker opens by itself. The listing path checks a candidate, clears its
 * attributes and then reads it; the lap path reads a summary and turns to lapsBeside only for a
 * marked log without a lap block. Workers call the hook in BeforeLogRead without a lock, so it
 * must not change while a map runs.
 */
#include "parallel/logreads.h"

#include "platform/logpath.h"
#include "logfile/logreader.h"

namespace lw::parallel {

namespace {

std::function<void(const std::filesystem::path&)> BeforeLogRead;

void NoteRead(const std::filesystem::path& path)
{
    if (BeforeLogRead)
        BeforeLogRead(path);
}

void ReadFacts(LogFacts& facts, const LogFile& file, const LogHeader& header)
{
    facts.hasMarker = true;
    facts.name = header.name();
    facts.venue = header.venue();
    facts.car = header.car();
    // The header's own car wins. This fallback runs before the zero test below, so ReadVehicleCar
    // is also called with an event pointer of 0.
    if (facts.car.empty())
        facts.car = ReadVehicleCar(file, header.eventPointer());
    facts.date = header.date();
    facts.time = header.time();
    facts.setup = header.setup();
    if (header.eventPointer() == 0)
        return;
    EventTexts event = ReadEventTexts(file, header.eventPointer());
    facts.round = std::move(event.round);
    facts.session = std::move(event.session);
    facts.weather = std::move(event.weather);
}

LapSummary SummaryForUse(const LogFile& file, const LogHeader& header, LapUse use)
{
    if (use == LapUse::BestLap)
        return FindBestLap(file, header);
    if (use == LapUse::BestAndGoodLaps)
        return FindBestAndGoodLaps(file, header);
    // Only the count is filled in here and outcome keeps its default, which is why MayLackLapBlock
    // judges this use by goodLapCount.
    LapSummary summary;
    summary.goodLapCount = CountGoodLaps(file, header);
    return summary;
}

// Whether a summary may be that of a log without a lap block; only those are looked at again, so
// that the logs with a table of their own cost no second read.
bool MayLackLapBlock(const LapSummary& summary, LapUse use)
{
    return use == LapUse::GoodLapCount ? summary.goodLapCount == 0 : summary.outcome == LapOutcome::NoLapBlock;
}

LapSummary ReadLapSummary(const std::filesystem::path& path, LapUse use, const LapsBeside& lapsBeside)
{
    NoteRead(path);
    const LogFile file(path);
    const LogHeader header = ReadLogHeader(file);
    LapSummary summary = SummaryForUse(file, header, use);
    // The order keeps the second look at the file for last. A count of 0 may also come from a lap
    // table without a good lap; HasLapBlock tells the two apart, and such a log keeps its 0.
    if (!lapsBeside || !MayLackLapBlock(summary, use) || !header.hasMarker() || HasLapBlock(file, header))
        return summary;
    if (auto beside = lapsBeside(path, use))
        return std::move(*beside);
    return summary;
}

}  // namespace

LogFacts ReadListedLog(const std::filesystem::path& logFolder, const platform::ListedFile& candidate)
{
    LogFacts facts;
    const auto attributes = platform::CheckLogCandidate(logFolder, candidate);
    if (!attributes)
        return facts;
    facts.listed = true;
    const auto path = platform::LogPath(logFolder, candidate.name);
    // A log the listing found normal is left alone: clearing nothing would still cost a
    // journalled attribute write on some file systems.
    if (*attributes != 0) {
        // The result is not checked: a log whose attributes stay as they were is still read and
        // listed.
        platform::SetNormal(path);
        if (const auto sidecar = platform::FindSidecar(path); !sidecar.empty())
            platform::SetNormal(sidecar);
    }
    NoteRead(path);
    const LogFile file(path);
    const LogHeader header = ReadLogHeader(file);
    if (header.hasMarker())
        ReadFacts(facts, file, header);
    return facts;
}

std::optional<std::vector<LogFacts>> ReadListedLogs(const std::filesystem::path& logFolder,
                                                    const std::vector<platform::ListedFile>& candidates,
                                                    MapControl& control)
{
    // The lambda may capture by reference because ParallelMap joins its threads before it returns.
    return ParallelMap(
        candidates.size(), [&](std::size_t i) { return ReadListedLog(logFolder, candidates[i]); }, control);
}

std::optional<std::vector<LapSummary>> ReadLapSummaries(const std::filesystem::path& logFolder,
                                                        const std::vector<std::filesystem::path>& fileNames,
                                                        LapUse use, MapControl& control, const LapsBeside& lapsBeside)
{
    return ParallelMap(
        fileNames.size(),
        [&](std::size_t i) { return ReadLapSummary(platform::LogPath(logFolder, fileNames[i]), use, lapsBeside); },
        control);
}

void SetBeforeLogRead(std::function<void(const std::filesystem::path&)> hook)
{
    BeforeLogRead = std::move(hook);
}

}  // namespace lw::parallel
