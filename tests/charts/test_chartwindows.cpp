// The lap chart and the progress chart, opened from the main window, offscreen.
#include "chartwindowtest.h"

#include "bests/bestlapsdialog.h"
#include "bestlapsopen.h"
#include "charts/lapchartwindow.h"
#include "loglist/logentry.h"
#include "charts/progresswindow.h"

#include <QAction>
#include <QAccessible>
#include <QCategoryAxis>
#include <QGraphicsSimpleTextItem>
#include <QBarSeries>
#include "charts/slowlapbars.h"
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QScatterSeries>
#include <QTest>
#include <QXYSeries>

#include <functional>

namespace lw::test {
namespace {

// Listed newest first: the rows are in this order.
const std::vector<SeasonLog> Season = {
    {"monza 3.ld", "Monza", "03/01/2005", {0, 108000, 105500, 20000, 107000}},
    {"monza 2.ld", "Monza", "02/01/2005", {104000, 106000}},
    {"no laps.ld", "Monza", "01/15/2005", {}, nullptr, false},
    {"monza 1.ld", "Monza", "01/01/2005", {0, 109000}},
};

// Gives no points for a null series or one of another type, so a missing series shows up as a
// failed comparison instead of a crash.
std::vector<QPointF> Points(const QAbstractSeries* series)
{
    const auto* xy = qobject_cast<const QXYSeries*>(series);
    if (xy == nullptr)
        return {};
    // points() returns a list by value. Keeping it in a local makes begin() and end() belong to
    // the same list.
    const QList<QPointF> points = xy->points();
    return {points.begin(), points.end()};
}

class ChartWindowTest : public ChartTestBase {
protected:
    void SetUp() override
    {
        ChartTestBase::SetUp();
        // OpenSeason asserts that the rows stand in the order of Season. If that fails, googletest
        // skips the test body, so the tests can rely on fixed row numbers.
        OpenSeason(Season);
    }

    // Passes false to leave out the context menu check, which
    // LapChartIsEnabledWhileARowIsHighlighted makes once for itself.
    QAction* LapChartCommand() const { return Command("lapChartAction", false); }

    LapChartWindow* OpenLapChart(int row) const
    {
        // The command is enabled only while a row is highlighted, so this has to come before the
        // trigger.
        Highlight(row);
        LapChartCommand()->trigger();
        auto* chart = window->findChild<LapChartWindow*>();
        EXPECT_NE(chart, nullptr);
        // May be null, since EXPECT_NE only records the failure. Callers assert on the pointer
        // before using it.
        return chart;
    }

    // The bar heights as the chart holds them, and the bars drawn in the best lap's colour.
    static std::vector<qreal> Heights(const ChartWindow& chart)
    {
        // Expects the bars as the chart's first series, in a single set with one value per lap;
        // with other contents the result stays empty and the comparison fails. The window must be
        // showing a chart, because chart() is null while it shows a message.
        std::vector<qreal> heights;
        const auto* series = qobject_cast<QBarSeries*>(chart.chart()->series().value(0));
        if (series == nullptr || series->barSets().size() != 1)
            return heights;
        const QBarSet* set = series->barSets().constFirst();
        for (int i = 0; i < set->count(); ++i)
            heights.push_back(set->at(i));
        return heights;
    }

    // The best lap gets its colour by being selected in the bar set, so the selected indexes are
    // the best laps. As each lap has a bar, even without a time, an index equals the lap number.
    static QList<int> BestBars(const ChartWindow& chart)
    {
        const auto* series = qobject_cast<QBarSeries*>(chart.chart()->series().value(0));
        return series ? series->barSets().constFirst()->selectedBars() : QList<int>{};
    }

    static QString Message(const ChartWindow& chart) { return Child<QLabel>(chart, "chartMessage")->text(); }
};

TEST_F(ChartWindowTest, LapChartIsEnabledWhileARowIsHighlighted)
{
    EXPECT_FALSE(LapChartCommand()->isEnabled());
    EXPECT_TRUE(Child<QMenu>(*window, "logContextMenu")->actions().contains(LapChartCommand()))
        << "not in the list's context menu";
    Highlight(1);
    EXPECT_TRUE(LapChartCommand()->isEnabled());
    // Loading again rebuilds the list without a highlighted row, which has to disable the command
    // too.
    Load(*window);
    EXPECT_FALSE(LapChartCommand()->isEnabled());
}

TEST_F(ChartWindowTest, TheLapChartDrawsEachLapOfTheHighlightedLog)
{
    LapChartWindow* chart = OpenLapChart(0);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->windowTitle(), "Lap chart");
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->windowModality(), Qt::NonModal);
    // Lap 3 has a time of 20000 but is drawn with no height, like lap 0, and keeps its place so
    // that lap 4 stays at index 4. The best of the others is 105500 at lap 2.
    EXPECT_EQ(Heights(*chart), (std::vector<qreal>{0, 108000, 105500, 0, 107000}));
    EXPECT_EQ(BestBars(*chart), QList<int>({2}));
    // The second series is a mark on top of the best bar: x is the lap, y its time.
    EXPECT_EQ(Points(chart->chart()->series().value(1)), (std::vector<QPointF>{{2, 105500}}));
    const QString heading = Child<QLabel>(*chart, "chartHeading")->text();
    // Season gives only the venue and the date. The driver, the car and 14:37 are what the sample
    // logs carry by default.
    for (const char* fact : {"Driver", "Monza", "Ferrari 550 Maranello", "2005/03/01 14:37"})
        EXPECT_TRUE(heading.contains(QString::fromUtf8(fact))) << fact;
}

TEST_F(ChartWindowTest, TheLapChartFollowsTheHighlightedRow)
{
    LapChartWindow* chart = OpenLapChart(0);
    ASSERT_NE(chart, nullptr);

    // The key goes to the list of the main window, not to the chart. No command is triggered, so
    // the open chart has to notice the new row by itself.
    QTest::keyClick(List(*window), Qt::Key_Down);
    EXPECT_EQ(chart->data().dateTime, "2005/02/01 14:37");
    EXPECT_EQ(Heights(*chart), (std::vector<qreal>{104000, 106000}));

    QTest::keyClick(List(*window), Qt::Key_Down);
    // Row 2 is the log without laps: the chart is taken away and the message stands in its place.
    EXPECT_EQ(chart->chart(), nullptr);
    EXPECT_EQ(Message(*chart), "No valid laps");

    // A second "Lap chart…" brings the same window forward.
    LapChartWindow* again = OpenLapChart(3);
    // Being the same pointer, the first window was reused and also recovered from showing a
    // message.
    EXPECT_EQ(again, chart);
    EXPECT_EQ(Heights(*chart), (std::vector<qreal>{0, 109000}));
    EXPECT_EQ(BestBars(*chart), QList<int>({1}));
}

TEST_F(ChartWindowTest, SaveImageWritesThePictureAsPng)
{
    LapChartWindow* chart = OpenLapChart(0);
    ASSERT_NE(chart, nullptr);
    const QString path = QString::fromStdString((logs.path() / "chart.png").string());
    QStringList filters;
    QTimer answer;
    // The click on saveImage returns only once the file dialog is closed, so the dialog must be
    // answered from its own event loop. The timer keeps firing and does nothing until the dialog
    // is up.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        filters = dialog->nameFilters();
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();   // QFileDialog's own accept() is protected
    });
    // Has to run before the click, which blocks.
    answer.start(5);
    Child<QPushButton>(*chart, "saveImage")->click();
    answer.stop();

    // Also proves that the dialog was seen, as filters would otherwise still be empty.
    EXPECT_EQ(filters, QStringList({"*.png"}));
    const QImage saved(path, "PNG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), chart->picture().size());
    EXPECT_GT(saved.width(), 400);
}

TEST_F(ChartWindowTest, CtrlCCopiesThePicture)
{
    LapChartWindow* chart = OpenLapChart(0);
    ASSERT_NE(chart, nullptr);
    // Keyboard shortcuts work only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
    // An image left from before would let the check pass without any copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(chart, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), chart->picture().size());
}

// Runs act while "Best laps" is open, then closes it.
void WithBestLaps(Form1& window, const std::function<void(BestLapsDialog&)>& act)
{
    OpenBestLaps(window, act);
}

TEST_F(ChartWindowTest, ProgressDrawsTheSeasonOfTheSelectedVenueAndCar)
{
    WithBestLaps(*window, [](BestLapsDialog& dialog) {
        auto* progress = Child<QPushButton>(dialog, "progress");
        EXPECT_FALSE(progress->isEnabled());
        QTreeView* table = Child<QTreeView>(dialog, "bestLapsTable");
        // Selecting a whole row, as a click in the table does, is what enables the button.
        table->selectionModel()->select(table->model()->index(0, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ASSERT_TRUE(progress->isEnabled());
        progress->click();

        // The progress chart is a child of the "Best laps" dialog, so it is looked for there and
        // not under the main window.
        auto* chart = dialog.findChild<ProgressWindow*>();
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->windowTitle(), "Progress");
        EXPECT_TRUE(chart->isVisible());
        EXPECT_EQ(chart->windowModality(), Qt::NonModal);
        const QList<QAbstractSeries*> series = chart->chart()->series();
        ASSERT_EQ(series.size(), 4);
        // The x values are milliseconds since the epoch of the local date and time. Every dated
        // log here is from the first of its month at 14:37, so the month is enough.
        const auto at = [](int month) {
            return static_cast<qreal>(QDateTime(QDate(2005, month, 1), QTime(14, 37)).toMSecsSinceEpoch());
        };
        // One point per log, at its best lap, oldest first. The log without laps adds none, which
        // leaves three points for four logs.
        EXPECT_EQ(Points(series[0]),
                  (std::vector<QPointF>{{at(1), 109000}, {at(2), 104000}, {at(3), 105500}}));
        // The current best is marked by a series of its own, here February's 104000.
        EXPECT_EQ(Points(series[2]), (std::vector<QPointF>{{at(2), 104000}}));
        EXPECT_EQ(Points(series[3]), (std::vector<QPointF>{}));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(chart)->role(), QAccessible::Dialog);
        // Closing deletes the window, and the QPointer then turns null. The deletion may wait for
        // the event loop, so the check below waits up to two seconds.
        QPointer<ProgressWindow> shown = chart;
        QTest::keyClick(chart, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&shown] { return shown.isNull(); }, 2000));
    });
}

// The texts written at the top edge of a chart, where the laps above its axis end.
QStringList EdgeTexts(const ChartWindow& chart)
{
    QStringList texts;
    for (const QGraphicsItem* item : chart.chart()->childItems()) {
        // QGraphicsSimpleTextItem is no QObject, so qobject_cast cannot be used here. Only direct
        // children of the chart are looked at.
        if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
            texts.append(text->text());
    }
    return texts;
}

// A session of 2:17-2:19 laps with a slow out lap and a 10:12 pit lap: the axis runs over the
// racing laps, and both slow laps reach its top edge in the muted set, their times written there.
TEST_F(ChartWindowTest, SlowLapsReachTheEdgeOfAnAxisScaledToTheRacingLaps)
{
    sample::SampleLog sample;
    sample.venue = "Donington";
    // Later than the whole season, so after the reload this log is row 0.
    sample.date = "04/01/2005";
    sample.laps->lapTimesMs = {160000, 137900, 138400, 612000, 137400, 139100};
    sample::WriteLog(logs.path() / "pit lap.ld", sample);
    Load(*window);
    LapChartWindow* chart = OpenLapChart(0);
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->data().bars.size(), 6u);

    const auto* times = qobject_cast<QCategoryAxis*>(chart->chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(times, nullptr);
    // The limits only bracket the axis: it must hold the racing laps, 137400 to 139100, and end
    // below the 160000 of the out lap, without fixing the exact rounding.
    EXPECT_GT(times->min(), 120000);
    EXPECT_LE(times->min(), 137400);
    EXPECT_GE(times->max(), 139100);
    EXPECT_LT(times->max(), 160000);
    const qreal top = times->max();
    // Laps 0 and 3 have no height in the normal set, since SlowLapBars draws them; otherwise they
    // would be drawn twice.
    EXPECT_EQ(Heights(*chart), (std::vector<qreal>{0, 137900, 138400, 0, 137400, 139100}));
    const auto* slow = chart->chart()->findChild<SlowLapBars*>();
    ASSERT_NE(slow, nullptr);
    ASSERT_EQ(slow->bars().size(), 2u);
    EXPECT_EQ(slow->bars()[0].lap, 0);
    // The bar ends at the edge of the axis, so its height no longer tells the time. The tool tip
    // and the edge text give the real one: 160000 ms is 2:40,000.
    EXPECT_EQ(slow->bars()[0].height, top);
    EXPECT_EQ(slow->bars()[0].toolTip, "Lap 0: 2:40,000 (out lap)");
    EXPECT_EQ(slow->bars()[1].lap, 3);
    EXPECT_EQ(slow->bars()[1].height, top);
    EXPECT_EQ(slow->bars()[1].toolTip, "Lap 3: 10:12,000 (in lap)");
    EXPECT_EQ(BestBars(*chart), QList<int>({4}));
    EXPECT_EQ(EdgeTexts(*chart), QStringList({"2:40,000", "10:12,000"}));
}

TEST_F(ChartWindowTest, ChartWindowsAreDialogsThatEscCtrlWAndCloseShut)
{
    window->show();
    // The chart is opened once for each way to close. Each round waits until the old window is
    // deleted, so findChild in OpenLapChart cannot return it again.
    ExpectADialogThatEachWayCloses<LapChartWindow>([this] { return OpenLapChart(0); }, "Lap chart", "closeChart");
}

struct PlaceCase {
    const char* label;
    QSize size;
    QRect anchor;
    QRect screen;
    QRect expected;
};

// The chart goes beside the main window where the screen has room, and always fits the screen.
TEST(PlaceBesideTest, BesideTheWindowWhereThereIsRoomAndAlwaysOnTheScreen)
{
    const QRect small(0, 0, 1024, 768);
    const QRect wide(0, 0, 1920, 1080);
    // The places are tried in the order right, left, below. Right of the first window is 100 + 700
    // = 800, and 800 + 820 fits in 1920. In the second case 1700 + 820 does not fit, so the chart
    // goes left to 1000 - 820 = 180. When nothing fits, x becomes 1024 - 820 = 204, which overlaps
    // the main window but stays on the screen.
    const PlaceCase cases[] = {
        {"right of it", {820, 560}, {100, 50, 700, 500}, wide, {800, 50, 820, 560}},
        {"left of it", {820, 560}, {1000, 50, 700, 500}, wide, {180, 50, 820, 560}},
        {"below it", {820, 300}, {100, 0, 800, 400}, small, {100, 400, 820, 300}},
        {"no room: at the screen's right edge", {820, 560}, {0, 0, 700, 500}, small, {204, 0, 820, 560}},
        {"cut to the screen", {1400, 900}, {0, 0, 700, 500}, small, {0, 0, 1024, 768}},
        {"kept below the screen's top", {820, 560}, {1000, -40, 700, 500}, wide, {180, 0, 820, 560}},
    };
    for (const PlaceCase& c : cases) {
        const QRect placed = PlaceBeside(c.size, c.anchor, c.screen);
        EXPECT_EQ(placed, c.expected) << c.label;
        EXPECT_TRUE(c.screen.contains(placed)) << c.label;
    }
}

}  // namespace
}  // namespace lw::test
