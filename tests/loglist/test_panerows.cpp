/*
 * Checks the texts that BuildPaneRows makes for one log: its facts and lap statistics, its setup
 * and its laps. Most tests take a SampleLog from WithLaps, change one part of it, and pass it
 * through listed, which writes the file and loads its row, and then through panes. The file must
 * still be on disk at that last step, because the facts come from the row and the rest from the
 * file. The last test needs no file and checks the splitting of the setup text alone.
 */
#include "loglist/panerows.h"

#include "loglist/loglistloader.h"
#include "samplelog.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

using sample::SampleLog;

// A TAB pads the line to the next of the widths 5, 9 and 13. "Front wing" has 10 characters and
// gets 3 spaces, "Rear wing" has 9 and gets 4, and the empty start before "Soft" gets 5. The blank
// line between gives no row.
const char* const SetupText = "Front wing\t4\r\nRear wing\t7\r\n\r\n\tSoft\r\n";
const QStringList SetupRows = {"Front wing   4", "Rear wing    7", "     Soft"};

class PaneRowsTest : public ::testing::Test {
protected:
    // The row as Load/Refresh lists it, so that the facts are the ones the list shows.
    LogEntry listed(const SampleLog& log)
    {
        sample::WriteLog(folder.path() / "a.ld", log);
        auto rows = LoadLogEntries(folder.withSeparator());
        EXPECT_EQ(rows.size(), 1u);
        // EXPECT_EQ does not end the function, so an empty result must not reach front().
        // ASSERT_EQ cannot be used here, as it needs a function returning void.
        return rows.empty() ? LogEntry{} : rows.front();
    }

    PaneRows panes(const LogEntry& row) const { return BuildPaneRows(row, folder.withSeparator()); }

    // Starts from SampleLog's own lap block and replaces just the lap times, so a test can go on
    // to change or reset single fields of that block.
    static SampleLog WithLaps(std::vector<std::uint32_t> lapTimes)
    {
        SampleLog log;
        log.setupText = SetupText;
        log.event = sample::EventBlock{2000, "Round 2", "Qualify", "Dry"};
        log.laps->lapTimesMs = std::move(lapTimes);
        return log;
    }

    test::TempFolder folder;
};

// The eight facts in row order. The last three come from the event block in WithLaps, the others
// from SampleLog's defaults. Lap statistics therefore start at index 8.
const QStringList Facts = {"Driver", "Monza", "Ferrari 550 Maranello", "2005/03/12 14:37", "Baseline",
                           "Round 2", "Qualify", "Dry"};

TEST_F(PaneRowsTest, ShowsTheFactsTheLapStatisticsTheSetupAndEveryLap)
{
    // 0 ms and 30000 ms both show as "No time", which leaves 95000 ms, 1:35,000, as the one good
    // lap. All three still count as total and present.
    const PaneRows rows = panes(listed(WithLaps({0, 95000, 30000})));
    EXPECT_EQ(rows.logInfo, Facts + QStringList({"Total laps: 3", "Present laps: 3", "Good laps: 1"}));
    EXPECT_EQ(rows.laps, (QStringList{"0) No time", "1) 1:35,000", "2) No time"}));
    EXPECT_EQ(rows.setup, SetupRows);
}

TEST_F(PaneRowsTest, ShowsTheStoredPresentCountAndAFractionalEntryCount)
{
    SampleLog log = WithLaps({95000, 96000, 97000});
    // Differs from the three lap times on purpose: the pane must show the stored number and not a
    // count of its own.
    log.laps->presentLapCount = 7;
    log.laps->firstEntry = 12000;
    log.laps->lastEntry = 12010;   // (L - F) / 4 + 1 = 3.5
    log.fileSize = 12014;          // the last entry ends with the file
    const PaneRows rows = panes(listed(log));
    ASSERT_EQ(rows.logInfo.size(), 11);
    EXPECT_EQ(rows.logInfo[8], "Total laps: 3.5");
    EXPECT_EQ(rows.logInfo[9], "Present laps: 7");
}

TEST_F(PaneRowsTest, StopsAtNoValidLapsWithoutALapBlock)
{
    SampleLog log = WithLaps({});
    // Without the block the statistics end at one message, and the setup text that the log still
    // holds is not shown either.
    log.laps.reset();
    const PaneRows rows = panes(listed(log));
    ASSERT_EQ(rows.logInfo.size(), 9);
    EXPECT_EQ(rows.logInfo, Facts + QStringList({"No valid laps"}));
    EXPECT_TRUE(rows.setup.isEmpty());
    EXPECT_TRUE(rows.laps.isEmpty());
}

TEST_F(PaneRowsTest, ReportsLackOfMotecInfoAndStillShowsTheSetup)
{
    SampleLog log = WithLaps({95000});
    // The lap block stays but lacks its signature. Unlike a log without the block, this one still
    // shows its setup.
    log.laps->signatureAt.reset();
    const PaneRows rows = panes(listed(log));
    EXPECT_EQ(rows.logInfo, Facts + QStringList({"Lack of motec info"}));
    EXPECT_EQ(rows.laps, QStringList{"Lack of motec info"});
    EXPECT_EQ(rows.setup, SetupRows);
}

TEST_F(PaneRowsTest, GivesEmptyFactRowsForEmptyColumns)
{
    SampleLog log = WithLaps({95000});
    log.event.reset();
    const PaneRows rows = panes(listed(log));
    ASSERT_EQ(rows.logInfo.size(), 11);
    // Absent event texts keep their places as empty rows, so the statistics after them do not move
    // up.
    EXPECT_EQ(rows.logInfo.mid(5, 3), (QStringList{"", "", ""}));
    EXPECT_EQ(rows.setup, SetupRows) << "the setup text lies at 6546 without an event block";
}

TEST_F(PaneRowsTest, ShowsOnlyTheFactsOfAVanishedFileOrOneWithoutTheMarker)
{
    const LogEntry row = listed(WithLaps({95000}));
    // Removed after listing: the row still holds the facts, but setup and laps can no longer be
    // read.
    std::filesystem::remove(folder.path() / "a.ld");
    const PaneRows vanished = panes(row);
    EXPECT_EQ(vanished.logInfo, Facts);
    EXPECT_TRUE(vanished.setup.isEmpty());
    EXPECT_TRUE(vanished.laps.isEmpty());

    SampleLog notALog = WithLaps({95000});
    notALog.marker = false;
    const PaneRows unmarked = panes(listed(notALog));
    // Eight empty strings: a file without the marker is still listed, with nothing in its fact
    // columns.
    EXPECT_EQ(unmarked.logInfo, QStringList(8));
    EXPECT_TRUE(unmarked.setup.isEmpty());
    EXPECT_TRUE(unmarked.laps.isEmpty());
}

struct SetupCase {
    const char* what;
    QString text;
    QStringList rows;
};

TEST(SetupTextRowsTest, BuildsLinesFromTheSetupText)
{
    // Texts with a NUL inside need an explicit length, or the conversion would stop at the NUL. CR
    // ends a row, LF is dropped, and text left at the end makes a row without a CR, as B does
    // before the NUL.
    const SetupCase cases[] = {
        {"TAB columns and CR LF", QString::fromLatin1("A\tB\r\n\tC\r\n\0", 11), {"A    B", "     C"}},
        {"a TAB after five characters", "ABCDE\tX", {"ABCDE    X"}},
        {"a TAB after eight and after nine", "ABCDEFGH\tX\rABCDEFGHI\tX", {"ABCDEFGH X", "ABCDEFGHI    X"}},
        {"two CRs add no row", "A\r\rB", {"A", "B"}},
        {"LF alone ends nothing", "A\nB\r", {"AB"}},
        {"a TAB alone is a line", "\t\r", {"     "}},
        {"NUL ends the text", QString::fromLatin1("A\rB\0C\rD", 7), {"A", "B"}},
        {"a leading NUL", QString::fromLatin1("\0A", 2), {}},
        {"empty", "", {}},
        {"a character of two UTF-8 bytes counts once", QString::fromUtf8("\u00E9\tX"), {QString::fromUtf8("\u00E9    X")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetupTextRows(c.text), c.rows) << c.what;
}

}  // namespace
}  // namespace lw
