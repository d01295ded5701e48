// The commands that read every log, through the window: the same rows, marks, best laps and order
// as plain serial reads of the same files; meanwhile the window paints and shows progress, Esc
// cancels, no other command runs, and closing the window waits for the work to stop. The tests
// slow the reads down through the readers' seam.
#include "test_form1_fixture.h"

#include "damagedlogs.h"
#include "mainwindow/filterbox.h"
#include "logfile/lapanalysis.h"
#include "parallel/logreads.h"
#include "loglist/loglistloader.h"
#include "loglist/logtablemodel.h"
#include "loglist/sorttext.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace lw::test {
namespace {

class ReadWindowTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        window = OpenWindow();
        window->show();
    }

    void TearDown() override
    {
        if (window)
            WaitForReads(*window);
        parallel::SetBeforeLogRead({});
    }

    // Each read waits this long first, and is counted.
    void SlowReads(std::chrono::microseconds pause)
    {
        parallel::SetBeforeLogRead([this, pause](const std::filesystem::path&) {
            ++reads;
            std::this_thread::sleep_for(pause);
        });
    }

    void WriteLogs(int count)
    {
        for (int i = 0; i < count; ++i)
            WriteSample(logs, "log " + std::to_string(i) + ".ld", "03/12/2005", i % 2 ? "Monza" : "Spa");
    }

    const std::vector<LogEntry>& Rows() const
    {
        return window->findChild<LogTableModel*>()->rows();
    }

    std::filesystem::path PathOf(const LogEntry& row) const { return logs.withSeparator().native() + row.fileName.native(); }

    bool Running() const { return window->findChild<BackgroundRead*>()->isRunning(); }
    QProgressBar* Bar() const { return Child<QProgressBar>(*window, "readProgressBar"); }
    QLabel* StatusText() const { return Child<QLabel>(*window, "readProgressText"); }

    void PressEscape() { QTest::keyClick(window.get(), Qt::Key_Escape); }

    std::unique_ptr<Form1> window;
    std::atomic<int> reads{0};
};

// The rows of a plain serial read of every listed log, in the order the load gives them.
std::vector<LogEntry> SerialRows(const std::filesystem::path& folder)
{
    auto candidates = platform::ListLogCandidates(folder);
    std::vector<parallel::LogFacts> facts;
    for (const auto& candidate : candidates)
        facts.push_back(parallel::ReadListedLog(folder, candidate));
    LogTableModel model;
    model.setRows(BuildLogEntries(std::move(candidates), facts));
    model.setSortColumn(DateTimeColumn, Qt::DescendingOrder);
    model.setSorting(true);
    return model.rows();
}

QString SerialBestLap(const std::filesystem::path& path)
{
    const LogFile file(path);
    const LapSummary summary = FindBestLap(file, ReadLogHeader(file));
    if (summary.outcome == LapOutcome::NoLapBlock)
        return QStringLiteral("No valid laps");
    return summary.bestLap ? QString::fromStdString(FormatLapTime(*summary.bestLap)) : QStringLiteral("No valid time");
}

bool SerialIsEmpty(const std::filesystem::path& path)
{
    const LogFile file(path);
    return CountGoodLaps(file, ReadLogHeader(file)) <= 0;
}

std::vector<std::filesystem::path> Names(const std::vector<LogEntry>& rows)
{
    std::vector<std::filesystem::path> names;
    for (const auto& row : rows)
        names.push_back(row.fileName);
    return names;
}

TEST_F(ReadWindowTest, ParallelCommandsGiveWhatSerialReadsGive)
{
    sample::WriteDemoFolder(logs.path(), 400);
    sample::WriteDamagedLogs(logs.path());
    int hidden = 0;
    for (const auto& file : platform::ListLogFiles(logs.withSeparator())) {
        if (++hidden % 9 == 0) {
            ASSERT_TRUE(platform::SetHidden(logs.withSeparator().native() + file.name.native()));
        }
    }
    // Every few logs wait a little, so that the threads finish out of order.
    parallel::SetBeforeLogRead([](const std::filesystem::path& path) {
        if (path.native().size() % 3 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(300));
    });

    Load(*window);
    const std::vector<LogEntry> loaded = Rows();
    parallel::SetBeforeLogRead({});
    const std::vector<LogEntry> serial = SerialRows(logs.withSeparator());
    ASSERT_EQ(loaded.size(), serial.size());
    for (std::size_t i = 0; i < serial.size(); ++i) {
        EXPECT_EQ(loaded[i].fileName, serial[i].fileName) << i;
        for (int column = 0; column < LogColumnCount; ++column)
            EXPECT_EQ(loaded[i].text(column), serial[i].text(column)) << serial[i].fileName << " column " << column;
    }
    for (const auto& file : platform::ListLogFiles(logs.withSeparator()))
        EXPECT_EQ(file.attributes & platform::Hidden, 0u) << file.name;

    ClickAndWait(*window, "MarkEmpty");
    for (const LogEntry& row : Rows())
        EXPECT_EQ(row.checked, SerialIsEmpty(PathOf(row))) << row.fileName;

    ClickAndWait(*window, "SortLap");
    std::vector<std::pair<QString, std::filesystem::path>> expected;
    for (const LogEntry& row : loaded)
        expected.emplace_back(SerialBestLap(PathOf(row)), row.fileName);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return CompareSortText(a.first, b.first) < 0; });
    ASSERT_EQ(Rows().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Rows()[i].fileName, expected[i].second) << i;
        EXPECT_EQ(Rows()[i].text(BestLapColumn), expected[i].first) << expected[i].second;
    }
}

// After a quarter of a second the status bar shows the progress, the window goes on painting, and
// Esc leaves the list and the filter boxes as after a load of an empty folder.
TEST_F(ReadWindowTest, EscapeCancelsALoadWhileTheWindowPaints)
{
    constexpr int Count = 3000;
    WriteLogs(Count);
    Load(*window);
    ASSERT_EQ(Rows().size(), static_cast<std::size_t>(Count));
    SlowReads(std::chrono::milliseconds(3));

    Child<QPushButton>(*window, "loadfile")->click();
    EXPECT_FALSE(Bar()->isVisible());
    EXPECT_EQ(List(*window)->model()->rowCount(), 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Bar()->isVisible(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return StatusText()->text().contains(QStringLiteral("of 3,000")); }, 10000));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Reading logs: [0-9,]+ of 3,000$"))
                    .match(StatusText()->text())
                    .hasMatch())
        << StatusText()->text().toStdString();
    int paints = 0;
    struct PaintCounter : QObject {
        int& count;
        explicit PaintCounter(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint;
            return false;
        }
    } counter(paints);
    window->statusBar()->installEventFilter(&counter);
    Bar()->installEventFilter(&counter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints > 0; }, 10000));
    ASSERT_TRUE(Running());

    PressEscape();
    WaitForReads(*window);
    EXPECT_LT(reads.load(), Count);
    EXPECT_EQ(List(*window)->model()->rowCount(), 0);
    for (int box = 0; box < FilterBoxCount; ++box)
        EXPECT_EQ(Child<FilterBox>(*window, QStringLiteral("Combo1_%1").arg(box).toLatin1().constData())->count(), 0)
            << box;
    EXPECT_EQ(StatusText()->text(), QStringLiteral("Load cancelled"));
    EXPECT_TRUE(StatusText()->isVisible());
    EXPECT_FALSE(Bar()->isVisible());

    parallel::SetBeforeLogRead({});
    Load(*window);
    EXPECT_EQ(Rows().size(), static_cast<std::size_t>(Count));
    EXPECT_FALSE(StatusText()->isVisible());
}

// A cancelled lap command changes no check mark, best lap or sort; a click meanwhile runs nothing.
TEST_F(ReadWindowTest, CancelledLapCommandsChangeNothing)
{
    WriteLogs(300);
    Load(*window);
    QAbstractItemModel* model = List(*window)->model();
    model->setData(model->index(0, FileColumn), Qt::Checked, Qt::CheckStateRole);
    const std::vector<LogEntry> before = Rows();
    SlowReads(std::chrono::milliseconds(20));

    for (const char* command : {"SortLap", "MarkEmpty"}) {
        Child<QPushButton>(*window, command)->click();
        ASSERT_TRUE(Running()) << command;
        QTest::mouseClick(Child<QPushButton>(*window, "CheckAll"), Qt::LeftButton);
        PressEscape();
        WaitForReads(*window);
        EXPECT_EQ(Names(Rows()), Names(before)) << command;
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(Rows()[i].checked, before[i].checked) << command << " row " << i;
            EXPECT_EQ(Rows()[i].text(BestLapColumn), QString()) << command << " row " << i;
        }
        EXPECT_EQ(Child<QPushButton>(*window, "SortLap")->text(), QStringLiteral("Sort by lap time")) << command;
        EXPECT_NE(StatusText()->text(), QStringLiteral("Load cancelled")) << command;
    }
    EXPECT_LT(reads.load(), 2 * 300);
}

// The commands go at once when a read starts; the controls go grey only once it has lasted as long
// as the progress takes to appear, and come back after it, so that a quick read greys nothing out.
// A pick in a filter box or a header click that reaches the window meanwhile (as an assistive
// tool's would, past the swallowed input) does nothing.
TEST_F(ReadWindowTest, ControlsGoGreyOnlyWhileAReadLasts)
{
    WriteLogs(20);
    Load(*window);
    auto* venues = Child<FilterBox>(*window, "Combo1_1");
    ASSERT_EQ(venues->count(), 2);
    int greyed = 0;
    struct EnabledChanges : QObject {
        int& count;
        explicit EnabledChanges(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::EnabledChange;
            return false;
        }
    } changes(greyed);
    venues->installEventFilter(&changes);
    Load(*window);
    EXPECT_EQ(greyed, 0) << "a quick load greys nothing out";

    const auto* model = window->findChild<LogTableModel*>();
    const int sortedBy = model->sortColumn();
    SlowReads(std::chrono::milliseconds(300));
    Child<QPushButton>(*window, "MarkEmpty")->click();
    ASSERT_TRUE(Running());
    EXPECT_FALSE(Child<QPushButton>(*window, "loadfile")->isEnabled());
    EXPECT_TRUE(venues->isEnabled());
    emit venues->picked(0);
    emit List(*window)->header()->sectionClicked(VenueColumn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !venues->isEnabled(); }, 10000));
    EXPECT_TRUE(Running());
    WaitForReads(*window);
    EXPECT_TRUE(venues->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*window, "loadfile")->isEnabled());
    EXPECT_FALSE(venues->locked()) << "no filter step was taken";
    EXPECT_EQ(Rows().size(), 20u);
    EXPECT_EQ(model->sortColumn(), sortedBy);
}

TEST_F(ReadWindowTest, ClosingTheWindowWaitsForTheWorkToStop)
{
    WriteLogs(3000);
    SlowReads(std::chrono::milliseconds(5));
    Child<QPushButton>(*window, "loadfile")->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return reads.load() >= 20; }, 10000));

    EXPECT_TRUE(window->close());
    EXPECT_FALSE(Running());
    const int readsAtClose = reads.load();
    EXPECT_LT(readsAtClose, 3000);
    QTest::qWait(100);
    EXPECT_EQ(reads.load(), readsAtClose);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace lw::test
