// The comparisons of several logs, opened from the main window, offscreen.
#include "test_form1_fixture.h"

#include "charts/setupcomparewindow.h"
#include "loglist/logentry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QTest>

namespace lw::test {
namespace {

struct Log {
    const char* file;
    const char* venue;
    const char* date;
    std::vector<std::uint32_t> lapTimesMs;
    const char* setupText;
};

// Listed newest first: the rows are in this order.
const std::vector<Log> Season = {
    {"monza 3.ld", "Monza", "03/01/2005", {0, 108000, 105500, 20000, 107000}, "Fuel\t60 L\r\nWing\t3\r\nBias\t58\r\n"},
    {"monza 2.ld", "Monza", "02/01/2005", {104000, 106000}, "Fuel\t60 L\r\nWing\t5\r\n"},
    {"spa 1.ld", "Spa", "01/01/2005", {139000, 0, 138500}, "Fuel\t80 L\r\n"},
};

class CompareWindowTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        for (const Log& log : Season) {
            sample::SampleLog sample;
            sample.venue = log.venue;
            sample.date = log.date;
            sample.laps->lapTimesMs = log.lapTimesMs;
            sample.setupText = log.setupText;
            sample::WriteLog(logs.path() / log.file, sample);
        }
        window = OpenWindow();
        Load(*window);
        ASSERT_EQ(Column(*window, FileColumn), QStringList({"monza 3.ld", "monza 2.ld", "spa 1.ld"}));
    }

    QAction* Command(const char* name) const
    {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_TRUE(Child<QMenu>(*window, "logsMenu")->actions().contains(action)) << name << " not in the Logs menu";
        EXPECT_TRUE(Child<QMenu>(*window, "logContextMenu")->actions().contains(action))
            << name << " not in the context menu";
        return action;
    }

    void Check(int row) const
    {
        QAbstractItemModel* model = List(*window)->model();
        model->setData(model->index(row, FileColumn), Qt::Checked, Qt::CheckStateRole);
    }

    void Highlight(int row) const
    {
        QTreeView* list = List(*window);
        list->setCurrentIndex(list->model()->index(row, FileColumn));
    }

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

    std::unique_ptr<Form1> window;
};

TEST_F(CompareWindowTest, CompareSetupsShowsTwoSetupsSideBySide)
{
    Check(0);
    Highlight(1);
    QAction* compare = Command("compareSetupsAction");
    EXPECT_EQ(compare->text(), "Compare setups…");
    compare->trigger();
    auto* setups = window->findChild<SetupCompareWindow*>();
    ASSERT_NE(setups, nullptr);
    EXPECT_EQ(setups->windowTitle(), "Compare setups");
    EXPECT_TRUE(setups->isWindow());
    const QAbstractItemModel* model = Child<QTreeView>(*setups, "setupComparison")->model();
    // The highlighted log comes first, the checked one beside it.
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Monza, Ferrari 550 Maranello, 2005/01/02 14:37, monza 2.ld");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Monza, Ferrari 550 Maranello, 2005/01/03 14:37, monza 3.ld");
    ASSERT_EQ(RowCount(*setups), 3);
    EXPECT_EQ(TableRow(*setups, 0), QStringList({"Fuel", "60 L", "60 L"}));
    EXPECT_EQ(TableRow(*setups, 1), QStringList({"Wing", "5", "3"}));
    EXPECT_EQ(TableRow(*setups, 2), QStringList({"Bias", "", "58"}));
    EXPECT_FALSE(model->index(0, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(), DifferingRowColour());
    EXPECT_EQ(model->index(2, 0).data(Qt::AccessibleDescriptionRole).toString(), "differs");

    auto* only = Child<QCheckBox>(*setups, "onlyDifferences");
    EXPECT_EQ(only->text(), "Only differences");
    QTest::mouseClick(only, Qt::LeftButton, {}, QPoint(4, only->height() / 2));
    ASSERT_EQ(RowCount(*setups), 2);
    EXPECT_EQ(TableRow(*setups, 0), QStringList({"Wing", "5", "3"}));

    QApplication::clipboard()->clear();
    QTest::mouseClick(Child<QPushButton>(*setups, "copySetups"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "Setting\tMonza, Ferrari 550 Maranello, 2005/01/02 14:37, monza 2.ld\t"
              "Monza, Ferrari 550 Maranello, 2005/01/03 14:37, monza 3.ld\nWing\t5\t3\nBias\t\t58\n");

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
    MessageBoxAnswerer answer({QMessageBox::Ok});
    Command("compareSetupsAction")->trigger();
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(answer.seen()[0].title, "Compare setups");
    EXPECT_TRUE(answer.seen()[0].text.contains("exactly two")) << answer.seen()[0].text.toStdString();
    EXPECT_EQ(window->findChild<SetupCompareWindow*>(), nullptr);
}

TEST_F(CompareWindowTest, CtrlWClosesTheSetupComparison)
{
    Check(0);
    Check(2);
    Command("compareSetupsAction")->trigger();
    const QPointer<SetupCompareWindow> setups(window->findChild<SetupCompareWindow*>());
    ASSERT_FALSE(setups.isNull());
    EXPECT_EQ(TableRow(*setups, 0), QStringList({"Fuel", "60 L", "80 L"}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(setups.data()));
    QTest::keySequence(setups.data(), QKeySequence::Close);
    EXPECT_TRUE(QTest::qWaitFor([&] { return setups.isNull(); }, 2000)) << "Ctrl+W left the window open";
}

}  // namespace
}  // namespace lw::test
