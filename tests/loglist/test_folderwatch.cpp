// The log list following its folder through the system's real change notifications, on a
// temporary folder: logs written, removed and renamed from outside, while the user's filter
// steps, search, sort, check marks and highlighted row stay as they were.
#include "loglist/folderfollower.h"
#include "loglist/folderwatch.h"

#include "loglist/filters.h"
#include "loglist/folderlisting.h"
#include "loglist/lapcommands.h"
#include "loglist/laptimerange.h"
#include "loglist/lapmessages.h"
#include "loglist/loglist.h"
#include "loglist/loglistloader.h"
#include "loglist/logsearch.h"
#include "loglist/logtablemodel.h"
#include "operations/fileoperations.h"
#include "parallel/logreads.h"
#include "samplelog.h"
#include "tempfolder.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QFileSystemWatcher>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <set>

namespace lw {
namespace {

namespace fs = std::filesystem;

// Long enough for the quiet time, the stillness of a new log and its read on a loaded machine.
constexpr int ArrivalTimeout = 15000;

sample::SampleLog Log(const char* venue, const char* time, std::vector<std::uint32_t> laps = {95000, 93500})
{
    sample::SampleLog log;
    log.venue = venue;
    log.time = time;
    log.laps = sample::LapBlock{};
    log.laps->lapTimesMs = std::move(laps);
    return log;
}

QStringList Files(const LogList& list)
{
    QStringList files;
    for (const LogEntry& row : list.rows())
        files.append(row.text(FileColumn));
    return files;
}

class FolderWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = temp.path();
        sample::WriteLog(folder / "a.ld", Log("Monza", "10:00"));
        sample::WriteLog(folder / "b.ld", Log("Spa", "11:00"));
        sample::WriteLog(folder / "c.ld", Log("Monza", "12:00"));
    }

    void TearDown() override { parallel::SetBeforeLogRead({}); }

    // Load/Refresh, then the list follows the folder from its first look on.
    void Load()
    {
        QSignalSpy looked(&follower.watch(), &FolderWatch::looked);
        list.beginListing(folder);
        list.showListed(LoadLogEntries(folder));
        follower.followListed();
        ASSERT_TRUE(looked.wait(ArrivalTimeout));
    }

    int RowOf(const QString& file) const { return static_cast<int>(Files(list).indexOf(file)); }

    bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, ArrivalTimeout); }

    test::TempFolder temp;
    fs::path folder;
    LogList list;
    QAbstractItemModelTester modelTester{list.model(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester shownTester{list.shown(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    FolderFollower follower{list};
};

TEST_F(FolderWatchTest, ALogWrittenSlowlyAppearsOnceAndWhole)
{
    Load();
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reported(&follower, &FolderFollower::reported);
    const std::string bytes = sample::BuildLog(Log("Brno", "13:00"));
    {
        std::ofstream out(folder / "d.ld", std::ios::binary);
        // A part every 300 ms: the writer never stops for as long as a log must be still.
        const std::size_t part = bytes.size() / 6 + 1;
        for (std::size_t written = 0; written < bytes.size(); written += part) {
            out.write(bytes.data() + written, static_cast<std::streamsize>(std::min(part, bytes.size() - written)));
            out.flush();
            QTest::qWait(300);
            EXPECT_EQ(RowOf("d.ld"), -1) << "shown after " << written << " bytes";
        }
    }
    ASSERT_TRUE(WaitFor([&] { return RowOf("d.ld") >= 0; }));
    const LogEntry& row = list.rows()[static_cast<size_t>(RowOf("d.ld"))];
    EXPECT_EQ(row.text(VenueColumn), "Brno");
    EXPECT_EQ(row.text(DateTimeColumn), "2005/03/12 13:00");
    EXPECT_EQ(inserted.count(), 1);
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported[0][0].toString(), "1 new log");
    // Newest first: the new log's place in the date order.
    EXPECT_EQ(Files(list), QStringList({"d.ld", "c.ld", "b.ld", "a.ld"}));
}

TEST_F(FolderWatchTest, OnlyTheNewLogIsRead)
{
    Load();
    std::mutex lock;
    std::vector<fs::path> read;
    parallel::SetBeforeLogRead([&](const fs::path& path) {
        const std::lock_guard guard(lock);
        read.push_back(path.filename());
    });
    sample::WriteLog(folder / "d.ld", Log("Brno", "13:00"));
    ASSERT_TRUE(WaitFor([&] { return RowOf("d.ld") >= 0; }));
    const std::lock_guard guard(lock);
    EXPECT_EQ(read, std::vector<fs::path>{"d.ld"});
}

// Following turned on after a filter step took logs out: those logs are no new logs and are not
// read again; only the log that came meanwhile is.
TEST_F(FolderWatchTest, FollowingTurnedOnAfterAFilterStepReadsOnlyWhatCame)
{
    follower.setEnabled(false);
    list.beginListing(folder);
    list.showListed(LoadLogEntries(folder));
    ASSERT_TRUE(list.applyFilterStep(VenueBox, "Monza"));
    ASSERT_EQ(Files(list), QStringList({"c.ld", "a.ld"}));
    std::mutex lock;
    std::vector<fs::path> read;
    parallel::SetBeforeLogRead([&](const fs::path& path) {
        const std::lock_guard guard(lock);
        read.push_back(path.filename());
    });
    QSignalSpy reported(&follower, &FolderFollower::reported);
    sample::WriteLog(folder / "d.ld", Log("Monza", "13:00"));
    follower.setEnabled(true);
    ASSERT_TRUE(WaitFor([&] { return RowOf("d.ld") >= 0 && !follower.busy(); }));
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported[0][0].toString(), "1 new log");
    EXPECT_EQ(Files(list), QStringList({"d.ld", "c.ld", "a.ld"}));
    const std::lock_guard guard(lock);
    EXPECT_EQ(read, std::vector<fs::path>{"d.ld"});
}

// A burst of new logs (a copy from another machine) goes into the list a part at a time, and how
// far it is shows until the last part is in.
TEST_F(FolderWatchTest, ABurstOfNewLogsShowsHowFarItIs)
{
    Load();
    const std::size_t burst = FolderFollower::RowsAtOnce + 50;
    for (std::size_t k = 0; k < burst; ++k)
        sample::WriteLog(folder / ("copied " + std::to_string(k) + ".ld"), Log("Brno", "13:00"));
    QSignalSpy progress(&follower, &FolderFollower::readProgress);
    QSignalSpy ended(&follower, &FolderFollower::readEnded);
    QSignalSpy reported(&follower, &FolderFollower::reported);
    ASSERT_TRUE(WaitFor([&] { return list.rows().size() == burst + 3 && !follower.busy(); }));
    ASSERT_GE(progress.count(), 2);
    const auto last = progress.count() - 1;
    EXPECT_EQ(progress[last - 1][0].value<std::size_t>(), FolderFollower::RowsAtOnce);
    EXPECT_EQ(progress[last][0].value<std::size_t>(), burst);
    EXPECT_EQ(progress[last][1].value<std::size_t>(), burst);
    EXPECT_EQ(ended.count(), 1);
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported[0][0].toString(), QStringLiteral("%1 new logs").arg(burst));
}

TEST_F(FolderWatchTest, ADeleteFromOutsideRemovesTheRowWithItsCheckMark)
{
    Load();
    list.setMarks({RowOf("b.ld")}, {true});
    QSignalSpy reported(&follower, &FolderFollower::reported);
    fs::remove(folder / "b.ld");
    ASSERT_TRUE(WaitFor([&] { return RowOf("b.ld") < 0; }));
    EXPECT_EQ(Files(list), QStringList({"c.ld", "a.ld"}));
    EXPECT_FALSE(list.model()->anyChecked());
    ASSERT_TRUE(WaitFor([&] { return reported.count() == 1; }));
    EXPECT_EQ(reported[0][0].toString(), "1 log gone");
}

TEST_F(FolderWatchTest, ARenameFromOutsideKeepsTheCheckMarkWithTheLog)
{
    Load();
    list.setMarks({RowOf("a.ld")}, {true});
    fs::rename(folder / "a.ld", folder / "Monza best.ld");
    ASSERT_TRUE(WaitFor([&] { return RowOf("Monza best.ld") >= 0; }));
    EXPECT_EQ(RowOf("a.ld"), -1);
    EXPECT_TRUE(list.rows()[static_cast<size_t>(RowOf("Monza best.ld"))].checked);
    EXPECT_EQ(std::count_if(list.rows().begin(), list.rows().end(), [](const LogEntry& row) { return row.checked; }), 1);
}

// The user's filter step, search, sort and highlighted row before and after each change from outside.
TEST_F(FolderWatchTest, StepsSearchSortAndTheHighlightedRowSurviveEachChange)
{
    sample::WriteLog(folder / "e.ld", Log("Monza", "09:00"));
    Load();
    ASSERT_TRUE(list.applyFilterStep(VenueBox, "Monza"));
    list.model()->setSortColumn(FileColumn, Qt::AscendingOrder);
    list.shown()->setSearchText("Driver");
    QItemSelectionModel highlight(list.shown());
    const auto highlightFile = [&](const QString& file) {
        const int row = RowOf(file);
        highlight.setCurrentIndex(list.shown()->mapFromSource(list.model()->index(row, 0)),
                                  QItemSelectionModel::ClearAndSelect);
    };
    const auto highlighted = [&] {
        return list.model()->data(list.shown()->mapToSource(highlight.currentIndex())).toString();
    };
    highlightFile("c.ld");
    ASSERT_EQ(Files(list), QStringList({"a.ld", "c.ld", "e.ld"}));

    struct Change {
        const char* what;
        std::function<void()> make;
        QStringList after;
    };
    const Change changes[] = {
        {"a new log of the venue", [&] { sample::WriteLog(folder / "b2.ld", Log("Monza", "15:00")); },
         {"a.ld", "b2.ld", "c.ld", "e.ld"}},
        {"a new log of another venue", [&] { sample::WriteLog(folder / "f.ld", Log("Spa", "16:00")); },
         {"a.ld", "b2.ld", "c.ld", "e.ld"}},
        {"a rename", [&] { fs::rename(folder / "e.ld", folder / "0 first.ld"); }, {"0 first.ld", "a.ld", "b2.ld", "c.ld"}},
        {"a delete", [&] { fs::remove(folder / "a.ld"); }, {"0 first.ld", "b2.ld", "c.ld"}},
    };
    for (const Change& change : changes) {
        QSignalSpy reported(&follower, &FolderFollower::reported);
        change.make();
        ASSERT_TRUE(WaitFor([&] { return reported.count() > 0 && !follower.busy(); })) << change.what;
        EXPECT_EQ(Files(list), change.after) << change.what;
        EXPECT_EQ(list.filterSteps(), (std::vector<FilterStep>{{VenueBox, "Monza"}})) << change.what;
        EXPECT_EQ(list.filterEntries(VenueBox), QStringList()) << change.what;
        EXPECT_TRUE(list.shown()->searching()) << change.what;
        EXPECT_EQ(list.shown()->rowCount(), static_cast<int>(change.after.size())) << change.what;
        EXPECT_EQ(list.model()->sortColumn(), FileColumn) << change.what;
        EXPECT_EQ(highlighted(), "c.ld") << change.what;
    }
}

TEST_F(FolderWatchTest, ANewLogGetsItsBestLapWhenTheColumnWasFilled)
{
    Load();
    list.fillBestLaps(BestLapTexts(folder, list.rows()), [] {});
    sample::WriteLog(folder / "d.ld", Log("Brno", "13:00", {101250, 99875}));
    ASSERT_TRUE(WaitFor([&] { return RowOf("d.ld") >= 0; }));
    EXPECT_EQ(list.rows()[static_cast<size_t>(RowOf("d.ld"))].bestLap, "1:39,875");
    EXPECT_EQ(list.rows()[static_cast<size_t>(RowOf("a.ld"))].bestLap, "1:33,500");
}

// The lap-time range holds: a new log whose best lap lies in it is listed, one outside it is kept
// with the step and comes back when the step is undone.
TEST_F(FolderWatchTest, NewLogsObeyTheLapTimeRange)
{
    Load();
    list.fillBestLaps(BestLapTexts(folder, list.rows()), [] {});
    ASSERT_TRUE(list.applyFilterStep(LapTimeRangeStep, LapTimeRangeKey({std::nullopt, 100000})));
    ASSERT_EQ(Files(list), QStringList({"c.ld", "b.ld", "a.ld"}));
    QSignalSpy reported(&follower, &FolderFollower::reported);
    sample::WriteLog(folder / "slow.ld", Log("Brno", "13:00", {112000, 110500}));
    sample::WriteLog(folder / "quick.ld", Log("Brno", "14:00", {101250, 99875}));
    ASSERT_TRUE(WaitFor([&] { return reported.count() > 0 && !follower.busy(); }));
    ASSERT_TRUE(WaitFor([&] { return list.loadedCount() == 5; }));
    EXPECT_EQ(Files(list), QStringList({"quick.ld", "c.ld", "b.ld", "a.ld"}));
    ASSERT_TRUE(list.undoFilterStep());
    ASSERT_GE(RowOf("slow.ld"), 0);
    EXPECT_EQ(list.rows()[static_cast<size_t>(RowOf("slow.ld"))].bestLap, "1:50,500");
}

// A command filled the Best lap column while new logs were being read without it: they get their
// best laps before they go in, and the range that the command applied holds for them.
TEST_F(FolderWatchTest, LogsReadWhileTheBestLapsWereFilledGetThemBeforeTheyGoIn)
{
    Load();
    // The read of what the watch found has begun; the window's command that fills the column
    // starts now.
    QObject::connect(&follower.watch(), &FolderWatch::changesFound, &list, [this] { list.setBusy(true); },
                     Qt::SingleShotConnection);
    sample::WriteLog(folder / "slow.ld", Log("Brno", "13:00", {112000, 110500}));
    sample::WriteLog(folder / "quick.ld", Log("Brno", "14:00", {101250, 99875}));
    ASSERT_TRUE(WaitFor([&] { return list.busy(); }));
    EXPECT_EQ(list.loadedCount(), 3);
    list.fillBestLaps(BestLapTexts(folder, list.rows()), [] {});
    ASSERT_TRUE(list.applyFilterStep(LapTimeRangeStep, LapTimeRangeKey({std::nullopt, 100000})));
    list.setBusy(false);
    ASSERT_TRUE(WaitFor([&] { return list.loadedCount() == 5 && !follower.busy(); }));
    EXPECT_EQ(Files(list), QStringList({"quick.ld", "c.ld", "b.ld", "a.ld"}));
    EXPECT_EQ(list.rows()[static_cast<size_t>(RowOf("quick.ld"))].bestLap, "1:39,875");
    ASSERT_TRUE(list.undoFilterStep());
    ASSERT_GE(RowOf("slow.ld"), 0);
    EXPECT_EQ(list.rows()[static_cast<size_t>(RowOf("slow.ld"))].bestLap, "1:50,500");
}

// The laps of a log without a lap block of its own come from its .ldx sidecar: a sidecar that
// arrives alone, or changes, has its log read again and its row's best lap updated in place.
TEST_F(FolderWatchTest, ASidecarThatArrivesOrChangesUpdatesItsLogsLaps)
{
    sample::SampleLog withoutLaps = Log("Brno", "13:00");
    withoutLaps.laps = std::nullopt;
    sample::WriteLog(folder / "d.ld", withoutLaps);
    Load();
    list.fillBestLaps(BestLapTexts(folder, list.rows()), [] {});
    const auto bestOf = [&](const char* file) { return list.rows()[static_cast<size_t>(RowOf(file))].bestLap; };
    const QString before = bestOf("d.ld");
    ASSERT_EQ(before, NoValidLaps);
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reported(&follower, &FolderFollower::reported);
    // Written beside it and put in its place, as writers replace a file: a write into a file
    // need not notify its folder.
    const auto writeSidecar = [&](const std::string& beacons) {
        std::ofstream(folder / "d.ldx.part", std::ios::binary) << beacons;
        fs::rename(folder / "d.ldx.part", folder / "d.ldx");
    };
    const std::string start = "<?xml version=\"1.0\"?>\n<LDXFile Version=\"1.6\">\n <Layers>\n  <Layer>\n   <MarkerBlock>\n"
                              "    <MarkerGroup Name=\"Beacons\" Index=\"0\">\n";
    const std::string end = "    </MarkerGroup>\n   </MarkerBlock>\n  </Layer>\n </Layers>\n</LDXFile>\n";
    const auto beacon = [](const char* time) {
        return std::string("     <Marker ClassName=\"BCN\" Name=\"x\" Flags=\"13\" Time=\"") + time + "\"/>\n";
    };
    writeSidecar(start + beacon("95000000") + beacon("188500000") + end);   // laps of 95 and 93.5 seconds
    ASSERT_TRUE(WaitFor([&] { return bestOf("d.ld") != before && !follower.busy(); }));
    EXPECT_EQ(bestOf("d.ld"), "1:33,500");
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported[0][0].toString(), "1 log changed");
    writeSidecar(start + beacon("95000000") + beacon("188500000") + beacon("280000000") + end);   // and 91.5
    ASSERT_TRUE(WaitFor([&] { return bestOf("d.ld") == "1:31,500" && !follower.busy(); }));
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(list.rows().size(), 4u);
    EXPECT_EQ(bestOf("a.ld"), "1:33,500");
}

TEST_F(FolderWatchTest, ALogChangedFromOutsideIsReadAgainAndUpdatedInPlace)
{
    Load();
    list.setMarks({RowOf("b.ld")}, {true});
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(list.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reported(&follower, &FolderFollower::reported);
    sample::WriteLog(folder / "b.ld", Log("Imola", "11:00", {90000, 91000, 92000}));
    // A write into a file need not notify its folder: a new file beside it does.
    sample::WriteLog(folder / "z.ld", Log("Brno", "08:00"));
    ASSERT_TRUE(WaitFor([&] { return RowOf("b.ld") >= 0 && list.rows()[static_cast<size_t>(RowOf("b.ld"))].text(VenueColumn) == "Imola"; }));
    EXPECT_TRUE(list.rows()[static_cast<size_t>(RowOf("b.ld"))].checked);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(inserted.count(), 1) << "z.ld alone";
    ASSERT_TRUE(WaitFor([&] { return reported.count() > 0; }));
    EXPECT_EQ(reported.last()[0].toString(), "1 new log, 1 log changed");
}

// What Form1 does for a rename typed into the File column: the file, then its row.
TEST_F(FolderWatchTest, TheProgramsOwnRenameMakesOneUpdate)
{
    Load();
    QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(list.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reported(&follower, &FolderFollower::reported);
    QSignalSpy looked(&follower.watch(), &FolderWatch::looked);
    const int row = RowOf("b.ld");
    ASSERT_EQ(operations::RenameLog(folder, "b.ld", "Spa qualifying.ld"), operations::RenameResult::Renamed);
    list.model()->setFileName(row, "Spa qualifying.ld");
    ASSERT_TRUE(looked.wait(ArrivalTimeout));
    ASSERT_TRUE(WaitFor([&] { return !follower.busy(); }));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(inserted.count() + removed.count(), 0);
    EXPECT_EQ(reported.count(), 0);
    EXPECT_EQ(Files(list), QStringList({"c.ld", "Spa qualifying.ld", "a.ld"}));
}

TEST_F(FolderWatchTest, WhileHeldNothingChangesAndTheEventsComeAfter)
{
    Load();
    list.setBusy(true);
    sample::WriteLog(folder / "d.ld", Log("Brno", "13:00"));
    fs::remove(folder / "a.ld");
    // Past the quiet time and the stillness of the new log: nothing may have come meanwhile.
    QTest::qWait(static_cast<int>((FolderWatch::QuietTime + FolderListing::StillTime).count()) * 2);
    EXPECT_EQ(Files(list), QStringList({"c.ld", "b.ld", "a.ld"}));
    list.setBusy(false);
    ASSERT_TRUE(WaitFor([&] { return RowOf("d.ld") >= 0 && RowOf("a.ld") < 0; }));
}

TEST_F(FolderWatchTest, AVanishedFolderLeavesTheListAndTheWatchResumesWhenItIsBack)
{
    Load();
    QSignalSpy noted(&follower, &FolderFollower::noted);
    QSignalSpy reported(&follower, &FolderFollower::reported);
    const fs::path away = temp.path().string() + "-away";
    fs::rename(folder, away);
    ASSERT_TRUE(WaitFor([&] { return noted.count() == 1; }));
    EXPECT_EQ(noted[0][0].toString(), "The log folder is gone; the list stays as it is until the folder is back");
    EXPECT_EQ(Files(list), QStringList({"c.ld", "b.ld", "a.ld"}));
    fs::remove(away / "a.ld");
    fs::rename(away, folder);
    ASSERT_TRUE(WaitFor([&] { return RowOf("a.ld") < 0; }));
    EXPECT_EQ(reported[0][0].toString(), "The log folder is back");
    sample::WriteLog(folder / "d.ld", Log("Brno", "13:00"));
    ASSERT_TRUE(WaitFor([&] { return RowOf("d.ld") >= 0; }));
    EXPECT_EQ(noted.count(), 1);
}

// A system that refuses to watch the folder (too many watches, a file system without
// notifications): the list says so once, stops following, and Load/Refresh still reads the folder.
TEST_F(FolderWatchTest, AFolderTheSystemCannotWatchIsSaidOnceAndLoadRefreshStillReadsIt)
{
    int requests = 0;
    follower.watch().setWatchRequest([&requests](QFileSystemWatcher&, const QString&) {
        ++requests;
        return false;
    });
    QSignalSpy noted(&follower, &FolderFollower::noted);
    QSignalSpy looked(&follower.watch(), &FolderWatch::looked);
    for (int load = 0; load < 2; ++load) {
        list.beginListing(folder);
        list.showListed(LoadLogEntries(folder));
        follower.followListed();
        EXPECT_FALSE(follower.watch().following());
        EXPECT_FALSE(follower.busy());
    }
    EXPECT_EQ(requests, 2);
    ASSERT_EQ(noted.count(), 1);
    EXPECT_EQ(noted[0][0].toString(), "The log folder cannot be followed on this system; Load/Refresh reads it again");
    sample::WriteLog(folder / "d.ld", Log("Brno", "13:00"));
    // Longer than a look of a followed folder would take to list it.
    QTest::qWait(static_cast<int>((FolderWatch::QuietTime + FolderListing::StillTime).count()) * 2);
    EXPECT_EQ(RowOf("d.ld"), -1);
    EXPECT_EQ(looked.count(), 0);
    list.beginListing(folder);
    list.showListed(LoadLogEntries(folder));
    EXPECT_GE(RowOf("d.ld"), 0);
}

}  // namespace
}  // namespace lw
