// The data behind the lap chart and the progress chart, without a window.
#include "charts/lapchartdata.h"
#include "charts/progressdata.h"

#include "logfile/lapanalysis.h"
#include "loglist/loglistloader.h"
#include "loglist/panerows.h"
#include "samplelog.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace lw {

// googletest finds this by argument-dependent lookup when a comparison of bars fails, so it has to
// stand in the namespace of LapBar and not in the anonymous one below.
void PrintTo(const LapBar& bar, std::ostream* out)
{
    // Indexed by the numeric value of kind, so the names must keep the order of LapBarKind's
    // enumerators. A further kind without a name here would read past the array.
    static const char* const Kinds[] = {"Good", "Best", "Empty"};
    *out << bar.lap << ") " << bar.timeMs << " " << Kinds[static_cast<int>(bar.kind)];
}

namespace {

using sample::SampleLog;
using Kind = LapBarKind;

// Fills a sample log with the given times in milliseconds, lap 0 first, and with the fixed name,
// venue and car that the tests look for afterwards. It writes through laps unchecked and so relies
// on a new SampleLog having a lap block.
SampleLog WithLaps(std::vector<std::uint32_t> lapTimes)
{
    SampleLog log;
    log.name = "Marco";
    log.venue = "Donington";
    log.car = "Lister Storm";
    log.laps->lapTimesMs = std::move(lapTimes);
    return log;
}

class LapChartDataTest : public ::testing::Test {
protected:
    // The row as Load/Refresh lists it.
    LogEntry Listed(const SampleLog& log)
    {
        // Each call writes the same a.ld, so a test that loops over several logs still has one row
        // to list.
        sample::WriteLog(folder.path() / "a.ld", log);
        auto rows = LoadLogEntries(folder.withSeparator());
        EXPECT_EQ(rows.size(), 1u);
        // EXPECT_EQ lets the test go on after a wrong count, and front() of an empty vector is
        // undefined, hence the empty row.
        return rows.empty() ? LogEntry{} : rows.front();
    }

    // Needs the folder as well as the row because the laps come from the log file, not from the
    // row: a file deleted after Listed yields a message and no bars.
    LapChartData Chart(const LogEntry& row) const { return BuildLapChartData(row, folder.withSeparator()); }

    test::TempFolder folder;
};

TEST_F(LapChartDataTest, OneBarPerListedLapTheFirstBestMarked)
{
    // The best time, 93000, occurs at laps 2 and 4, and only lap 2 is marked Best. Lap 3 counts as
    // Empty although it keeps its 30000, just like lap 0 without a time, and so it cannot become
    // the best. The long 605000 stays Good.
    const LapChartData data = Chart(Listed(WithLaps({0, 95000, 93000, 30000, 93000, 605000})));
    EXPECT_EQ(data.message, "");
    EXPECT_EQ(data.bars, (std::vector<LapBar>{{0, 0, Kind::Empty},
                                              {1, 95000, Kind::Good},
                                              {2, 93000, Kind::Best},
                                              {3, 30000, Kind::Empty},
                                              {4, 93000, Kind::Good},
                                              {5, 605000, Kind::Good}}));
    EXPECT_EQ(data.name, "Marco");
    EXPECT_EQ(data.venue, "Donington");
    EXPECT_EQ(data.car, "Lister Storm");
    // WithLaps sets no date, so this is the default of SampleLog in the form the listing gives it.
    EXPECT_EQ(data.dateTime, "2005/03/12 14:37");
}

TEST_F(LapChartDataTest, LogsWithoutLapsShowTheirPaneMessage)
{
    SampleLog noLapBlock = WithLaps({});
    noLapBlock.laps.reset();
    SampleLog noSignature = WithLaps({95000});
    // The lap block itself stays and still holds a lap of 95000. Only the missing signature leads
    // to the "Lack of motec info" text; the other two cases share "No valid laps".
    noSignature.laps->signatureAt.reset();
    SampleLog noMarker = WithLaps({95000});
    noMarker.marker = false;
    const struct {
        const char* label;
        SampleLog log;
        const char* message;
    } cases[] = {
        {"no lap block", noLapBlock, "No valid laps"},
        {"no signature", noSignature, "Lack of motec info"},
        {"no header marker", noMarker, "No valid laps"},
    };
    for (const auto& c : cases) {
        const LapChartData data = Chart(Listed(c.log));
        EXPECT_EQ(data.message, c.message) << c.label;
        EXPECT_TRUE(data.bars.empty()) << c.label;
    }
}

TEST_F(LapChartDataTest, AVanishedLogHasNoLapBlock)
{
    const LogEntry row = Listed(WithLaps({95000}));
    // The row is listed before the file goes, as when a log is deleted while the main window still
    // shows it.
    std::filesystem::remove(folder.path() / "a.ld");
    const LapChartData data = Chart(row);
    EXPECT_EQ(data.message, "No valid laps");
    EXPECT_TRUE(data.bars.empty());
    // The heading facts are taken from the row, so they outlive the file.
    EXPECT_EQ(data.venue, "Donington");
}

// A table whose last entry lies far beyond the end of the file draws the laps that the Laps time
// pane lists, and no more.
TEST_F(LapChartDataTest, ADamagedTableDrawsWhatTheListingShows)
{
    SampleLog log = WithLaps({95000, 94000, 93000});
    // Three real laps are written, but the table claims to end at 4,000,000,000, which still fits
    // an unsigned 32-bit value.
    log.laps->lastEntry = 4'000'000'000u;
    const LogEntry row = Listed(log);
    const LapChartData data = Chart(row);
    const PaneRows panes = BuildPaneRows(row, folder.withSeparator());
    // A table running past the end of the file is no lap table: no bar, no lap listed.
    EXPECT_TRUE(data.bars.empty());
    // Chart and pane are built from the same row and have to agree on what the damaged table
    // holds.
    EXPECT_TRUE(panes.laps.isEmpty());
}

// The listing stops at lap 32766; a best lap after it marks no bar, rather than a slower one.
TEST_F(LapChartDataTest, ABestLapBeyondTheListingMarksNoBar)
{
    std::vector<std::uint32_t> laps(MaxListedLaps + 10, 95000);
    // The fastest lap has index MaxListedLaps + 9, ten places after the last listed one.
    laps.back() = 61000;
    const LapChartData data = Chart(Listed(WithLaps(laps)));
    ASSERT_EQ(data.bars.size(), MaxListedLaps);
    // Counts Best as well as Empty, so zero proves that none of the 95000 laps was promoted in
    // place of the unlisted 61000.
    const auto notGood = [](const LapBar& bar) { return bar.kind != Kind::Good; };
    EXPECT_EQ(std::count_if(data.bars.begin(), data.bars.end(), notGood), 0);
}

struct TickCase {
    const char* label;
    std::uint32_t low, high;
    std::vector<std::uint32_t> ticks;
};

// The first tick lies strictly below low, unless low is 0, and the last one at or above high. From
// 93184 to 96600 the step is 500, giving 93000 to 97000; from 95000 to 605000 it is 120000, giving
// 0 to 720000. A single time of 90000 still gets two ticks, 89900 and 90000.
TEST(LapTimeTicksTest, RoundStepsFromBelowTheLowestToTheHighest)
{
    const TickCase cases[] = {
        {"half seconds", 93184, 96600, {93000, 93500, 94000, 94500, 95000, 95500, 96000, 96500, 97000}},
        {"a low on a step lies above the first tick", 93000, 94000, {92800, 93000, 93200, 93400, 93600, 93800, 94000}},
        {"one time", 90000, 90000, {89900, 90000}},
        {"from zero", 0, 60000, {0, 10000, 20000, 30000, 40000, 50000, 60000}},
        {"minutes", 95000, 605000, {0, 120000, 240000, 360000, 480000, 600000, 720000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LapTimeTicks(c.low, c.high), c.ticks) << c.label;
}

TEST(LapTimeTicksTest, DamagedTimesNearTheTopStayInRange)
{
    // The high value is 255 short of the 32-bit maximum, so rounding it up to the next step would
    // not fit.
    const auto ticks = LapTimeTicks(95000, 0xFFFFFF00u);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_LT(ticks.front(), 95000u);
    // A tick that wrapped round would be smaller than the one before it and break the order.
    EXPECT_TRUE(std::is_sorted(ticks.begin(), ticks.end()));
    EXPECT_LE(ticks.size(), 12u);
}

TEST(ProgressDataTest, EveryGoodLogOfTheGroupOldestFirstTheBestMarked)
{
    std::vector<LogEntry> rows(5);
    const char* const dates[] = {"2005/03/02 10:00", "2005/01/15 09:30:05", "", "2005/02/01 18:00", "2005/13/01 10:00"};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].setText(DateTimeColumn, QString::fromLatin1(dates[i]));
    // Each pair is a row index and that log's time. Rows 2 and 4 are the fastest, but one has no
    // date and the other a month 13, so neither can be placed on a time axis and both drop out.
    // Row 3 with 139000, the best the group itself names, gets the mark.
    BestLapGroup group{"Spa", "Viper", 3, 139000, 7, {{0, 140000}, {1, 141000}, {2, 138000}, {3, 139000}, {4, 137000}}, {}};

    const ProgressData data = BuildProgressData(rows, group);
    EXPECT_EQ(data.venue, "Spa");
    EXPECT_EQ(data.car, "Viper");
    const QDate january(2005, 1, 15);
    // Sorted by date, the rows come out as 1, 3, 0. The seconds are optional in the date text:
    // 09:30:05 keeps its 5, and 18:00 reads as zero seconds.
    EXPECT_EQ(data.points, (std::vector<ProgressPoint>{
                               {QDateTime(january, QTime(9, 30, 5)), 141000, false},
                               {QDateTime(QDate(2005, 2, 1), QTime(18, 0)), 139000, true},
                               {QDateTime(QDate(2005, 3, 2), QTime(10, 0)), 140000, false},
                           }));
}

TEST(ProgressDataTest, OneLogIsOnePoint)
{
    std::vector<LogEntry> rows(1);
    rows[0].setText(DateTimeColumn, QStringLiteral("2005/03/02 10:00"));
    const ProgressData data = BuildProgressData(rows, {"Monza", "Viper", 0, 106000, 3, {{0, 106000}}, {}});
    ASSERT_EQ(data.points.size(), 1u);
    EXPECT_TRUE(data.points[0].currentBest);
}

}  // namespace
}  // namespace lw
