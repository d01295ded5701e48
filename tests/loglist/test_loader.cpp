/*
 * Writes sample logs into a temporary folder, loads the folder with LoadLogEntries and compares
 * the rows with what was written. The tests cover the text of each column, the sharing of texts
 * between rows, files that are no complete log, listing order, file attributes and unusable
 * folders. Expected values such as "Driver" and "Baseline" are the defaults of SampleLog, so
 * changing those defaults breaks these tests.
 */
#include "loglist/loglistloader.h"
#include "hidingcheck.h"

#include "platform/platform.h"
#include "samplelog.h"
#include "tempfolder.h"

#include <QStringList>

#include <algorithm>

#include <gtest/gtest.h>


namespace lw {
namespace {

using sample::SampleLog;

// GoogleTest builds a new fixture for each test, so every test starts with its own folder object
// and the row counts include only the logs it wrote itself.
class LoaderTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& name, const SampleLog& log)
    {
        const auto path = folder.path() / name;
        sample::WriteLog(path, log);
        return path;
    }

    std::vector<LogEntry> load() const { return LoadLogEntries(folder.withSeparator()); }

    test::TempFolder folder;
};

TEST_F(LoaderTest, FillsEveryColumnOfALogFromItsHeaderAndEventBlock)
{
    SampleLog log;
    log.date = "05/11/2004";   // 5 November, day first as MoTeC writes it
    log.time = "09:05";
    // The padding must be gone from the row, which is expected to hold "Jan".
    log.name = "  Jan  ";
    log.venue = "Circuit de Spa";
    log.car = "Lister Storm";
    log.setup = "Wet";
    log.event = sample::EventBlock{3000, "Round 4", "Race", "Rain"};
    write("a.ld", log);

    const auto rows = load();
    ASSERT_EQ(rows.size(), 1u);
    const LogEntry& row = rows[0];
    EXPECT_EQ(row.fileName, std::filesystem::path("a.ld"));
    // Entries stand in column order and the loop indexes them up to LogColumnCount, so a new
    // column needs an entry here. The last column stays empty after a load.
    const QStringList expected = {"a.ld", "Jan", "Circuit de Spa", "Lister Storm", "2004/11/05 09:05",
                                  "Wet", "Round 4", "Race", "Rain", ""};
    for (int column = 0; column < LogColumnCount; ++column)
        EXPECT_EQ(row.text(column), expected[column]) << "column " << column;
    EXPECT_FALSE(row.checked);
}

// The rows of a load keep each distinct text once; a row changed afterwards changes alone.
TEST_F(LoaderTest, RowsShareTheirRepeatedTextsAndChangeApart)
{
    SampleLog spa;
    spa.venue = "Spa";
    SampleLog monza;
    monza.venue = "Monza";
    write("a.ld", spa);
    write("b.ld", monza);
    write("c.ld", spa);

    auto rows = load();
    ASSERT_EQ(rows.size(), 3u);
    // The explicit reference return matters: the checks below compare addresses inside the rows,
    // and a copy would have its own. The search result is dereferenced unchecked, so ask only for
    // names written above.
    auto row = [&rows](const char* name) -> LogEntry& {
        return *std::find_if(rows.begin(), rows.end(), [name](const LogEntry& r) { return r.fileName == name; });
    };
    EXPECT_EQ(&row("a.ld").factText(VenueColumn), &row("c.ld").factText(VenueColumn)) << "one instance of a text";
    // These two logs differ in venue and still share one text array; constData reads the pointer
    // without detaching it.
    EXPECT_EQ(row("a.ld").factTexts.constData(), row("b.ld").factTexts.constData());

    // The copy starts out sharing its texts with the loaded row. Setting its venue must leave
    // a.ld, and c.ld with the same text, at "Spa".
    LogEntry changed = row("a.ld");
    changed.setText(VenueColumn, QStringLiteral("Brno"));
    EXPECT_EQ(changed.text(VenueColumn), "Brno");
    EXPECT_EQ(changed.text(DateTimeColumn), row("a.ld").text(DateTimeColumn));
    for (const char* name : {"a.ld", "c.ld"})
        EXPECT_EQ(row(name).text(VenueColumn), "Spa") << name;
    EXPECT_EQ(row("b.ld").text(VenueColumn), "Monza");
}

TEST_F(LoaderTest, DecodesTheGamesCodePage)
{
    SampleLog log;
    // A lone byte 0xFC is not valid UTF-8; in the Western single-byte code pages it is U+00FC. The
    // 0xE9 in the session checks that the event block is decoded the same way.
    log.venue = "N\xFC" "rburgring";
    log.event = sample::EventBlock{2000, "", "Caf\xE9", ""};
    write("a.ld", log);

    const auto rows = load();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text(VenueColumn), QString::fromUtf8("N\u00FCrburgring"));
    EXPECT_EQ(rows[0].text(SessionColumn), QString::fromUtf8("Caf\u00E9"));
}

TEST_F(LoaderTest, LeavesTheEventColumnsEmptyWithoutAnEventBlock)
{
    SampleLog log;
    log.event.reset();
    write("a.ld", log);

    const auto rows = load();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text(NameColumn), "Driver");
    EXPECT_EQ(rows[0].text(DateTimeColumn), "2005/03/12 14:37");
    // The setup is still filled, so of the columns after the date only round, session and weather
    // depend on the event block.
    EXPECT_EQ(rows[0].text(SetupColumn), "Baseline");
    for (int column : {RoundColumn, SessionColumn, WeatherColumn})
        EXPECT_TRUE(rows[0].text(column).isEmpty()) << "column " << column;
}

TEST_F(LoaderTest, ListsAFileWithoutTheMarkerAndShortFilesByNameAlone)
{
    SampleLog notALog;
    notALog.marker = false;
    write("not a log.ld", notALog);
    SampleLog cut;
    cut.fileSize = 1;   // the marker and nothing else
    write("cut.ld", cut);
    SampleLog empty;
    empty.fileSize = 0;
    write("empty.ld", empty);

    const auto rows = load();
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) {
        EXPECT_EQ(row.text(FileColumn), QString::fromStdString(row.fileName.string()));
        // Starts after the file column, the one text such a row has.
        for (int column = NameColumn; column < LogColumnCount; ++column) {
            EXPECT_TRUE(row.text(column).isEmpty()) << row.fileName << " column " << column;
        }
    }
}

TEST_F(LoaderTest, KeepsTheListingOrder)
{
    // Written out of alphabetical order and with mixed-case extensions, all of which must be
    // listed.
    for (const char* name : {"b.ld", "a.LD", "c.ld", "z.ld", "m.Ld"})
        write(name, SampleLog{});
    // A complete log under another extension: the name decides what is listed, so five rows are
    // expected, not six.
    write("notes.txt", SampleLog{});

    // The order is compared with the listing itself, not with a sorted list.
    const auto listed = platform::ListLogFiles(folder.path());
    const auto rows = load();
    ASSERT_EQ(rows.size(), listed.size());
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].fileName, listed[i].name);
}

TEST_F(LoaderTest, MakesHiddenAndReadOnlyLogsNormal)
{
    const auto hidden = write("hidden.ld", SampleLog{});
    const auto readOnly = write("readonly.ld", SampleLog{});
    if (!platform::SetHidden(hidden))
        LW_CANNOT_TEST_HIDING("this file system keeps no user attributes");
    namespace fs = std::filesystem;
    // Read-only as each system keeps it: no write permission here, the attribute on Windows.
    fs::permissions(readOnly, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    const auto rows = load();
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows)
        EXPECT_EQ(row.text(NameColumn), "Driver") << row.fileName;
    // Listed again after the load, because loading is what clears the attributes on disk. The
    // names checked above show that both files were also read.
    for (const auto& file : platform::ListLogFiles(folder.path()))
        EXPECT_EQ(file.attributes, 0u) << file.name;
}

TEST_F(LoaderTest, GivesNoRowsForAnEmptyMissingOrUnusableFolder)
{
    EXPECT_TRUE(LoadLogEntries({}).empty());
    EXPECT_TRUE(LoadLogEntries(folder.path() / "missing/").empty());
    const auto file = write("a.ld", SampleLog{});
    // A file used as a folder gives no rows.
    EXPECT_TRUE(LoadLogEntries(file.string() + "/").empty());
    // The same log loads through its real folder, so the empty result above comes from the path
    // and not from the file.
    EXPECT_TRUE(load().size() == 1u);
}

// A folder typed without its trailing separator lists its logs; they are read from that folder too.
TEST_F(LoaderTest, ReadsTheListedLogsOfAFolderWithoutTrailingSeparator)
{
    write("a.ld", SampleLog{});
    const auto rows = LoadLogEntries(folder.path());
    ASSERT_EQ(rows.size(), 1u);
    // The row count alone would not show that the file was read, since an unreadable log is still
    // listed by name.
    EXPECT_EQ(rows[0].text(NameColumn), "Driver");
}

}  // namespace
}  // namespace lw
