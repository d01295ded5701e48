// The comparisons of several logs, opened from the main window, offscreen.
#include "chartwindowtest.h"

#include "charts/lapcomparewindow.h"
#include "charts/setupcomparewindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QChart>
#include <QFileDialog>
#include <QLineSeries>
#include <QScatterSeries>
#include <QClipboard>
#include <QMenu>
#include <QTest>

namespace lw::test {
namespace {

// Listed newest first: the rows are in this order.
const std::vector<SeasonLog> Season = {
    {"monza 3.ld", "Monza", "03/01/2005", {0, 108000, 105500, 20000, 107000}, "Fuel\t60 L\r\nWing\t3\r\nBias\t58\r\n"},
    {"monza 2.ld", "Monza", "02/01/2005", {104000, 106000}, "Fuel\t60 L\r\nWing\t5\r\n"},
    {"spa 1.ld", "Spa", "01/01/2005", {139000, 0, 138500}, "Fuel\t80 L\r\n"},
};

class CompareWindowTest : public ChartTestBase {
protected:
    void SetUp() override
    {
        ChartTestBase::SetUp();
        OpenSeason(Season);
    }

    // Reads the cells as displayed: the setting's name first, then one value per compared log.
    static QStringList TableRow(const SetupCompareWindow& compare, int row)
    {
        const QAbstractItemModel* model = Child<QTreeView>(compare, "setupComparison")->model();
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        return cells;
    }

    static int RowCount(const SetupCompareWindow& compare)
    {
        return Child<QTreeView>(compare, "setupComparison")->model()->rowCount();
    }
};

TEST_F(CompareWindowTest, CompareSetupsShowsTwoSetupsSideBySide)
{
    Check(0);
    // With a single log checked, the highlighted one makes up the pair.
    Highlight(1);
    QAction* compare = Command("compareSetupsAction");
    EXPECT_EQ(compare->text(), "Compare setups…");
    compare->trigger();
    auto* setups = window->findChild<SetupCompareWindow*>();
    ASSERT_NE(setups, nullptr);
    EXPECT_EQ(setups->windowTitle(), "Compare setups");
    // The comparison is a child of the main window, which is how findChild gets it, and still a
    // window of its own.
    EXPECT_TRUE(setups->isWindow());
    const QAbstractItemModel* model = Child<QTreeView>(*setups, "setupComparison")->model();
    // The highlighted log comes first, the checked one beside it.
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Monza, Ferrari 550 Maranello, 2005/01/02 14:37, monza 2.ld");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Monza, Ferrari 550 Maranello, 2005/01/03 14:37, monza 3.ld");
    // The rows are the union of both setups. Fuel and Wing come from the first log, and Bias,
    // which only monza 3 has, follows them.
    ASSERT_EQ(RowCount(*setups), 3);
    EXPECT_EQ(TableRow(*setups, 0), QStringList({"Fuel", "60 L", "60 L"}));
    EXPECT_EQ(TableRow(*setups, 1), QStringList({"Wing", "5", "3"}));
    // A setting that one log lacks shows as an empty cell and counts as a difference.
    EXPECT_EQ(TableRow(*setups, 2), QStringList({"Bias", "", "58"}));
    EXPECT_FALSE(model->index(0, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(), DifferingRowColour());
    // The difference is also given as text, so that it does not depend on seeing the row colour.
    EXPECT_EQ(model->index(2, 0).data(Qt::AccessibleDescriptionRole).toString(), "differs");

    auto* only = Child<QCheckBox>(*setups, "onlyDifferences");
    EXPECT_EQ(only->text(), "Only differences");
    // Clicks near the left edge, on the box itself, because the middle of a wide check box can lie
    // outside the part that reacts.
    QTest::mouseClick(only, Qt::LeftButton, {}, QPoint(4, only->height() / 2));
    ASSERT_EQ(RowCount(*setups), 2);
    // Fuel is 60 L in both logs and drops out, so Wing moves up to row 0.
    EXPECT_EQ(TableRow(*setups, 0), QStringList({"Wing", "5", "3"}));

    QApplication::clipboard()->clear();
    QTest::mouseClick(Child<QPushButton>(*setups, "copySetups"), Qt::LeftButton);
    // The copy holds what the table shows at that moment, so Fuel is missing. Cells are split by
    // tabs and rows end with a newline; the empty Bias cell leaves two tabs in a row.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "Setting\tMonza, Ferrari 550 Maranello, 2005/01/02 14:37, monza 2.ld\t"
              "Monza, Ferrari 550 Maranello, 2005/01/03 14:37, monza 3.ld\nWing\t5\t3\nBias\t\t58\n");

    // Turns null when the window is deleted, which is how closing is told from merely hiding.
    const QPointer<SetupCompareWindow> open(setups);
    ASSERT_TRUE(QTest::qWaitForWindowActive(setups));
    QTest::keyClick(setups, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return open.isNull(); }, 2000)) << "Esc left the window open";
}

TEST_F(CompareWindowTest, CompareSetupsWantsExactlyTwoLogs)
{
    Check(0);
    Check(1);
    Check(2);
    // Must exist before the command runs, because the message box blocks the trigger until it is
    // answered.
    MessageBoxAnswerer answer({QMessageBox::Ok});
    Command("compareSetupsAction")->trigger();
    // Stops here if no box came up, since seen()[0] would not exist.
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(answer.seen()[0].title, "Compare setups");
    EXPECT_TRUE(answer.seen()[0].text.contains("exactly two")) << answer.seen()[0].text.toStdString();
    EXPECT_EQ(window->findChild<SetupCompareWindow*>(), nullptr);
}

// Like the chart windows, the setup comparison is a dialog on the main window's screen that Esc,
// Ctrl+W and its "Close" shut.
TEST_F(CompareWindowTest, TheSetupComparisonIsADialogThatEscCtrlWAndCloseShut)
{
    window->show();
    Check(0);
    Check(2);
    ExpectADialogThatEachWayCloses<SetupCompareWindow>(
        [this] {
            Command("compareSetupsAction")->trigger();
            auto* setups = window->findChild<SetupCompareWindow*>();
            // Returns the null pointer so that the caller's assertion reports it; the checks below
            // would dereference it.
            if (setups == nullptr)
                return setups;
            // Both logs are checked and none is highlighted, so the columns follow the list: monza
            // 3, then spa 1.
            EXPECT_EQ(TableRow(*setups, 0), QStringList({"Fuel", "60 L", "80 L"}));
            // The frame is included, so the title bar has to fit the usable part of the screen as
            // well.
            EXPECT_TRUE(window->screen()->availableGeometry().contains(setups->frameGeometry()));
            return setups;
        },
        "Compare setups", "closeWindow");
}

// The lap times of every line of log (its label as the series' name), in lap order, as drawn.
std::vector<QPointF> LinePoints(const QChart& chart, const QString& label)
{
    std::vector<QPointF> points;
    for (QAbstractSeries* series : chart.series()) {
        // Scatter series such as the stars are no QLineSeries and are skipped here.
        const auto* line = qobject_cast<QLineSeries*>(series);
        if (line == nullptr || line->name() != label)
            continue;
        for (const QPointF& point : line->points())
            points.push_back(point);
    }
    return points;
}

TEST_F(CompareWindowTest, CompareLapsDrawsOneLineALogWithGapsBestsAndTheEdge)
{
    // The lap listing counts from 0. The first lap of monza 3 has no time, another is short: gaps in its line.
    Check(0);
    Check(1);
    Check(2);
    QAction* compare = Command("compareLapsAction");
    EXPECT_EQ(compare->text(), "Compare laps…");
    compare->trigger();
    auto* laps = window->findChild<LapCompareWindow*>();
    ASSERT_NE(laps, nullptr);
    EXPECT_EQ(laps->windowTitle(), "Compare laps");
    ASSERT_NE(laps->chart(), nullptr);
    const QString monza3 = "Monza, Ferrari 550 Maranello, 2005/01/03 14:37, monza 3.ld";
    const QString spa = "Spa, Ferrari 550 Maranello, 2005/01/01 14:37, spa 1.ld";
    // Lap 0 has no time and lap 3, at 20000, is too short. Both are left out, but the others keep
    // their lap numbers as x.
    EXPECT_EQ(LinePoints(*laps->chart(), monza3),
              (std::vector<QPointF>{{1, 108000}, {2, 105500}, {4, 107000}}));
    EXPECT_EQ(LinePoints(*laps->chart(), spa), (std::vector<QPointF>{{0, 139000}, {2, 138500}}));
    int lines = 0;
    for (QAbstractSeries* series : laps->chart()->series())
        lines += qobject_cast<QLineSeries*>(series) != nullptr;
    // Laps 1 and 2 of monza 3 form one run and lap 4 another. Spa has laps 0 and 2 with a gap
    // between them, so each is a run of a single point: 2 + 1 + 2 = 5.
    EXPECT_EQ(lines, 5) << "monza 3 in two runs, monza 2 in one, spa in two";

    // A star on each log's best lap, in the log's colour.
    std::vector<QPointF> stars;
    for (QAbstractSeries* series : laps->chart()->series()) {
        const auto* mark = qobject_cast<QScatterSeries*>(series);
        // The shape is checked because other scatter series may be in the chart too. Each star
        // series holds its one point at index 0.
        if (mark != nullptr && mark->markerShape() == QScatterSeries::MarkerShapeStar)
            stars.push_back(mark->at(0));
    }
    // The stars come in the order of the logs: lap 2 of monza 3, lap 0 of monza 2 and lap 2 of spa
    // 1.
    EXPECT_EQ(stars, (std::vector<QPointF>{{2, 105500}, {0, 104000}, {2, 138500}}));
    EXPECT_NE(ComparedLogColour(0), ComparedLogColour(1));

    // The first argument picks the log, the second is a position on the lap axis that goes to the
    // nearest lap: 2.2 gives lap 2, whose 105500 ms reads 1:45,500.
    EXPECT_EQ(laps->pointText(0, 2.2), "Lap 2: 1:45,500 — " + monza3);
    EXPECT_EQ(laps->pointText(0, 0), "Lap 0: no time — " + monza3);
    // All valid laps fit the axis here, so no time has to be written at its edge.
    EXPECT_TRUE(laps->outlierTexts().isEmpty());

    // The picture saves as PNG, as the other charts do.
    const QString png = QString::fromStdString((logs.path() / "laps.png").string());
    // Saves straight to the path, so no file dialog has to be answered.
    laps->saveImage(png);
    EXPECT_FALSE(QImage(png).isNull());

    const QPointer<LapCompareWindow> open(laps);
    ASSERT_TRUE(QTest::qWaitForWindowActive(laps));
    QTest::keyClick(laps, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return open.isNull(); }, 2000)) << "Esc left the window open";
}

TEST_F(CompareWindowTest, TheLapComparisonIsADialogThatEscCtrlWAndCloseShut)
{
    window->show();
    Check(0);
    Check(1);
    ExpectADialogThatEachWayCloses<LapCompareWindow>(
        [this] {
            // The rows stay checked when a comparison is closed, so each round only has to run the
            // command again.
            Command("compareLapsAction")->trigger();
            return window->findChild<LapCompareWindow*>();
        },
        "Compare laps", "closeChart");
}

TEST_F(CompareWindowTest, APitLapIsDrawnAtTheEdgeWithItsTime)
{
    sample::SampleLog pit;
    pit.venue = "Monza";
    pit.date = "04/01/2005";
    pit.laps->lapTimesMs = {165000, 104500, 105000};
    sample::WriteLog(logs.path() / "monza 4.ld", pit);
    // The new log is the newest and becomes row 0. The rows are checked after loading because the
    // row numbers shift: row 1 is now monza 3.
    Load(*window);
    Check(0);
    Check(1);
    Command("compareLapsAction")->trigger();
    auto* laps = window->findChild<LapCompareWindow*>();
    ASSERT_NE(laps, nullptr);
    // Only 165000 is written at the edge. The missing and the short lap of monza 3 are gaps, not
    // outliers.
    EXPECT_EQ(laps->outlierTexts(), QStringList({"2:45,000"}));
    // The pit lap must not stretch the axis, which would flatten the differences between the laps
    // around 105000.
    EXPECT_LT(laps->comparison().axisHigh(), 120000u);
}

TEST_F(CompareWindowTest, MoreThanEightLogsAreRefusedWithAMessage)
{
    // Seven more logs and the three of the season make ten rows.
    for (int extra = 0; extra < 7; ++extra) {
        sample::SampleLog log;
        log.laps->lapTimesMs = {100000 + static_cast<std::uint32_t>(extra)};
        sample::WriteLog(logs.path() / ("extra " + std::to_string(extra) + ".ld"), log);
    }
    Load(*window);
    ASSERT_EQ(List(*window)->model()->rowCount(), 10);
    // Nine checked logs are one more than the limit, and the tenth row stays unchecked, so the
    // message has to count the checked rows and not the listed ones.
    for (int row = 0; row < 9; ++row)
        Check(row);
    MessageBoxAnswerer answer({QMessageBox::Ok});
    Command("compareLapsAction")->trigger();
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(answer.seen()[0].title, "Compare laps");
    EXPECT_EQ(answer.seen()[0].text, "Compare laps draws at most 8 logs, and 9 logs are checked. Uncheck some and try again.");
    // Refused means that no window opens at all, not one with the first eight logs.
    EXPECT_EQ(window->findChild<LapCompareWindow*>(), nullptr);
}

}  // namespace
}  // namespace lw::test
