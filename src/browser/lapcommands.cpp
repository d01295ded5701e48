/*
 * Answers the two lap commands log by log: whether a log lacks a good lap, and what text its best
 * lap gets. Both take the same path: build the log's path from folder and file name, open it, read
 * its header and hand both to the lap analysis. Result k belongs to row k.
 */
#include "lapcommands.h"

#include "fileoperations.h"
#include "lapanalysis.h"
#include "logreader.h"

namespace lw {

namespace {

// A log that cannot be opened reads as zeros: no lap block.
bool IsEmptyLog(const std::filesystem::path& path)
{
    const LogFile file(path);
    return CountGoodLaps(file, ReadLogHeader(file)) <= 0;
}

QString BestLapText(const std::filesystem::path& path)
{
    const LogFile file(path);
    const LapSummary summary = FindBestLap(file, ReadLogHeader(file));
    // This test comes first because a log without a lap block and without a best lap would
    // otherwise read "No valid time".
    if (summary.outcome == LapOutcome::NoLapBlock)
        return QStringLiteral("No valid laps");
    if (!summary.bestLap)
        return QStringLiteral("No valid time");
    return QString::fromStdString(FormatLapTime(*summary.bestLap));
}

}  // namespace

std::vector<bool> FindEmptyLogs(const std::filesystem::path& logFolder, const std::vector<LogEntry>& rows)
{
    std::vector<bool> empty;
    empty.reserve(rows.size());
    for (const auto& row : rows)
        empty.push_back(IsEmptyLog(operations::LogPath(logFolder, row.fileName)));
    return empty;
}

std::vector<QString> BestLapTexts(const std::filesystem::path& logFolder, const std::vector<LogEntry>& rows)
{
    std::vector<QString> texts;
    texts.reserve(rows.size());
    for (const auto& row : rows)
        texts.push_back(BestLapText(operations::LogPath(logFolder, row.fileName)));
    return texts;
}

}  // namespace lw
