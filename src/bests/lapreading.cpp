/*
 * Turns the lap summaries of the parallel reader into the LogLaps that the best-lap commands use.
 * The overload that takes file names does the reading and passes on a missing result as nullopt;
 * the one that takes row indexes collects the names in the order of which and calls the first.
 */
#include "lapreading.h"

#include "logreads.h"

namespace lw {

std::optional<std::vector<LogLaps>> ReadLogLaps(const std::filesystem::path& logFolder,
                                                const std::vector<std::filesystem::path>& fileNames,
                                                parallel::MapControl& control)
{
    const auto summaries = parallel::ReadLapSummaries(logFolder, fileNames, parallel::LapUse::BestAndGoodLaps, control);
    if (!summaries)
        return std::nullopt;
    std::vector<LogLaps> laps;
    laps.reserve(summaries->size());
    for (const LapSummary& summary : *summaries)
        laps.push_back({summary.bestLap, summary.goodLapCount});
    return laps;
}

std::vector<LogLaps> ReadLogLaps(const std::filesystem::path& logFolder, const std::vector<LogEntry>& rows,
                                 const std::vector<std::size_t>& which)
{
    std::vector<std::filesystem::path> names;
    names.reserve(which.size());
    for (const std::size_t row : which)
        names.push_back(rows[row].fileName);
    parallel::MapControl control;
    // The result is dereferenced unchecked, so this relies on the reader giving one for a control
    // that nothing outside this call can reach.
    return *ReadLogLaps(logFolder, names, control);
}

}  // namespace lw
