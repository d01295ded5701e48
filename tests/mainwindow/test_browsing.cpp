// Browsing the log list through the window's real controls: filter picks, Load/Refresh after
// filters, the detail panes, "Select empty log" and the lap-time sort.
#include "test_form1_fixture.h"

#include "mainwindow/filterbox.h"
#include "loglist/logentry.h"
#include "loglist/panerows.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QHeaderView>
#include <QTest>

namespace lw::test {
namespace {

// Listed by Date Time, newest first: long, monza, spa1, spa2, imola.
class BrowsingTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        // Dates go in month first and are listed year first: "12/03/2005" shows as 2005/12/03. The
        // laps cover the cases the tests need: spa1 has one lap without a time and one good lap,
        // spa2 has only a 20 second lap that does not count as a time, and imola has no lap block.
        Write("spa1.ld", "12/03/2005", "14:37", "Spa", "Race", "Dry", {0, 95000});
        Write("spa2.ld", "12/03/2005", "09:05", "Circuit de Spa", "Qualify", "Rain", {20000});
        Write("monza.ld", "01/15/2006", "10:00", "Monza", "Race", "Dry", {83456, 90000});
        Write("imola.ld", "06/30/2004", "11:00", "Imola", "Warmup", "Dry", {}, false);
        Write("long.ld", "02/01/2006", "12:00", "Monza", "Race", "Overcast", {605000});
        window = OpenWindow();
        window->show();
        Load(*window);
    }

    // Lap times are in milliseconds. With lapBlock false the whole block is dropped and laps is
    // ignored, which is a different case from a block whose laps are no good. The tab in the setup
    // text shows as a space in the setup pane.
    void Write(const std::string& name, const std::string& date, const std::string& time, const std::string& venue,
               const std::string& session, const std::string& weather, std::vector<std::uint32_t> laps, bool lapBlock = true)
    {
        sample::SampleLog log;
        log.date = date;
        log.time = time;
        log.venue = venue;
        log.event->session = session;
        log.event->weather = weather;
        log.setupText = "Wing\t" + name + "\r\n";
        if (lapBlock)
            log.laps->lapTimesMs = std::move(laps);
        else
            log.laps.reset();
        sample::WriteLog(logs.path() / name, log);
    }

    FilterBox* Box(int box) const
    {
        // The temporary byte array lives until the full expression ends, so the pointer stays
        // valid during the call.
        return Child<FilterBox>(*window, QStringLiteral("Combo1_%1").arg(box).toLatin1().constData());
    }

    static QStringList Entries(const FilterBox* box)
    {
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries.append(box->itemText(i));
        return entries;
    }

    // Picks an entry the way the user does: opens the list and clicks the entry.
    void Pick(int box, const QString& entry)
    {
        // A missing entry gives -1 and ends Pick at the assertion. That returns from this helper
        // only; the calling test goes on and fails at its end.
        FilterBox* combo = Box(box);
        const int index = combo->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << entry.toStdString();
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        ASSERT_TRUE(view->isVisible());
        // An entry's rectangle is in viewport coordinates, so the click has to go to the viewport,
        // not to the view.
        const QPoint centre = view->visualRect(view->model()->index(index, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        EXPECT_FALSE(view->isVisible());
    }

    QStringList Pane(const char* name) const
    {
        const QAbstractItemModel* model = Child<QTreeView>(*window, name)->model();
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows.append(model->index(row, 0).data().toString());
        return rows;
    }

    // Clicks in the Name column, because the File column holds the check box and a click there
    // could toggle it instead of highlighting the row.
    void ClickRow(int row)
    {
        QTreeView* list = List(*window);
        const QRect rect = list->visualRect(list->model()->index(row, NameColumn));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    bool Checked(int row) const
    {
        return List(*window)->model()->index(row, FileColumn).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }

    // As a member of the derived fixture it is destroyed before the members of the base fixture.
    std::unique_ptr<Form1> window;
};

TEST_F(BrowsingTest, PickNarrowsTheListLocksTheBoxAndRebuildsTheOpenOnes)
{
    // The panes are filled first, so that finding them empty after the pick says something.
    ClickRow(0);
    ASSERT_FALSE(Pane("ListView2").isEmpty());

    Pick(1, "Spa");
    // The "Spa" entry also keeps the log whose venue reads "Circuit de Spa".
    EXPECT_EQ(Column(*window, FileColumn), QStringList({"spa1.ld", "spa2.ld"}));
    EXPECT_TRUE(Box(1)->locked());
    EXPECT_EQ(Box(1)->currentText(), "Spa");
    // The open boxes are rebuilt from the two rows left: both were driven on one day, so the date
    // box has a single entry, while session and weather keep two each.
    EXPECT_EQ(Entries(Box(3)), QStringList({"2005/12/03"}));
    EXPECT_EQ(Entries(Box(6)), QStringList({"Race", "Qualify"}));
    EXPECT_EQ(Entries(Box(7)), QStringList({"Dry", "Rain"}));
    for (const char* pane : {"ListView2", "ListView3", "ListView4"})
        EXPECT_TRUE(Pane(pane).isEmpty()) << pane;

    Pick(3, "2005/12/03");
    EXPECT_EQ(Column(*window, FileColumn), QStringList({"spa1.ld", "spa2.ld"})) << "one day at two times";
    // The third pick works on the rows the first two left; only spa2 had rain, so the open session
    // box shrinks to "Qualify".
    Pick(7, "Rain");
    EXPECT_EQ(Column(*window, FileColumn), QStringList({"spa2.ld"}));
    EXPECT_EQ(Entries(Box(6)), QStringList({"Qualify"}));
    for (int box : {1, 3, 7})
        EXPECT_TRUE(Box(box)->locked()) << box;
    EXPECT_EQ(Box(1)->currentText(), "Spa");
    EXPECT_EQ(Box(3)->currentText(), "2005/12/03");
}

TEST_F(BrowsingTest, PickingTheEmptyEntryRemovesNothingAndLocksNothing)
{
    // Write sets nothing for this box, so the five logs share one empty entry. Picking it must not
    // be taken for a filter that locks the box.
    ASSERT_EQ(Entries(Box(5)), QStringList({""}));
    Pick(5, "");
    EXPECT_EQ(Column(*window, FileColumn).size(), 5);
    EXPECT_FALSE(Box(5)->locked());
}

TEST_F(BrowsingTest, LoadAfterFiltersOpensEveryBoxAndListsEveryLog)
{
    // Three picks leave one row and three locked boxes, so the load has all of that to undo.
    Pick(1, "Spa");
    Pick(7, "Rain");
    Pick(6, "Qualify");
    ASSERT_EQ(Column(*window, FileColumn), QStringList({"spa2.ld"}));

    Load(*window);
    EXPECT_EQ(Column(*window, FileColumn), QStringList({"long.ld", "monza.ld", "spa1.ld", "spa2.ld", "imola.ld"}));
    for (int box = 0; box < 8; ++box) {
        EXPECT_FALSE(Box(box)->locked()) << box;
        EXPECT_TRUE(Box(box)->currentText().isEmpty()) << box;
    }
    // Entries stand in the order of the rows, each once: Monza comes first from long.ld, and
    // "Circuit de Spa" adds nothing beside "Spa".
    EXPECT_EQ(Entries(Box(1)), QStringList({"Monza", "Spa", "Imola"}));
    EXPECT_EQ(Entries(Box(7)), QStringList({"Overcast", "Dry", "Rain"}));
}

TEST_F(BrowsingTest, ClickAndKeyboardFillThePanes)
{
    ClickRow(2);
    // The first eight rows are facts about the log; the lap counts follow. The lap of 0 ms counts
    // as total and present but not as good, hence 2, 2 and 1.
    EXPECT_EQ(Pane("ListView2").mid(8), QStringList({"Total laps: 2", "Present laps: 2", "Good laps: 1"}));
    EXPECT_EQ(Pane("ListView2").at(1), "Spa");
    EXPECT_EQ(Pane("ListView3"), QStringList({"Wing spa1.ld"}));
    EXPECT_EQ(Pane("ListView4"), QStringList({"0) No time", "1) 1:35,000"}));

    QTest::keyClick(List(*window), Qt::Key_Down);
    EXPECT_EQ(Pane("ListView2").at(1), "Circuit de Spa");
    // The lap of 20000 ms is listed without a time, just like one of 0 ms.
    EXPECT_EQ(Pane("ListView4"), QStringList({"0) No time"}));

    QTest::keyClick(List(*window), Qt::Key_Down);
    // Without a lap block one line stands in for the three counts, and the setup and lap panes
    // stay empty.
    EXPECT_EQ(Pane("ListView2").mid(8), QStringList({"No valid laps"}));
    EXPECT_TRUE(Pane("ListView3").isEmpty());
    EXPECT_TRUE(Pane("ListView4").isEmpty());
}

// Checking a row is no highlighting: the panes keep showing the log they showed, and the second
// click of a double click on the box toggles it back. That the double click opens nothing is
// shown with an Interpreter set (test_form1_interpreter.cpp).
// At the designed size Log Info shows every row, the lap counts last, without a scroll; so it
// does after a resize to a larger size and back.
TEST_F(BrowsingTest, LogInfoShowsEveryRowAtTheDesignedSize)
{
    // Row 0 is long.ld, which has laps; a log without a lap block would show fewer rows and prove
    // less.
    ClickRow(0);
    auto* pane = Child<QTreeView>(*window, "ListView2");
    ASSERT_EQ(pane->model()->rowCount(), LogInfoRowCount) << "the log shows the facts and the three lap counts";
    const QSize designed = window->size();
    // The last size is the first one again, to catch a layout that grows with the window and does
    // not shrink back.
    for (const QSize size : {designed, designed + QSize(300, 200), designed}) {
        SCOPED_TRACE(size.height());
        window->resize(size);
        // A window system may apply a resize later, so the size is polled before anything is
        // measured.
        QTRY_COMPARE(window->size(), size);
        pane->doItemsLayout();  // which the view would do a moment later
        EXPECT_EQ(pane->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(pane->horizontalScrollBar()->maximum(), 0);
        const QRect viewport = pane->viewport()->rect();
        // The whole rectangle must lie inside the viewport, so a row cut off at the edge fails
        // too.
        for (int row = 0; row < LogInfoRowCount; ++row)
            EXPECT_TRUE(viewport.contains(pane->visualRect(pane->model()->index(row, 0))))
                << pane->model()->index(row, 0).data().toString().toStdString();
    }
}

TEST_F(BrowsingTest, ClickingACheckBoxLeavesThePanesAndTheHighlightedRow)
{
    ClickRow(2);
    QTreeView* list = List(*window);
    const QRect file = list->visualRect(list->model()->index(4, FileColumn));
    // Eight pixels in from the cell's left edge hits the check box rather than the file name.
    const QPoint box(file.left() + 8, file.center().y());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box);
    EXPECT_TRUE(Checked(4));
    EXPECT_TRUE(Child<QPushButton>(*window, "delete")->isEnabled());
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_EQ(Pane("ListView2").at(1), "Spa");

    // The box is checked at this point, so ending unchecked means the double click toggled it once
    // in all, and with no row checked the delete button goes off again.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, box);
    EXPECT_FALSE(Checked(4));
    EXPECT_FALSE(Child<QPushButton>(*window, "delete")->isEnabled());
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_EQ(Pane("ListView2").at(1), "Spa");
}

struct EmptyCase {
    const char* what;
    const char* venue;   // picked first, or none
    // One flag for each row shown, in list order; its length is also the expected row count.
    std::vector<bool> checked;
    bool deleteEnabled;
};

TEST_F(BrowsingTest, SelectEmptyLogChecksTheLogsWithoutAGoodLap)
{
    // With every log listed, rows 3 and 4 are spa2 and imola, neither with a good lap. The Monza
    // filter leaves long and monza, which both have one, so nothing is checked and delete is
    // disabled.
    const EmptyCase cases[] = {
        {"every log", nullptr, {false, false, false, true, true}, true},
        {"after a filter", "Monza", {false, false}, false},
    };
    for (const auto& c : cases) {
        // Loading again drops the filter and the checks of the case before.
        Load(*window);
        if (c.venue)
            Pick(1, QString::fromLatin1(c.venue));
        QAbstractItemModel* model = List(*window)->model();
        // Row 0 has a good lap in both cases and is expected unchecked, so the command must also
        // clear checks made earlier.
        model->setData(model->index(0, FileColumn), Qt::Checked, Qt::CheckStateRole);

        ClickAndWait(*window, "MarkEmpty");
        // An assertion, because the loop below uses the row as an index into the flags.
        ASSERT_EQ(static_cast<std::size_t>(model->rowCount()), c.checked.size()) << c.what;
        for (int row = 0; row < model->rowCount(); ++row)
            EXPECT_EQ(Checked(row), c.checked[static_cast<std::size_t>(row)]) << c.what << " row " << row;
        EXPECT_EQ(Child(*window, "delete")->isEnabled(), c.deleteEnabled) << c.what;
    }
}

TEST_F(BrowsingTest, SortLapSwitchesBetweenLapTimeAndDate)
{
    // Sorted by best good lap: 83456, 95000 and 605000 ms, the lap of 0 in spa1 being passed over.
    // The logs without a good lap come last, imola before spa2, the reverse of their date order.
    const QStringList byLapTime = {"monza.ld", "spa1.ld", "long.ld", "imola.ld", "spa2.ld"};
    const QStringList byDate = {"long.ld", "monza.ld", "spa1.ld", "spa2.ld", "imola.ld"};
    // The caption names the order the next click brings, so it is the opposite of the order now
    // shown.
    const struct {
        const char* caption;
        const QStringList& order;
    } clicks[] = {{"Sort lap by date", byLapTime}, {"Sort lap by time", byDate}, {"Sort lap by date", byLapTime}};

    auto* sortLap = Child<QPushButton>(*window, "SortLap");
    for (const auto& click : clicks) {
        ClickAndWait(*window, "SortLap");
        EXPECT_EQ(sortLap->text(), click.caption);
        EXPECT_EQ(Column(*window, FileColumn), click.order) << click.caption;
    }
    // The third click left the list in lap-time order; 83456 ms reads as 1 minute, 23 seconds and
    // 456 thousandths.
    EXPECT_EQ(Column(*window, BestLapColumn),
              QStringList({"1:23,456", "1:35,000", "10:05,000", "No valid laps", "No valid time"}));
}

}  // namespace
}  // namespace lw::test
