/*
 * Reads the best lap and the good-lap count of many logs in one pass, through the parallel reader
 * with SidecarLapSummary. The overload for chosen rows collects their names and waits for the
 * cancellable one.
 */
#include "loglist/lapreading.h"

#include "loglist/sidecarlaps.h"
#include "parallel/logreads.h"

namespace lw {

std::optional<std::vector<LogLaps>> ReadLogLaps(const std::filesystem::path& logFolder,
                                                const std::vector<std::filesystem::path>& fileNames,
                                                parallel::MapControl& control)
{
    return parallel::ReadLapSummariesAs(logFolder, fileNames, parallel::LapUse::BestAndGoodLaps, control,
                                        [](const LapSummary& summary) {
                                            // An absent bestLap is carried over as it is, so
                                            // hasGoodLap() can reject the log.
                                            return LogLaps{summary.bestLap, summary.goodLapCount};
                                        },
                                        SidecarLapSummary);
}

std::vector<LogLaps> ReadLogLaps(const std::filesystem::path& logFolder, const std::vector<LogEntry>& rows,
                                 const std::vector<std::size_t>& which)
{
    std::vector<std::filesystem::path> names;
    names.reserve(which.size());
    // Names are taken in the order of which, so {4, 1} puts row 4's laps at result 0. The indices
    // are not checked.
    for (const std::size_t row : which)
        names.push_back(rows[row].fileName);
    parallel::MapControl control;
    return *ReadLogLaps(logFolder, names, control);
}

}  // namespace lw
