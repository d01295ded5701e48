// The lap-time range step without a window: the times typed, the refusals, the step's key, which
// best laps a range keeps, and the step among the list's other steps.
#include "loglist/laptimerange.h"

#include "loglist/filters.h"
#include "loglist/loglist.h"

#include <QSignalSpy>

#include <map>

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(ParseLapTimeTest, TimesAsTheListWritesThemAndNothingElse)
{
    const struct {
        const char* text;
        std::optional<std::uint32_t> ms;
    } cases[] = {
        {"1:42,500", 102500},     {"1:42.500", 102500},        {" 1:42,5 ", 102500},     {"1:42,05", 102050},
        {"1:42", 102000},         {"0:31,001", 31001},         {"10:05,000", 605000},    {"612:00,000", 36720000},
        {"", std::nullopt},       {"1:60,000", std::nullopt},  {"142500", std::nullopt}, {"1:4,500", std::nullopt},
        {"1:42,5000", std::nullopt}, {"a:42,500", std::nullopt}, {"1:42,", std::nullopt}, {"-1:42,500", std::nullopt},
        {":42,500", std::nullopt},   {"1:02:03,004", std::nullopt}, {"1:42,5a", std::nullopt},
        {"99999:00,000", std::nullopt}, {"1 :42,500", std::nullopt},
        {"No valid time", std::nullopt}, {"No valid laps", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLapTime(QString::fromLatin1(c.text)), c.ms) << '"' << c.text << '"';
}

// Which best laps the range typed keeps: both ends belong to it, an empty side is open, and a
// log without a good lap (or whose best lap was not read) lies in no range.
TEST(BestLapInRangeTest, ATableOfRangesAndBestLaps)
{
    const struct {
        const char* from;
        const char* to;
        const char* bestLap;
        bool kept;
    } cases[] = {
        {"1:30,000", "1:45,000", "1:30,000", true},  {"1:30,000", "1:45,000", "1:45,000", true},
        {"1:30,000", "1:45,000", "1:37,250", true},  {"1:30,000", "1:45,000", "1:29,999", false},
        {"1:30,000", "1:45,000", "1:45,001", false}, {"1:30", "1:45", "1:45,000", true},
        {"", "1:45,000", "0:58,100", true},          {"", "1:45,000", "2:18,500", false},
        {"1:30,000", "", "10:12,000", true},         {"1:30,000", "", "1:29,000", false},
        {"", "", "1:42,000", true},                  {"", "", "No valid time", false},
        {"1:30,000", "1:45,000", "No valid time", false}, {"1:30,000", "1:45,000", "No valid laps", false},
        {"", "1:45,000", "", false},                 {"1:42,5", "1:42.5", "1:42,500", true},
    };
    for (const auto& c : cases) {
        QString error;
        const auto range = ParseLapTimeRange(QString::fromLatin1(c.from), QString::fromLatin1(c.to), &error);
        ASSERT_TRUE(range) << c.from << " to " << c.to << ": " << error.toStdString();
        EXPECT_EQ(BestLapInRange(QString::fromLatin1(c.bestLap), *range), c.kept)
            << c.from << " to " << c.to << ", best " << c.bestLap;
        // The step holds the range by its key, and keeps the same logs by it.
        LogEntry row;
        row.bestLap = QString::fromLatin1(c.bestLap);
        EXPECT_EQ(MatchesFilter(LapTimeRangeStep, row, LapTimeRangeKey(*range)), c.kept)
            << "by the key " << LapTimeRangeKey(*range).toStdString();
    }
}

TEST(ParseLapTimeRangeTest, ATimeThatIsNotATimeIsRefusedWithItsField)
{
    const struct {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"fast", "1:45,000",
         "The From time \"fast\" is not a lap time. Write it as m:ss,mmm, for example 1:42,500, or leave it empty."},
        {"1:30,000", "1:75",
         "The To time \"1:75\" is not a lap time. Write it as m:ss,mmm, for example 1:42,500, or leave it empty."},
        {" 105 ", "",
         "The From time \"105\" is not a lap time. Write it as m:ss,mmm, for example 1:42,500, or leave it empty."},
        {"1:45,000", "1:30",
         "The From time 1:45,000 is slower than the To time 1:30,000: no best lap lies between them. Put the quicker "
         "time first."},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(ParseLapTimeRange(QString::fromLatin1(c.from), QString::fromLatin1(c.to), &error), std::nullopt)
            << c.from << " to " << c.to;
        EXPECT_EQ(error.toStdString(), c.error);
    }
}

TEST(LapTimeRangeKeyTest, TheKeyReadsBackAsTheRangeAndAnyOtherTextIsNoKey)
{
    const struct {
        LapTimeRange range;
        const char* key;
        const char* shown;
    } cases[] = {
        {{90000, 105000}, "1:30,000 - 1:45,000", "Best lap 1:30,000 to 1:45,000"},
        {{std::nullopt, 105001}, "- 1:45,001", "Best lap up to 1:45,001"},
        {{612000, std::nullopt}, "10:12,000 -", "Best lap from 10:12,000"},
        {{}, "-", "Best lap: any valid time"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LapTimeRangeKey(c.range), c.key);
        EXPECT_EQ(LapTimeRangeOfKey(c.key), c.range) << c.key;
        EXPECT_EQ(LapTimeRangeText(c.range), c.shown);
        EXPECT_TRUE(IsFilterKey(LapTimeRangeStep, c.key)) << c.key;
    }
    for (const char* noKey : {"", "1:30,000", "fast - 1:45,000", "1:30,000 - 1:4", "1:30,000 - later"}) {
        EXPECT_EQ(LapTimeRangeOfKey(noKey), std::nullopt) << noKey;
        EXPECT_FALSE(IsFilterKey(LapTimeRangeStep, noKey)) << noKey;
    }
}

TEST(NarrowedTest, ALaterRangeNarrowsWithinTheEarlier)
{
    EXPECT_EQ(Narrowed({95000, 110000}, {90000, 105000}), (LapTimeRange{95000, 105000}));
    EXPECT_EQ(Narrowed({std::nullopt, 100000}, {90000, std::nullopt}), (LapTimeRange{90000, 100000}));
    EXPECT_EQ(Narrowed({}, {90000, 105000}), (LapTimeRange{90000, 105000}));
    EXPECT_EQ(Narrowed({80000, 120000}, {90000, 105000}), (LapTimeRange{90000, 105000}));
}

LogEntry Row(const char* file, const QString& venue, const QString& bestLap)
{
    LogEntry row;
    row.fileName = file;
    row.setText(VenueColumn, venue);
    row.bestLap = bestLap;
    return row;
}

QStringList Files(const LogList& list)
{
    QStringList files;
    for (const LogEntry& row : list.rows())
        files.append(row.text(FileColumn));
    files.sort();
    return files;
}

// The range as one of the list's filter steps, on rows whose best laps were read.
class LapTimeRangeStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.beginListing("logs");
        list.showListed({Row("a.ld", "Monza", {}), Row("b.ld", "Monza", {}), Row("c.ld", "Spa", {}),
                         Row("d.ld", "Spa", {}), Row("e.ld", "Monza", {})});
    }

    // The best laps of every loaded row, in the order the list asks for them.
    void FillBestLaps()
    {
        const std::map<std::string, QString> bestLaps = {{"a.ld", "1:44,000"},
                                                         {"b.ld", "1:46,500"},
                                                         {"c.ld", "2:18,000"},
                                                         {"d.ld", "No valid time"},
                                                         {"e.ld", "1:41,250"}};
        std::vector<QString> texts;
        for (const auto& name : list.loadedNames())
            texts.push_back(bestLaps.at(name.string()));
        list.fillBestLaps(texts, [] {});
    }

    static QString Key(std::optional<std::uint32_t> from, std::optional<std::uint32_t> to)
    {
        return LapTimeRangeKey({from, to});
    }

    LogList list;
};

TEST_F(LapTimeRangeStepTest, WithoutTheBestLapsReadTheStepIsRefused)
{
    QSignalSpy changed(&list, &LogList::filterStepsChanged);
    EXPECT_FALSE(list.applyFilterStep(LapTimeRangeStep, Key(90000, 105000)));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(list.rows().size(), 5u);
    FillBestLaps();
    EXPECT_FALSE(list.applyFilterStep(LapTimeRangeStep, "quick ones")) << "a text that is no range";
    EXPECT_TRUE(list.filterSteps().empty());
}

TEST_F(LapTimeRangeStepTest, RangesNarrowWithBoxStepsAndComeBackByUndo)
{
    FillBestLaps();
    ASSERT_TRUE(list.applyFilterStep(LapTimeRangeStep, Key(std::nullopt, 105000)));
    EXPECT_EQ(Files(list), QStringList({"a.ld", "e.ld"}));
    EXPECT_EQ(list.lapTimeRange(), (LapTimeRange{std::nullopt, 105000}));
    // The boxes offer only what the range left.
    EXPECT_EQ(list.filterEntries(VenueBox), QStringList({"Monza"}));
    ASSERT_TRUE(list.applyFilterStep(LapTimeRangeStep, Key(102000, 110000)));
    EXPECT_EQ(Files(list), QStringList({"a.ld"}));
    EXPECT_EQ(list.lapTimeRange(), (LapTimeRange{102000, 105000}));

    ASSERT_TRUE(list.undoFilterStep());
    EXPECT_EQ(Files(list), QStringList({"a.ld", "e.ld"}));
    ASSERT_TRUE(list.showAllLogs());
    EXPECT_EQ(list.rows().size(), 5u);
    EXPECT_EQ(list.lapTimeRange(), std::nullopt);
}

// A box step first: the best laps are read for the rows it took away too, so that a range applied
// after its undo needs no second read and keeps them by their own best laps.
TEST_F(LapTimeRangeStepTest, TheRowsABoxStepTookAwayGetTheirBestLapsToo)
{
    ASSERT_TRUE(list.applyFilterStep(VenueBox, "Spa"));
    ASSERT_EQ(list.loadedNames().size(), 5u);
    FillBestLaps();
    ASSERT_TRUE(list.applyFilterStep(LapTimeRangeStep, Key(std::nullopt, 120000)));
    EXPECT_EQ(Files(list), QStringList());
    ASSERT_TRUE(list.showAllLogs());
    ASSERT_TRUE(list.applyFilterStep(LapTimeRangeStep, Key(std::nullopt, 120000)));
    EXPECT_EQ(Files(list), QStringList({"a.ld", "b.ld", "e.ld"}));
}

// New logs from the folder obey the range as any other step: one in it gets a row, one outside is
// kept with the step and comes back when the step is undone.
TEST_F(LapTimeRangeStepTest, NewLogsFromTheFolderObeyTheRange)
{
    FillBestLaps();
    ASSERT_TRUE(list.applyFilterStep(VenueBox, "Monza"));
    ASSERT_TRUE(list.applyFilterStep(LapTimeRangeStep, Key(100000, 105000)));
    ASSERT_EQ(Files(list), QStringList({"a.ld", "e.ld"}));
    std::vector<LogEntry> found;
    found.push_back(Row("f.ld", "Monza", "1:43,000"));
    found.push_back(Row("g.ld", "Monza", "1:52,000"));
    found.push_back(Row("h.ld", "Monza", "No valid time"));
    found.push_back(Row("i.ld", "Spa", "1:43,500"));
    EXPECT_EQ(list.putLogs(std::move(found)), std::make_pair(1, 0));
    EXPECT_EQ(Files(list), QStringList({"a.ld", "e.ld", "f.ld"}));
    EXPECT_EQ(list.loadedCount(), 9);

    ASSERT_TRUE(list.undoFilterStep());
    EXPECT_EQ(Files(list), QStringList({"a.ld", "b.ld", "e.ld", "f.ld", "g.ld", "h.ld"}));
    ASSERT_TRUE(list.undoFilterStep());
    EXPECT_EQ(list.rows().size(), 9u);
}

}  // namespace
}  // namespace lw
