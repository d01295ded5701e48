/*
 * Answers two questions about a list of logs, whether each one lacks a good lap and what its best
 * lap reads as. Both pass the names, a conversion from LapSummary and SidecarLapSummary to
 * parallel::ReadLapSummariesAs. The overloads that take rows copy out the file names with
 * FileNamesOf, then call the cancellable overload and return when it is done.
 */
#include "loglist/lapcommands.h"

#include "loglist/lapmessages.h"

#include "loglist/sidecarlaps.h"
#include "parallel/logreads.h"

namespace lw {

namespace {

QString BestLapText(const LapSummary& summary)
{
    // Tested before bestLap, so that a log without a lap block gets its own text and not "No valid
    // time".
    if (summary.outcome == LapOutcome::NoLapBlock)
        return NoValidLaps;
    if (!summary.bestLap)
        return QStringLiteral("No valid time");
    return QString::fromStdString(FormatLapTime(*summary.bestLap));
}

}  // namespace

std::optional<std::vector<char>> FindEmptyLogs(const std::filesystem::path& logFolder,
                                               const std::vector<std::filesystem::path>& fileNames,
                                               parallel::MapControl& control)
{
    // A count of 0 or less gives 1, a count of 3 gives 0. A vector<bool> packs its elements into
    // shared bytes, where threads filling neighbouring results would race; a char each avoids
    // that.
    return parallel::ReadLapSummariesAs(logFolder, fileNames, parallel::LapUse::GoodLapCount, control,
                                        [](const LapSummary& summary) { return char{summary.goodLapCount <= 0}; },
                                        SidecarLapSummary);
}

std::vector<bool> FindEmptyLogs(const std::filesystem::path& logFolder, const std::vector<LogEntry>& rows)
{
    parallel::MapControl control;
    // The control is local and nothing here cancels it, which is what allows the result to be
    // dereferenced unchecked.
    const auto empty = *FindEmptyLogs(logFolder, FileNamesOf(rows), control);
    return {empty.begin(), empty.end()};
}

std::optional<std::vector<QString>> BestLapTexts(const std::filesystem::path& logFolder,
                                                 const std::vector<std::filesystem::path>& fileNames,
                                                 parallel::MapControl& control)
{
    return parallel::ReadLapSummariesAs(logFolder, fileNames, parallel::LapUse::BestLap, control, BestLapText,
                                        SidecarLapSummary);
}

std::vector<QString> BestLapTexts(const std::filesystem::path& logFolder, const std::vector<LogEntry>& rows)
{
    parallel::MapControl control;
    return *BestLapTexts(logFolder, FileNamesOf(rows), control);
}

std::vector<std::filesystem::path> FileNamesOf(const std::vector<LogEntry>& rows)
{
    std::vector<std::filesystem::path> names;
    names.reserve(rows.size());
    for (const LogEntry& row : rows)
        names.push_back(row.fileName);
    return names;
}

std::vector<std::filesystem::path> FileNamesOf(const std::vector<LogEntry>& rows, const std::vector<int>& which)
{
    std::vector<std::filesystem::path> names;
    names.reserve(which.size());
    // Each index must be a valid row: operator[] checks nothing, and a negative int would become a
    // huge size_t.
    for (const int row : which)
        names.push_back(rows[static_cast<std::size_t>(row)].fileName);
    return names;
}

}  // namespace lw
