#include "lapreading.h"

#include "fileoperations.h"
#include "lapanalysis.h"
#include "logreader.h"

namespace lw {

namespace {

// A log that cannot be opened reads as zeros: no lap block.
LogLaps ReadOneLog(const std::filesystem::path& path)
{
    const LogFile file(path);
    const LapSummary summary = FindBestAndGoodLaps(file, ReadLogHeader(file));
    return {summary.bestLap, summary.goodLapCount};
}

}  // namespace

std::vector<LogLaps> ReadLogLaps(const std::filesystem::path& logFolder, const std::vector<LogEntry>& rows,
                                 const std::vector<std::size_t>& which)
{
    std::vector<LogLaps> laps;
    laps.reserve(which.size());
    for (const std::size_t row : which)
        laps.push_back(ReadOneLog(operations::LogPath(logFolder, rows[row].fileName)));
    return laps;
}

}  // namespace lw
