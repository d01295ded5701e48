// The dates as MoTeC's writers store them: which group is the day, and how Date Time shows and
// sorts them.
#include "loglist/storeddate.h"

#include "loglist/loglistloader.h"
#include "loglist/sorttext.h"
#include "reallogs.h"
#include "samplelog.h"
#include "tempfolder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace lw {
namespace {

// A stored date and time, the order to read the date in, and the text to show.
struct DateTimeCase {
    const char* date;
    const char* time;
    DateOrder order;
    const char* expected;
};

TEST(DateTimeTextTest, ShowsYearMonthDayOrTheDateAsStored)
{
    // The groups are turned round just when they name a real day: 29/02/2004 does, in a leap year,
    // and 31/02/2005 does not. A year of two digits is left as stored. If the date or the time is
    // empty, no blank is left beside the other.
    const DateTimeCase cases[] = {
        {"23/11/2005", "09:53", DateOrder::DayFirst, "2005/11/23 09:53"},
        {"12/03/2005", "14:37", DateOrder::DayFirst, "2005/03/12 14:37"},
        {"12/03/2005", "14:37", DateOrder::MonthFirst, "2005/12/03 14:37"},
        {"11/23/2005", "09:53", DateOrder::MonthFirst, "2005/11/23 09:53"},
        // No day in the order asked for: the date as stored.
        {"11/23/2005", "09:53", DateOrder::DayFirst, "11/23/2005 09:53"},
        {"99/99/2005", "09:53", DateOrder::DayFirst, "99/99/2005 09:53"},
        {"31/02/2005", "09:53", DateOrder::DayFirst, "31/02/2005 09:53"},
        {"29/02/2004", "09:53", DateOrder::DayFirst, "2004/02/29 09:53"},
        {"12/03/05", "14:37", DateOrder::DayFirst, "12/03/05 14:37"},
        {"ab-cd-efgh", "x", DateOrder::DayFirst, "ab-cd-efgh x"},
        {"", "14:37", DateOrder::DayFirst, "14:37"},
        {"23/11/2005", "", DateOrder::DayFirst, "2005/11/23"},
        {"", "", DateOrder::DayFirst, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeText(QString::fromUtf8(c.date), QString::fromUtf8(c.time), c.order),
                  QString::fromUtf8(c.expected))
            << c.date << " " << static_cast<int>(c.order);
}

TEST(DateOrderTest, ADateAboveTwelveInOneGroupTellsItsOwnOrder)
{
    // A group above 12 cannot be a month, so 23/11 is day first and 11/23 month first. With both
    // groups up to 12 either order fits, and with both above 12 neither does; both cases give
    // Automatic.
    const std::map<std::string, DateOrder> cases = {
        {"23/11/2005", DateOrder::DayFirst},   {"11/23/2005", DateOrder::MonthFirst},
        {"13/01/2021", DateOrder::DayFirst},   {"12/12/2021", DateOrder::Automatic},
        {"02/12/2021", DateOrder::Automatic},  {"13/13/2005", DateOrder::Automatic},
        {"", DateOrder::Automatic},            {"ab/cd/efgh", DateOrder::Automatic},
    };
    for (const auto& [date, order] : cases)
        EXPECT_EQ(OwnDateOrder(date), order) << date;
}

TEST(DateOrderTest, AFolderReadsItsAmbiguousDatesAsMostOfTheOthersShow)
{
    struct FolderCase {
        const char* label;
        std::vector<const char*> dates;
        DateOrder expected;
    };
    // Dates that tell their own order vote, and the others do not count. In the month first case
    // 11/23 and 12/30 outvote 25/12, while 02/03 has no say. A tie, or no vote at all, gives day
    // first.
    const FolderCase cases[] = {
        {"none tells", {"02/12/2021", "05/06/2005", ""}, DateOrder::DayFirst},
        {"empty", {}, DateOrder::DayFirst},
        {"month first", {"11/23/2005", "12/30/2005", "25/12/2005", "02/03/2005"}, DateOrder::MonthFirst},
        {"day first", {"23/11/2005", "30/12/2005", "12/25/2005"}, DateOrder::DayFirst},
        {"even", {"23/11/2005", "11/23/2005", "02/03/2005"}, DateOrder::DayFirst},
    };
    for (const auto& c : cases) {
        // A new one for each case, because add() gathers votes that would otherwise carry over.
        FolderDateOrder folder;
        for (const char* date : c.dates)
            folder.add(date);
        EXPECT_EQ(folder.order(), c.expected) << c.label;
    }
}

TEST(DateOrderTest, AChosenOrderReadsEveryDate)
{
    // The first argument is the chosen order, the second the folder's. Under Automatic a date that
    // tells its own order keeps it, even against the folder, and the folder decides the rest. A
    // chosen order applies to each date, even to 11/23/2005 read as day first, which names no day.
    EXPECT_EQ(DateReading(DateOrder::Automatic, DateOrder::MonthFirst).orderOf("23/11/2005"), DateOrder::DayFirst);
    EXPECT_EQ(DateReading(DateOrder::Automatic, DateOrder::MonthFirst).orderOf("02/12/2021"), DateOrder::MonthFirst);
    EXPECT_EQ(DateReading(DateOrder::MonthFirst, DateOrder::DayFirst).orderOf("02/12/2021"), DateOrder::MonthFirst);
    EXPECT_EQ(DateReading(DateOrder::DayFirst, DateOrder::MonthFirst).orderOf("11/23/2005"), DateOrder::DayFirst);
}

// Newest first across months and years; a text that names no date sorts below every real one.
TEST(DateTimeSortTest, SortsByTheRealDateAndTimeAndPutsNoDateBelow)
{
    const QStringList texts = {"2005/12/02 10:00", "99/99/2005 09:53", "2006/01/31 08:00", "", "2005/12/02 09:59",
                               "14:37", "2005/02/30 10:00", "0999/12/31 23:59"};
    // 30 February names no real day, so it falls below even the year 999. The texts without a date
    // follow by their digit runs in descending order: 2005, 99, 14, then the empty text.
    const QStringList expected = {"2006/01/31 08:00", "2005/12/02 10:00", "2005/12/02 09:59", "0999/12/31 23:59",
                                  "2005/02/30 10:00", "99/99/2005 09:53", "14:37", ""};
    std::vector<QString> sortTexts;
    for (const QString& text : texts)
        sortTexts.push_back(DateTimeSortText(text));
    // Taken once sortTexts is complete, because the views point into its strings.
    const std::vector<QStringView> views(sortTexts.begin(), sortTexts.end());
    QStringList sorted;
    // The positions index sortTexts, which was filled in the order of texts, so they pick the
    // shown texts as well.
    for (const std::size_t i : SortOrder(views, true))
        sorted.append(texts[static_cast<qsizetype>(i)]);
    EXPECT_EQ(sorted, expected);
}

class FolderDatesTest : public ::testing::Test {
protected:
    // Writes a log that differs from the others in its date alone; the fixed time makes the
    // expected texts easy to compare.
    void write(const std::string& name, const std::string& date)
    {
        sample::SampleLog log;
        log.date = date;
        log.time = "10:00";
        sample::WriteLog(folder.path() / name, log);
    }

    // Date Time by file name after a load.
    std::map<std::string, QString> load(DateOrder order) const
    {
        // Keyed by file name, so the checks do not depend on the order in which the loader lists
        // the files.
        std::map<std::string, QString> shown;
        for (const LogEntry& row : LoadLogEntries(folder.withSeparator(), order))
            shown[row.fileName.string()] = row.text(DateTimeColumn);
        return shown;
    }

    test::TempFolder folder;
};

TEST_F(FolderDatesTest, RealLogsOfOtherWritersShowTheirDayFirstDates)
{
    test::CopyRealLog("Sample1.ld", folder.path());
    test::CopyRealLog("Imola-porsche_991ii_gt3_r-2-2021.12.02-21.13.58.ld", folder.path());
    test::CopyRealLog("Kyalami-audi_r8_lms_evo-1-2021.12.07-17.59.12.ld", folder.path());
    const auto shown = load(DateOrder::Automatic);
    EXPECT_EQ(shown.at("Sample1.ld"), "2005/11/23 09:53");
    // The file name carries the same day, 2021.12.02. Neither group of that date is above 12, so
    // the date cannot tell its own order and is read as the folder or the default says.
    EXPECT_EQ(shown.at("Imola-porsche_991ii_gt3_r-2-2021.12.02-21.13.58.ld"), "2021/12/02 21:13");
    EXPECT_EQ(shown.at("Kyalami-audi_r8_lms_evo-1-2021.12.07-17.59.12.ld"), "2021/12/07 17:59");
}

TEST_F(FolderDatesTest, AmbiguousDatesFollowTheFolderOrTheChosenOrder)
{
    // a.ld and b.ld show month first and d.ld shows day first, so the folder reads as month first
    // by two to one. c.ld fits either order and shows which one was used.
    write("a.ld", "11/23/2005");
    write("b.ld", "12/30/2005");
    write("c.ld", "05/06/2005");
    write("d.ld", "31/12/2005");
    auto shown = load(DateOrder::Automatic);
    EXPECT_EQ(shown.at("a.ld"), "2005/11/23 10:00");
    EXPECT_EQ(shown.at("c.ld"), "2005/05/06 10:00");
    // Under Automatic d.ld keeps the order that its 31 tells, although the folder reads as month
    // first.
    EXPECT_EQ(shown.at("d.ld"), "2005/12/31 10:00");
    shown = load(DateOrder::DayFirst);
    // A chosen order overrides what the date itself shows. There is no month 23, so a.ld falls
    // back to the date as stored, while c.ld becomes 5 June.
    EXPECT_EQ(shown.at("a.ld"), "11/23/2005 10:00");
    EXPECT_EQ(shown.at("c.ld"), "2005/06/05 10:00");
    EXPECT_EQ(shown.at("d.ld"), "2005/12/31 10:00");
    shown = load(DateOrder::MonthFirst);
    EXPECT_EQ(shown.at("c.ld"), "2005/05/06 10:00");
    // The mirror case: there is no month 31, so d.ld is shown as stored.
    EXPECT_EQ(shown.at("d.ld"), "31/12/2005 10:00");
}

}  // namespace
}  // namespace lw
