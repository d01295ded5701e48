// The log list as assistive tools see it: the model and the search layer under Qt's model tester
// through every command that changes the rows, and the accessible table's cells walked after each
// of them, at once (a screen reader's question may come before the view has laid the rows out
// again) and once the events are handled.
#include "test_form1_fixture.h"

#include "mainwindow/filterbox.h"
#include "loglist/logentry.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>

#include <filesystem>
#include <memory>

namespace lw::test {
namespace {

namespace fs = std::filesystem;

class AccessibleListTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        QAccessible::setActive(true);
        sample::WriteDemoFolder(logs.path(), 40);
        window = OpenWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        auto* shown = qobject_cast<QSortFilterProxyModel*>(list()->model());
        ASSERT_NE(shown, nullptr);
        using Mode = QAbstractItemModelTester::FailureReportingMode;
        modelTester = std::make_unique<QAbstractItemModelTester>(shown->sourceModel(), Mode::Fatal);
        shownTester = std::make_unique<QAbstractItemModelTester>(shown, Mode::Fatal);
    }

    void TearDown() override
    {
        shownTester.reset();
        modelTester.reset();
        window.reset();
        QAccessible::setActive(false);
    }

    QTreeView* list() const { return List(*window); }

    // Every cell's accessible text is the text of the row shown there, and the table has as many
    // rows as the view shows.
    void WalkCells(const char* after)
    {
        SCOPED_TRACE(after);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list());
        ASSERT_NE(table, nullptr);
        QAccessibleTableInterface* cells = table->tableInterface();
        ASSERT_NE(cells, nullptr);
        const QAbstractItemModel* model = list()->model();
        ASSERT_EQ(cells->rowCount(), model->rowCount());
        ASSERT_EQ(cells->columnCount(), LogColumnCount);
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < LogColumnCount; ++column) {
                QAccessibleInterface* cell = cells->cellAt(row, column);
                ASSERT_NE(cell, nullptr) << row << "," << column;
                EXPECT_EQ(cell->text(QAccessible::Name).toStdString(),
                          model->index(row, column).data().toString().toStdString())
                    << row << "," << column;
            }
        }
    }

    void WalkNowAndLater(const char* after)
    {
        WalkCells(after);
        QApplication::processEvents();
        WalkCells(after);
    }

    void ClickHeader(int column)
    {
        QHeaderView* header = list()->header();
        const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    }

    // The reads finish within the event loop; the walk comes right after their results are in.
    void ClickAndWalk(const char* button, const char* after)
    {
        bool walked = false;
        QMetaObject::Connection walk = QObject::connect(list()->model(), &QAbstractItemModel::layoutChanged, [&] {
            if (!walked) {
                walked = true;
                QMetaObject::invokeMethod(list(), [this, after] { WalkCells(after); }, Qt::QueuedConnection);
            }
        });
        ClickAndWait(*window, button);
        QObject::disconnect(walk);
        WalkNowAndLater(after);
    }

    std::unique_ptr<Form1> window;
    std::unique_ptr<QAbstractItemModelTester> modelTester;
    std::unique_ptr<QAbstractItemModelTester> shownTester;
};

TEST_F(AccessibleListTest, CellsFollowEveryCommandThatChangesTheRows)
{
    Load(*window);
    ASSERT_EQ(list()->model()->rowCount(), 40);
    WalkNowAndLater("load");
    // The cells are asked for before each change, so that the bridge holds cells of the old rows.
    for (int column = 0; column < LogColumnCount; ++column) {
        for (int click = 0; click < 2; ++click) {
            ClickHeader(column);
            WaitForReads(*window);
            WalkNowAndLater("header sort");
        }
    }
    ClickAndWalk("SortLap", "sort by lap time");
    ClickAndWalk("SortLap", "sort by date again");

    auto* search = Child<QLineEdit>(*window, "searchField");
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("mon"));
    WalkNowAndLater("search");
    QTest::keyClick(search, Qt::Key_Backspace);
    WalkNowAndLater("search widened");
    search->clear();
    WalkNowAndLater("search emptied");

    auto* venues = Child<FilterBox>(*window, "Combo1_2");
    ASSERT_GT(venues->count(), 1);
    venues->setCurrentIndex(1);
    emit venues->activated(1);
    WalkNowAndLater("filter step");
    ASSERT_GT(list()->model()->rowCount(), 0);

    const QModelIndex first = list()->model()->index(0, FileColumn);
    const QString oldName = first.data().toString();
    ASSERT_TRUE(list()->model()->setData(first, QStringLiteral("0000 renamed.ld"), Qt::EditRole));
    WalkNowAndLater("rename");
    EXPECT_TRUE(fs::exists(logs.path() / "0000 renamed.ld"));

    const int before = list()->model()->rowCount();
    list()->model()->setData(list()->model()->index(0, FileColumn), Qt::Checked, Qt::CheckStateRole);
    MessageBoxAnswerer answerer({QMessageBox::Yes});
    Child<QPushButton>(*window, "delete")->click();
    WalkNowAndLater("delete");
    EXPECT_EQ(list()->model()->rowCount(), before - 1);
    Load(*window);
    WalkNowAndLater("load again");
}

}  // namespace
}  // namespace lw::test
