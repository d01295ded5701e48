#pragma once

#include "logfile/lapanalysis.h"
#include "parallel/parallelmap.h"
#include "platform/platform.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The reads of every log that the commands over the whole list run on the parallel map. Each log
// is read by plain reader functions of its file alone, in whichever worker takes it; the results
// come back in the order of the names given. No Qt here.
namespace lw::parallel {

// What one log holds for its row in the list, as UTF-8 text. Without the header marker only
// hasMarker is set; without an event block the event texts are empty.
struct LogFacts {
    bool listed = false;      // false for a candidate that is no log to list after all
    bool hasMarker = false;
    std::string name;
    std::string venue;
    std::string car;
    std::string date;
    std::string time;
    std::string setup;
    std::string round;
    std::string session;
    std::string weather;

    bool operator==(const LogFacts&) const = default;
};

// One entry of platform::ListLogCandidates for Load/Refresh: the second step of the listing
// (platform::CheckLogCandidate), then a log with any attribute is made normal (which shows again
// a log that a launch of the Interpreter hid and never showed), then it is opened once for its
// facts. A log that vanished after its check or cannot be opened has no facts.
LogFacts ReadListedLog(const std::filesystem::path& logFolder, const platform::ListedFile& candidate);

// ReadListedLog for every candidate, in listing order; nullopt when cancelled. A cancel leaves
// the logs not yet reached as they were, attributes and all.
std::optional<std::vector<LogFacts>> ReadListedLogs(const std::filesystem::path& logFolder,
                                                    const std::vector<platform::ListedFile>& candidates,
                                                    MapControl& control);

// Which reading of the lap table a command needs; each has its own checks (see lapanalysis.h).
enum class LapUse {
    GoodLapCount,   // "Select empty log": CountGoodLaps, in LapSummary::goodLapCount alone
    BestLap,        // "Sort by lap time": FindBestLap's summary
    BestAndGoodLaps,   // the best-lap commands: FindBestAndGoodLaps, both from one read
};

// The laps of a log (a log with the header marker) that has no lap block of its own, kept beside it
// by another writer, for the use; nullopt leaves it without laps. Called in the worker reading it.
using LapsBeside = std::function<std::optional<LapSummary>(const std::filesystem::path& logPath, LapUse use)>;

// The lap summary of each named log of logFolder, in the order of fileNames; nullopt when
// cancelled. A log that cannot be opened reads as zeros: no lap block. A log with the marker and
// no lap block takes what lapsBeside finds, when given. The one read of the lap tables of many
// logs that every command over the list shares.
std::optional<std::vector<LapSummary>> ReadLapSummaries(const std::filesystem::path& logFolder,
                                                        const std::vector<std::filesystem::path>& fileNames,
                                                        LapUse use, MapControl& control,
                                                        const LapsBeside& lapsBeside = {});

// ReadLapSummaries, each summary turned into what a command keeps of it by convert.
template <typename Convert>
auto ReadLapSummariesAs(const std::filesystem::path& logFolder, const std::vector<std::filesystem::path>& fileNames,
                        LapUse use, MapControl& control, Convert convert, const LapsBeside& lapsBeside = {})
    -> std::optional<std::vector<decltype(convert(std::declval<const LapSummary&>()))>>
{
    const auto summaries = ReadLapSummaries(logFolder, fileNames, use, control, lapsBeside);
    if (!summaries)
        return std::nullopt;
    std::vector<decltype(convert(std::declval<const LapSummary&>()))> kept;
    kept.reserve(summaries->size());
    for (const LapSummary& summary : *summaries)
        kept.push_back(convert(summary));
    return kept;
}

// Tests slow the reads down, or change a file just before it is read, through this seam: when
// set, it is called with each log's path before the log is read, in the worker reading it.
// Set it only while no read runs.
void SetBeforeLogRead(std::function<void(const std::filesystem::path&)> hook);

}  // namespace lw::parallel
