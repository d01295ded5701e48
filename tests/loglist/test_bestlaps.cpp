// The best lap of every venue and car, without a window.
#include "loglist/bestlaps.h"

#include "logfile/lapanalysis.h"
#include "loglist/loglistloader.h"
#include "reallogs.h"
#include "samplelog.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <numeric>
#include <string>

namespace lw {
namespace {

using sample::SampleLog;

struct FixtureLog {
    const char* file;
    const char* venue;
    const char* car;
    const char* date;                     // AA/BB/CCCC, as the header holds it
    std::vector<std::uint32_t> lapTimesMs;
    bool lapBlock = true;
    bool signature = true;
};

SampleLog ToSample(const FixtureLog& log)
{
    SampleLog sample;
    sample.venue = log.venue;
    sample.car = log.car;
    sample.date = log.date;
    if (!log.lapBlock) {
        sample.laps.reset();
        return sample;
    }
    sample.laps->lapTimesMs = log.lapTimesMs;
    if (!log.signature)
        sample.laps->signatureAt.reset();
    return sample;
}

// A season in one folder, with the rule's corner cases side by side.
const std::vector<FixtureLog> Season = {
    // "Circuit de Spa" is filed under "Spa", as the venue box files it; the 24h track is its own.
    {"spa slow.ld", "Spa", "Ferrari", "03/01/2005", {0, 141000}},
    {"spa fast.ld", "Circuit de Spa", "Ferrari", "04/01/2005", {0, 139500, 140000}},
    {"spa 24h.ld", "Spa-Francorchamps 24h", "Ferrari", "05/01/2005", {150000}},
    // One venue, two cars: two groups.
    {"monza ferrari.ld", "Monza", "Ferrari", "03/02/2005", {106000}},
    {"monza viper.ld", "Monza", "Viper", "03/03/2005", {107000, 105000}},
    // Equal laps: the earlier Date Time wins, then the file name.
    {"imola late.ld", "Imola", "Ferrari", "06/01/2006", {90000}},
    {"imola early.ld", "Imola", "Ferrari", "06/01/2005", {90000}},
    {"brno b.ld", "Brno", "Ferrari", "07/01/2005", {120000}},
    {"brno a.ld", "Brno", "Ferrari", "07/01/2005", {120000}},
    // No good lap anywhere at Zolder: no group.
    {"zolder short.ld", "Zolder", "Ferrari", "08/01/2005", {0, 20000}},
    {"zolder no laps.ld", "Zolder", "Ferrari", "08/02/2005", {}, false},
    // Without the signature the good-lap count is 999; a log without a lap to call best takes no part.
    {"anderstorp no signature.ld", "Anderstorp", "Viper", "09/01/2005", {0, 100000}, true, false},
    {"anderstorp no signature, short.ld", "Anderstorp", "Viper", "09/02/2005", {0, 15000}, true, false},
    {"anderstorp.ld", "Anderstorp", "Viper", "09/03/2005", {101000}},
};

using Lines = std::vector<std::string>;

class BestLapsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const FixtureLog& log : Season)
            sample::WriteLog(folder.path() / log.file, ToSample(log));
        rows = LoadLogEntries(folder.withSeparator());
    }

    std::vector<std::size_t> AllRows() const
    {
        std::vector<std::size_t> which(rows.size());
        std::iota(which.begin(), which.end(), std::size_t{0});
        return which;
    }

    LapsOfRows Read(std::vector<std::size_t> which) const
    {
        LapsOfRows looked{std::move(which), {}};
        looked.laps = ReadLogLaps(folder.withSeparator(), rows, looked.which);
        return looked;
    }

    std::size_t RowOf(const std::string& file) const
    {
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (rows[row].fileName == file)
                return row;
        }
        ADD_FAILURE() << file;
        return 0;
    }

    // venue | car | best file | best lap | good laps | logs with a good lap
    std::vector<std::string> Describe(const std::vector<BestLapGroup>& groups) const
    {
        std::vector<std::string> lines;
        for (const BestLapGroup& group : groups)
            lines.push_back(QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6")
                                .arg(group.venue, group.car, rows[group.bestRow].text(FileColumn),
                                     QString::fromStdString(FormatLapTime(group.bestLapMs)))
                                .arg(group.goodLapCount)
                                .arg(group.logs.size())
                                .toStdString());
        return lines;
    }

    std::vector<std::string> Marked(const std::vector<bool>& marks) const
    {
        std::vector<std::string> files;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (marks[row])
                files.push_back(rows[row].text(FileColumn).toStdString());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    test::TempFolder folder;
    std::vector<LogEntry> rows;
};

TEST_F(BestLapsTest, OneGroupPerVenueKeyAndCarWithItsFastestLog)
{
    EXPECT_EQ(Describe(FindBestLaps(rows, Read(AllRows()))),
              Lines({
                  "Anderstorp | Viper | anderstorp no signature.ld | 1:40,000 | 999 | 2",
                  "Brno | Ferrari | brno a.ld | 2:00,000 | 1 | 2",
                  "Imola | Ferrari | imola early.ld | 1:30,000 | 1 | 2",
                  "Monza | Ferrari | monza ferrari.ld | 1:46,000 | 1 | 1",
                  "Monza | Viper | monza viper.ld | 1:45,000 | 2 | 1",
                  "Spa | Ferrari | spa fast.ld | 2:19,500 | 2 | 2",
                  "Spa-Francorchamps 24h | Ferrari | spa 24h.ld | 2:30,000 | 1 | 1",
              }));
}

// A log without a good lap is left to "Select empty log": Zolder's and the one without the
// signature whose laps are all short stay unmarked.
TEST_F(BestLapsTest, AllButBestMarksEveryOtherLogWithAGoodLap)
{
    EXPECT_EQ(Marked(AllButBestMarks(rows, Read(AllRows()))),
              Lines({"anderstorp.ld", "brno b.ld", "imola late.ld", "spa slow.ld"}));
}

// Only the rows looked at count: a faster log left out of them neither wins nor gets a mark.
TEST_F(BestLapsTest, RowsNotLookedAtTakeNoPart)
{
    const LapsOfRows looked = Read({RowOf("spa slow.ld"), RowOf("spa 24h.ld"), RowOf("zolder short.ld")});
    EXPECT_EQ(Describe(FindBestLaps(rows, looked)),
              Lines({"Spa | Ferrari | spa slow.ld | 2:21,000 | 1 | 1",
                           "Spa-Francorchamps 24h | Ferrari | spa 24h.ld | 2:30,000 | 1 | 1"}));
    EXPECT_EQ(Marked(AllButBestMarks(rows, looked)), Lines());
}

// A log that vanished since the load has no good lap; its group goes to the others or away.
TEST_F(BestLapsTest, AVanishedLogHasNoGoodLap)
{
    std::filesystem::remove(folder.path() / "spa fast.ld");
    std::filesystem::remove(folder.path() / "monza viper.ld");
    const LapsOfRows looked = Read(AllRows());
    EXPECT_EQ(Describe(FindBestLaps(rows, looked)),
              Lines({
                  "Anderstorp | Viper | anderstorp no signature.ld | 1:40,000 | 999 | 2",
                  "Brno | Ferrari | brno a.ld | 2:00,000 | 1 | 2",
                  "Imola | Ferrari | imola early.ld | 1:30,000 | 1 | 2",
                  "Monza | Ferrari | monza ferrari.ld | 1:46,000 | 1 | 1",
                  "Spa | Ferrari | spa slow.ld | 2:21,000 | 1 | 1",
                  "Spa-Francorchamps 24h | Ferrari | spa 24h.ld | 2:30,000 | 1 | 1",
              }));
    EXPECT_FALSE(AllButBestMarks(rows, looked)[RowOf("monza viper.ld")]);
    EXPECT_FALSE(AllButBestMarks(rows, looked)[RowOf("spa 24h.ld")]);
    EXPECT_TRUE(AllButBestMarks(rows, looked)[RowOf("imola late.ld")]);
}

TEST_F(BestLapsTest, NoRowsNoGroups)
{
    const LapsOfRows looked = Read({});
    EXPECT_TRUE(FindBestLaps(rows, looked).empty());
    EXPECT_EQ(Marked(AllButBestMarks(rows, looked)), Lines());
}

// With "Separate by weather" a wet session keeps a best beside the dry one; the weather text is
// the group's third part, matched exactly as the log holds it, an empty one a weather of its own.
TEST(BestLapsByWeatherTest, OneBestPerVenueCarAndWeather)
{
    struct WeatherLog {
        const char* file;
        const char* venue;
        const char* weather;
        std::uint32_t lapMs;
    };
    const std::vector<WeatherLog> season = {
        {"dry slow.ld", "Monza", "Dry", 106000}, {"dry fast.ld", "Monza", "Dry", 105000},
        {"wet slow.ld", "Monza", "Wet", 115000}, {"wet fast.ld", "Monza", "Wet", 112000},
        {"unknown.ld", "Monza", "", 120000},     {"spa wet.ld", "Spa", "Wet", 140000},
    };
    const test::TempFolder folder;
    for (const WeatherLog& log : season) {
        SampleLog sample;
        sample.venue = log.venue;
        sample.event->weather = log.weather;
        sample.laps->lapTimesMs = {log.lapMs};
        sample::WriteLog(folder.path() / log.file, sample);
    }
    const std::vector<LogEntry> rows = LoadLogEntries(folder.withSeparator());
    LapsOfRows looked{std::vector<std::size_t>(rows.size()), {}};
    std::iota(looked.which.begin(), looked.which.end(), std::size_t{0});
    looked.laps = ReadLogLaps(folder.withSeparator(), rows, looked.which);
    const auto describe = [&](const std::vector<BestLapGroup>& groups) {
        Lines lines;
        for (const BestLapGroup& group : groups)
            lines.push_back(QStringLiteral("%1 | %2 | %3 | %4")
                                .arg(group.venue, group.weather, rows[group.bestRow].text(FileColumn))
                                .arg(group.logs.size())
                                .toStdString());
        return lines;
    };
    const auto marked = [&](const std::vector<bool>& marks) {
        Lines files;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (marks[row])
                files.push_back(rows[row].text(FileColumn).toStdString());
        }
        std::sort(files.begin(), files.end());
        return files;
    };

    EXPECT_EQ(describe(FindBestLaps(rows, looked)), Lines({"Monza |  | dry fast.ld | 5", "Spa |  | spa wet.ld | 1"}));
    EXPECT_EQ(describe(FindBestLaps(rows, looked, BestGrouping::VenueCarAndWeather)),
              Lines({"Monza |  | unknown.ld | 1", "Monza | Dry | dry fast.ld | 2", "Monza | Wet | wet fast.ld | 2",
                     "Spa | Wet | spa wet.ld | 1"}));
    EXPECT_EQ(marked(AllButBestMarks(rows, looked)), Lines({"dry slow.ld", "unknown.ld", "wet fast.ld", "wet slow.ld"}));
    EXPECT_EQ(marked(AllButBestMarks(rows, looked, BestGrouping::VenueCarAndWeather)),
              Lines({"dry slow.ld", "wet slow.ld"}));
}

// A log of another writer with its laps in a sidecar takes part with those laps; one whose
// sidecar holds no lap has no good lap.
TEST(BestLapsOfOtherWritersTest, ASidecarsLapsCount)
{
    const test::TempFolder folder;
    const std::string imola = "Imola-porsche_991ii_gt3_r-2-2021.12.02-21.13.58.ld";
    test::CopyRealLog(imola, folder.path(), "laguna.ld");
    test::CopyRealLog("Laguna_Seca-porsche_991ii_gt3_r-18-2022.09.19-22.42.59.ldx", folder.path(), "laguna.ldx");
    test::CopyRealLog(imola, folder.path(), "empty.ld");
    test::CopyRealLog("no-laps.ldx", folder.path(), "empty.ldx");
    std::vector<LogEntry> rows(2);
    rows[0].fileName = "laguna.ld";
    rows[1].fileName = "empty.ld";
    const std::vector<LogLaps> laps = ReadLogLaps(folder.withSeparator(), rows, {0, 1});
    EXPECT_EQ(laps[0].bestLapMs, 82690u);
    EXPECT_EQ(laps[0].goodLapCount, 18);
    EXPECT_FALSE(laps[1].hasGoodLap());
}

}  // namespace
}  // namespace lw
