// The laps of several logs in one chart, without a window.
#include "charts/lapcomparison.h"

#include "loglist/loglistloader.h"
#include "samplelog.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

// Laps numbered from 1; 0 is a lap without a valid time.
ComparedLog Log(const char* label, const std::vector<std::uint32_t>& times)
{
    ComparedLog log{QString::fromLatin1(label), {}};
    for (std::size_t i = 0; i < times.size(); ++i)
        log.laps.push_back({static_cast<std::uint32_t>(i + 1), times[i], times[i] > 30000 ? LapBarKind::Good : LapBarKind::Empty});
    return log;
}

TEST(LapComparisonTest, TheTimeAxisSpansTheRacingLapsAndAPitLapLiesAbove)
{
    // An out lap of 2:30 and an in lap of 2:10 among laps around 1:45, and a lap without a time.
    const LapComparison comparison =
        BuildLapComparison({Log("a", {150000, 105000, 0, 106000}), Log("b", {104000, 107500, 108000, 130000})});
    EXPECT_LE(comparison.axisLow(), 104000u);
    EXPECT_GE(comparison.axisHigh(), 108000u);
    EXPECT_LT(comparison.axisHigh(), 115000u) << "the pit lap squashes the others";
    EXPECT_TRUE(comparison.isOutlier(comparison.logs[0].laps[0]));
    EXPECT_TRUE(comparison.isOutlier(comparison.logs[1].laps[3]));
    EXPECT_FALSE(comparison.isOutlier(comparison.logs[0].laps[1]));
    EXPECT_FALSE(comparison.isOutlier(comparison.logs[0].laps[2])) << "a lap without a time is a gap, not an outlier";
    EXPECT_EQ(comparison.firstLap, 1u);
    EXPECT_EQ(comparison.lastLap, 4u);
    EXPECT_TRUE(comparison.hasGoodLap());
}

// Each log's racing laps are measured against its own best: a slower car at another venue keeps
// its laps on the axis.
TEST(LapComparisonTest, EachLogsRacingLapsAgainstItsOwnBest)
{
    const LapComparison comparison = BuildLapComparison({Log("quick", {90000, 91000}), Log("slow", {140000, 141000})});
    EXPECT_LE(comparison.axisLow(), 90000u);
    EXPECT_GE(comparison.axisHigh(), 141000u);
    for (const ComparedLog& log : comparison.logs) {
        for (const LapBar& lap : log.laps)
            EXPECT_FALSE(comparison.isOutlier(lap));
    }
}

TEST(LapComparisonTest, BestLaps)
{
    EXPECT_EQ(BestLapOf(Log("a", {0, 107000, 105000, 105000}).laps)->lap, 3u) << "the first of equal bests";
    EXPECT_FALSE(BestLapOf(Log("a", {0, 20000}).laps).has_value());
}

TEST(LapComparisonTest, LogsWithoutAGoodLapDrawNothing)
{
    const LapComparison comparison = BuildLapComparison({Log("a", {0, 20000}), Log("b", {})});
    EXPECT_FALSE(comparison.hasGoodLap());
    EXPECT_LT(comparison.axisLow(), comparison.axisHigh());
}

// The laps come through the lap chart's reader: a log's own lap table, with its lap numbers.
TEST(LapComparisonTest, ReadsTheLogsLapsAndLabel)
{
    const test::TempFolder folder;
    sample::SampleLog log;
    log.venue = "Spa";
    log.car = "Viper";
    log.laps->lapTimesMs = {0, 139000, 138000};
    sample::WriteLog(folder.path() / "spa.ld", log);
    const std::vector<LogEntry> rows = LoadLogEntries(folder.withSeparator());
    ASSERT_EQ(rows.size(), 1u);
    const ComparedLog read = ReadComparedLog(rows[0], folder.withSeparator());
    EXPECT_EQ(read.label, "Spa, Viper, 2005/03/12 14:37, spa.ld");
    ASSERT_EQ(read.laps.size(), 3u);
    EXPECT_EQ(read.laps[0].kind, LapBarKind::Empty);
    EXPECT_EQ(read.laps[2].timeMs, 138000u);
    EXPECT_EQ(BestLapOf(read.laps)->lap, read.laps[2].lap);
}

}  // namespace
}  // namespace lw
