// The main window following its log folder: what came and went in the status bar, the highlighted
// row and its panes kept, the program's own rename taken once, and Options turning it off.
#include "test_form1_fixture.h"

#include "loglist/folderfollower.h"
#include "loglist/folderwatch.h"
#include "loglist/logentry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>

#include <filesystem>

namespace lw::test {
namespace {

namespace fs = std::filesystem;

// The tests open a window on a folder holding a.ld and b.ld, change that folder directly or
// through the list, and check what the window shows or signals. News of a change comes through the
// event loop, so they wait for a signal or condition before checking. The timeout is an upper
// bound in milliseconds: a wait ends as soon as its condition holds.
constexpr int ArrivalTimeout = 15000;

class FollowTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        WriteSample(logs, "a.ld", "01/05/2006", "Monza");
        WriteSample(logs, "b.ld", "01/04/2006", "Spa");
    }

    // Returns after the watch has looked at the folder following Load, so a log written next
    // counts as a change. wait() needs a signal that comes after it is called.
    void Open()
    {
        window = OpenWindow();
        window->show();
        QSignalSpy looked(&window->folderFollower()->watch(), &FolderWatch::looked);
        Load(*window);
        ASSERT_TRUE(looked.wait(ArrivalTimeout));
    }

    QStringList files() const { return Column(*window, FileColumn); }
    QString message() const { return window->statusBar()->currentMessage(); }

    std::unique_ptr<Form1> window;
};

TEST_F(FollowTest, ANewLogIsListedAndTheStatusBarSaysSoWhileTheHighlightedRowAndItsPanesStay)
{
    Open();
    QTreeView* list = List(*window);
    // Rows run newest first: b.ld is row 1 until c.ld of 01/06 arrives, then row 2, so the check
    // below goes by name.
    list->setCurrentIndex(list->model()->index(1, 0));   // b.ld
    ASSERT_GT(PaneRowCount(*window, "ListView2"), 0);
    WriteSample(logs, "c.ld", "01/06/2006", "Brno");
    ASSERT_TRUE(QTest::qWaitFor([&] { return message() == "1 new log"; }, ArrivalTimeout));
    EXPECT_EQ(files(), QStringList({"c.ld", "a.ld", "b.ld"}));
    EXPECT_EQ(list->currentIndex().data().toString(), "b.ld");
    EXPECT_GT(PaneRowCount(*window, "ListView2"), 0);
    auto* venueBox = Child<QComboBox>(*window, "Combo1_1");
    EXPECT_GE(venueBox->findText("Brno"), 0) << "the boxes offer the new log's keys";
}

TEST_F(FollowTest, TheWindowsOwnRenameChangesTheRowOnce)
{
    Open();
    QSignalSpy changed(List(*window)->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reported(window->folderFollower(), &FolderFollower::reported);
    QTreeView* list = List(*window);
    list->setCurrentIndex(list->model()->index(1, 0));   // b.ld
    list->edit(list->currentIndex());
    auto* editor = list->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("spa race.ld"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(logs.path() / "spa race.ld"); }, ArrivalTimeout));
    // The changes made by the rename itself are the baseline; the next look must add none.
    const int afterRename = static_cast<int>(changed.count());
    QSignalSpy looked(&window->folderFollower()->watch(), &FolderWatch::looked);
    ASSERT_TRUE(looked.wait(ArrivalTimeout));
    // Read before the follower is idle, the count could miss a change still on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->folderFollower()->busy(); }, ArrivalTimeout));
    EXPECT_EQ(changed.count(), afterRename) << "the watch's look changed nothing more";
    EXPECT_EQ(reported.count(), 0);
    EXPECT_EQ(files(), QStringList({"a.ld", "spa race.ld"}));
}

TEST_F(FollowTest, WithFollowingTurnedOffTheListWaitsForLoadRefresh)
{
    // Stored before the window is made. Open() would wait for a look, but this watch is not
    // following.
    WriteStore({{"FollowLogFolder", "0"}});
    window = OpenWindow();
    window->show();
    Load(*window);
    EXPECT_FALSE(window->folderFollower()->watch().following());
    WriteSample(logs, "c.ld", "01/06/2006", "Brno");
    Load(*window);
    EXPECT_EQ(files(), QStringList({"c.ld", "a.ld", "b.ld"}));
}

}  // namespace
}  // namespace lw::test
