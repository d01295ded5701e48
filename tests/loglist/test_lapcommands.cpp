/*
 * Runs FindEmptyLogs and BestLapTexts over sample logs written to a temporary folder. Both take
 * the folder path with its separator plus the rows, and answer with one entry per row in row
 * order. The helpers build logs that differ in lap times, signature position, lap block or marker,
 * and one table holds the answer expected from each command.
 */
#include "loglist/lapcommands.h"

#include "samplelog.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

using sample::SampleLog;

struct LapCase {
    const char* name;
    SampleLog log;
    bool empty;
    const char* bestLap;
};

// Writes through log.laps unchecked, so it counts on a default SampleLog having a lap block. Pass
// std::nullopt for a log without a signature.
SampleLog WithLaps(std::vector<std::uint32_t> lapTimes, std::optional<std::int64_t> signatureAt = 16)
{
    SampleLog log;
    log.laps->lapTimesMs = std::move(lapTimes);
    log.laps->signatureAt = signatureAt;
    return log;
}

SampleLog WithoutLapBlock()
{
    SampleLog log;
    log.laps.reset();
    return log;
}

SampleLog WithoutMarker()
{
    // The good lap leaves the missing marker as the only reason for "No valid laps".
    SampleLog log = WithLaps({95000});
    log.marker = false;
    return log;
}

// One folder holds every case, so that each command also walks several rows in order.
TEST(LapCommandsTest, JudgeEachLogByItsLaps)
{
    // A lap counts only above 30000 ms: 30000 gives no valid time, 30001 gives 0:30,001. With the
    // signature missing or at 200, a log with only short laps is not empty, yet has no valid time.
    const std::vector<LapCase> cases = {
        {"good.ld", WithLaps({0, 95000, 30000}), false, "1:35,000"},
        {"best of equals.ld", WithLaps({95000, 83456, 83456}), false, "1:23,456"},
        {"just good.ld", WithLaps({0, 30000, 30001}), false, "0:30,001"},
        {"only short laps.ld", WithLaps({0, 30000, 12000}), true, "No valid time"},
        {"empty table.ld", WithLaps({}), true, "No valid time"},
        {"no lap block.ld", WithoutLapBlock(), true, "No valid laps"},
        {"no signature, short laps.ld", WithLaps({0, 20000}, std::nullopt), false, "No valid time"},
        {"no signature, a good lap.ld", WithLaps({95000}, std::nullopt), false, "1:35,000"},
        {"signature too far.ld", WithLaps({20000}, 200), false, "No valid time"},
        {"signature at P - 1.ld", WithLaps({20000}, -1), true, "No valid time"},
        {"long lap.ld", WithLaps({605000}), false, "10:05,000"},
        {"no marker.ld", WithoutMarker(), true, "No valid laps"},
    };
    test::TempFolder folder;
    std::vector<LogEntry> rows;
    for (const auto& c : cases) {
        sample::WriteLog(folder.path() / c.name, c.log);
        // Only the name is set, so both answers must come from the file on disk.
        LogEntry row;
        row.fileName = c.name;
        rows.push_back(row);
    }

    const auto empty = FindEmptyLogs(folder.withSeparator(), rows);
    const auto bestLaps = BestLapTexts(folder.withSeparator(), rows);
    // The loop below indexes both results by case, so a wrong size must stop the test here.
    ASSERT_EQ(empty.size(), cases.size());
    ASSERT_EQ(bestLaps.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(empty[i], cases[i].empty) << cases[i].name;
        EXPECT_EQ(bestLaps[i], QString::fromUtf8(cases[i].bestLap)) << cases[i].name;
    }
}

TEST(LapCommandsTest, TakeAVanishedLogForOneWithoutLaps)
{
    test::TempFolder folder;
    std::vector<LogEntry> rows(1);
    rows[0].fileName = "gone.ld";
    EXPECT_EQ(FindEmptyLogs(folder.withSeparator(), rows), std::vector<bool>{true});
    EXPECT_EQ(BestLapTexts(folder.withSeparator(), rows), std::vector<QString>{"No valid laps"});
}

TEST(LapCommandsTest, GiveNothingForAnEmptyList)
{
    test::TempFolder folder;
    EXPECT_TRUE(FindEmptyLogs(folder.withSeparator(), {}).empty());
    EXPECT_TRUE(BestLapTexts(folder.withSeparator(), {}).empty());
}

}  // namespace
}  // namespace lw
