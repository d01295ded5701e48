// "Best lap between…" through the window: the best laps read once in the background, the step
// among the boxes' steps, the search, the undo commands and a delete's undo, and the times refused.
#include "test_form1_fixture.h"

#include "loglist/logentry.h"
#include "mainwindow/filterbox.h"

#include <QComboBox>
#include <QMenu>

#include <filesystem>

namespace lw::test {
namespace {

namespace fs = std::filesystem;

// Best laps 1:45,500, 1:44,000, 2:18,500 and none; listed newest first, in this order.
const std::vector<SeasonLog> Season = {
    {"no laps.ld", "Monza", "04/01/2005", {}, nullptr, false},
    {"monza 3.ld", "Monza", "03/01/2005", {0, 108000, 105500, 20000, 107000}},
    {"monza 2.ld", "Monza", "02/01/2005", {104000, 106000}},
    {"spa 1.ld", "Spa", "01/01/2005", {139000, 0, 138500}},
};

class LapTimeRangeTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        WriteSeason(logs, Season);
        window = OpenWindow();
        Load(*window);
        ASSERT_EQ(Files(), QStringList({"no laps.ld", "monza 3.ld", "monza 2.ld", "spa 1.ld"}));
    }

    QStringList Files() const { return Column(*window, FileColumn); }
    QString RangeShown() const { return Child<QLabel>(*window, "lapTimeRangeLabel")->text(); }
    QString Counts() const { return Child<QLabel>(*window, "countsLabel")->text(); }
    bool Reading() const { return window->findChild<BackgroundRead*>()->isRunning(); }

    void Trigger(const char* action) const { Child<QAction>(*window, action)->trigger(); }

    QStringList Entries(const char* box) const
    {
        auto* combo = Child<QComboBox>(*window, box);
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        return entries;
    }

    std::unique_ptr<Form1> window;
};

TEST_F(LapTimeRangeTest, TheRangeReadsTheBestLapsOnceAndNarrowsLikeAnyStep)
{
    auto* command = Child<QAction>(*window, "lapTimeRangeAction");
    EXPECT_EQ(command->text(), "Best lap between…");
    EXPECT_TRUE(Child<QMenu>(*window, "logsMenu")->actions().contains(command));
    EXPECT_TRUE(Child<QMenu>(*window, "logContextMenu")->actions().contains(command));

    const LapTimeRangeSeen first = ChooseLapTimeRange(*window, "1:44,000", "");
    EXPECT_TRUE(first.closedByOk);
    EXPECT_EQ(first.title, "Best lap between");
    EXPECT_EQ(first.from, "");
    EXPECT_EQ(first.to, "");
    WaitForReads(*window);
    // The best laps were read as "Sort by lap time" reads them; the log without laps went.
    EXPECT_EQ(Files(), QStringList({"monza 3.ld", "monza 2.ld", "spa 1.ld"}));
    EXPECT_EQ(Column(*window, BestLapColumn), QStringList({"1:45,500", "1:44,000", "2:18,500"}));
    EXPECT_EQ(RangeShown(), "Best lap from 1:44,000");
    EXPECT_EQ(Counts(), "3 of 4 logs, 0 checked");
    EXPECT_EQ(Entries("Combo1_1"), QStringList({"Monza", "Spa"}));

    // A second range opens on the first and narrows within it, taking the column as it is: the
    // rows change within the command, before any read could end.
    const LapTimeRangeSeen second = ChooseLapTimeRange(*window, "1:44,000", "1:45,000");
    EXPECT_EQ(second.from, "1:44,000");
    EXPECT_EQ(second.to, "");
    EXPECT_TRUE(second.explanation.contains("Shown now: Best lap from 1:44,000.")) << second.explanation.toStdString();
    EXPECT_FALSE(Reading());
    EXPECT_EQ(Files(), QStringList({"monza 2.ld"}));
    EXPECT_EQ(RangeShown(), "Best lap 1:44,000 to 1:45,000");
    EXPECT_EQ(Entries("Combo1_1"), QStringList({"Monza"})) << "the boxes offer only what the range left";

    Trigger("undoFilterStepAction");
    EXPECT_EQ(Files(), QStringList({"monza 3.ld", "monza 2.ld", "spa 1.ld"}));
    EXPECT_EQ(RangeShown(), "Best lap from 1:44,000");
    // The search works on top of the range.
    auto* search = Child<QLineEdit>(*window, "searchField");
    search->setText("spa");
    EXPECT_EQ(Files(), QStringList({"spa 1.ld"}));
    search->clear();
    Trigger("showAllLogsAction");
    EXPECT_EQ(Files(), QStringList({"no laps.ld", "monza 3.ld", "monza 2.ld", "spa 1.ld"}));
    EXPECT_EQ(RangeShown(), "");
    EXPECT_FALSE(Child<QLabel>(*window, "lapTimeRangeLabel")->isVisibleTo(window.get()));
}

// The box's step came first: the best laps are read for the logs it took away as well, so that
// after its undo a range keeps them by their own best laps, without a second read.
TEST_F(LapTimeRangeTest, AfterABoxStepAndItsUndoTheRangeKeepsEveryLogByItsBestLap)
{
    auto* venues = Child<FilterBox>(*window, "Combo1_1");
    const int spa = venues->findText("Spa");
    ASSERT_GE(spa, 0);
    venues->setCurrentIndex(spa);
    emit venues->activated(spa);
    ASSERT_EQ(Files(), QStringList({"spa 1.ld"}));
    ChooseLapTimeRange(*window, "", "2:00,000");
    WaitForReads(*window);
    EXPECT_EQ(Files(), QStringList());
    Trigger("showAllLogsAction");
    ASSERT_EQ(Files().size(), 4);
    ChooseLapTimeRange(*window, "", "2:00,000");
    EXPECT_FALSE(Reading());
    EXPECT_EQ(Files(), QStringList({"monza 3.ld", "monza 2.ld"}));
}

TEST_F(LapTimeRangeTest, ATimeThatIsNotATimeIsRefusedWithAMessageAndChangesNothing)
{
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"fast", "1:45,000",
         "The From time \"fast\" is not a lap time. Write it as m:ss,mmm, for example 1:42,500, or leave it empty."},
        {"", "1:45:00",
         "The To time \"1:45:00\" is not a lap time. Write it as m:ss,mmm, for example 1:42,500, or leave it empty."},
        {"1:46", "1:45,5",
         "The From time 1:46,000 is slower than the To time 1:45,500: no best lap lies between them. Put the quicker "
         "time first."},
    };
    for (const auto& c : cases) {
        MessageBoxAnswerer answer({QMessageBox::Ok});
        const LapTimeRangeSeen seen = ChooseLapTimeRange(*window, c.from, c.to);
        EXPECT_FALSE(seen.closedByOk) << c.from << " to " << c.to;
        ASSERT_EQ(answer.seen().size(), 1u) << c.from << " to " << c.to;
        EXPECT_EQ(answer.seen()[0].title, "Best lap between");
        EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Warning);
        EXPECT_EQ(answer.seen()[0].text.toStdString(), c.message);
        EXPECT_FALSE(Reading());
        EXPECT_EQ(Files().size(), 4) << c.from << " to " << c.to;
        EXPECT_EQ(Column(*window, BestLapColumn), QStringList({"", "", "", ""})) << "nothing was read";
        EXPECT_EQ(RangeShown(), "");
    }
}

// A log deleted under the range and brought back by Undo shows its best lap and keeps its place.
TEST_F(LapTimeRangeTest, ALogBroughtBackByUndoKeepsItsBestLapUnderTheRange)
{
    ChooseLapTimeRange(*window, "", "1:46,000");
    WaitForReads(*window);
    ASSERT_EQ(Files(), QStringList({"monza 3.ld", "monza 2.ld"}));
    QAbstractItemModel* model = List(*window)->model();
    model->setData(model->index(1, FileColumn), Qt::Checked, Qt::CheckStateRole);
    {
        MessageBoxAnswerer confirm({QMessageBox::Yes});
        Child<QPushButton>(*window, "delete")->click();
    }
    ASSERT_FALSE(fs::exists(logs.path() / "monza 2.ld"));
    ASSERT_EQ(Files(), QStringList({"monza 3.ld"}));
    Trigger("undoAction");
    ASSERT_TRUE(fs::exists(logs.path() / "monza 2.ld"));
    EXPECT_EQ(Files(), QStringList({"monza 3.ld", "monza 2.ld"}));
    EXPECT_EQ(Column(*window, BestLapColumn), QStringList({"1:45,500", "1:44,000"}));
}

}  // namespace
}  // namespace lw::test
