// Rows that a look at the folder brings: inserted where the sort puts them, updated in place and
// moved, removed, each told to the views by the row signals (under Qt's model tester), the
// highlighted row kept.
#include "loglist/logtablemodel.h"

#include "loglist/logsearch.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lw {
namespace {

// Only the file name and the venue are set; Files reads the name back through the text of
// FileColumn.
LogEntry Row(const std::string& file, const QString& venue)
{
    LogEntry row;
    row.fileName = file;
    row.setText(VenueColumn, venue);
    return row;
}

QStringList Files(const LogTableModel& model)
{
    QStringList files;
    for (const LogEntry& row : model.rows())
        files.append(row.text(FileColumn));
    return files;
}

// The members are built before SetUp runs, so the testers already watch the first fill and sort.
// The model is declared first because the search layer and the testers point to it, and members
// are destroyed in reverse order.
class FolderRowsTest : public ::testing::Test {
protected:
    // Sorted by venue, ascending: Imola, Monza, Spa.
    void SetUp() override
    {
        model.setRows({Row("m.ld", "Monza"), Row("s.ld", "Spa"), Row("i.ld", "Imola")});
        model.setSortColumn(VenueColumn, Qt::AscendingOrder);
        model.setSorting(true);
        ASSERT_EQ(Files(model), QStringList({"i.ld", "m.ld", "s.ld"}));
    }

    LogTableModel model;
    LogSearchModel shown{&model};
    QAbstractItemModelTester modelTester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester shownTester{&shown, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(FolderRowsTest, NewRowsGoWhereTheSortPutsThemAfterEqualTextsAnnouncedAsInserted)
{
    // A persistent index follows its row. Of the new rows only a.ld lands above m.ld, so row 1
    // becomes row 2.
    const QPersistentModelIndex highlighted = model.index(1, 0);   // m.ld
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // The three rows land in three separate places: a.ld in front, m2.ld behind m.ld with the
    // equal venue, z.ld at the end. That makes three insert signals and no reset.
    model.insertEntries({Row("z.ld", "Zandvoort"), Row("m2.ld", "Monza"), Row("a.ld", "Anderstorp")});
    EXPECT_EQ(Files(model), QStringList({"a.ld", "i.ld", "m.ld", "m2.ld", "s.ld", "z.ld"}));
    EXPECT_EQ(inserted.count(), 3);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(highlighted.row(), 2);
}

TEST_F(FolderRowsTest, ManyRunsOfNewRowsComeInAtTheEndAndMoveToTheirPlacesInOneReorder)
{
    std::vector<LogEntry> many;
    std::vector<LogEntry> rows;
    // Old rows take the even venue numbers and new rows the odd ones, so no two new rows end up
    // next to each other: 40 runs of one row. The expected order also needs "Venue 10" to come
    // after "Venue 9", by number and not letter by letter.
    for (int k = 0; k < 40; ++k) {
        rows.push_back(Row("old" + std::to_string(100 + k) + ".ld", QStringLiteral("Venue %1").arg(2 * k)));
        many.push_back(Row("new" + std::to_string(100 + k) + ".ld", QStringLiteral("Venue %1").arg(2 * k + 1)));
    }
    model.setRows(std::move(rows));
    const QPersistentModelIndex highlighted = model.index(7, 0);
    ASSERT_EQ(highlighted.data().toString(), "old107.ld");
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reordered(&model, &QAbstractItemModel::layoutChanged);
    model.insertEntries(std::move(many));
    ASSERT_EQ(model.rowCount(), 80);
    for (int k = 0; k < 40; ++k) {
        EXPECT_EQ(model.rows()[static_cast<size_t>(2 * k)].text(VenueColumn), QStringLiteral("Venue %1").arg(2 * k));
        EXPECT_EQ(model.rows()[static_cast<size_t>(2 * k + 1)].text(VenueColumn), QStringLiteral("Venue %1").arg(2 * k + 1));
    }
    // One insertion and one reorder stand for all 40 runs, which would otherwise be 40 separate
    // insert signals.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(reordered.count(), 1);
    // An old row k ends at 2 * k, as one new row goes in after each old one: 7 becomes 14.
    EXPECT_EQ(highlighted.row(), 14);
    EXPECT_EQ(highlighted.data().toString(), "old107.ld");
}

TEST_F(FolderRowsTest, AnUpdatedRowKeepsItsMarkAndMovesToItsNewPlace)
{
    model.setChecked(0, true);   // i.ld
    const QPersistentModelIndex highlighted = model.index(0, 0);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    struct Case {
        const char* venue;
        QStringList after;
        int moves;
    };
    // The cases build on each other, each starting from the order the one before left. "Zolder"
    // takes i.ld behind Spa; "Zandvoort" still sorts behind Spa, so nothing moves; "Abu Dhabi"
    // brings it to the front and "Nurburgring" between Monza and Spa.
    const Case cases[] = {
        {"Zolder", {"m.ld", "s.ld", "i.ld"}, 1},
        {"Zandvoort", {"m.ld", "s.ld", "i.ld"}, 0},
        {"Abu Dhabi", {"i.ld", "m.ld", "s.ld"}, 1},
        {"Nurburgring", {"m.ld", "i.ld", "s.ld"}, 1},
    };
    int moves = 0;
    for (const Case& c : cases) {
        // The replacing entry sets no mark of its own, so the check mark seen below has to be
        // carried over from the old row.
        model.replaceEntry(highlighted.row(), Row("i.ld", c.venue));
        moves += c.moves;
        EXPECT_EQ(Files(model), c.after) << c.venue;
        EXPECT_EQ(moved.count(), moves) << c.venue;
        EXPECT_TRUE(model.rows()[static_cast<size_t>(highlighted.row())].checked) << c.venue;
        EXPECT_EQ(highlighted.data().toString(), "i.ld") << c.venue;
    }
    // One data change for each of the four replacements, moved or not. The spy was made after
    // setChecked, so the marking is not counted.
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(FolderRowsTest, RemovedRowsGoRunByRun)
{
    const QPersistentModelIndex highlighted = model.index(1, 0);   // m.ld
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // The rows come unsorted, with 2 given twice and 9 past the end; the repeat and the missing
    // row have no effect. Rows 0 and 2 are not adjacent, hence two signals.
    model.removeRowsAt({2, 0, 2, 9});
    EXPECT_EQ(Files(model), QStringList({"m.ld"}));
    EXPECT_EQ(removed.count(), 2);
    EXPECT_EQ(highlighted.row(), 0);
}

TEST_F(FolderRowsTest, TheSearchFindsNewRowsByTheirTexts)
{
    shown.setSearchText("monza");
    ASSERT_EQ(shown.rowCount(), 1);
    model.insertEntries({Row("m2.ld", "Monza"), Row("b.ld", "Brno")});
    // These are row numbers of the model, not of the search layer: with b.ld in front and i.ld
    // next, m.ld and m2.ld are rows 2 and 3.
    EXPECT_EQ(shown.shownRows(), (std::vector<int>{2, 3}));
    // Row 3 is m2.ld; with its venue now Brno it no longer matches and leaves the shown rows.
    model.replaceEntry(3, Row("m2.ld", "Brno"));
    EXPECT_EQ(shown.rowCount(), 1);
}

// The search layer gives each cell its flags without looking up its row (the view asks for every
// row's each time it lays the list out): they are the model's flags of that cell, shown or not.
TEST_F(FolderRowsTest, TheSearchLayerGivesEachCellTheModelsFlags)
{
    shown.setSearchText(QStringLiteral("monza"));
    ASSERT_EQ(shown.rowCount(), 1);
    for (int column = 0; column < LogColumnCount; ++column) {
        const QModelIndex cell = shown.index(0, column);
        EXPECT_EQ(shown.flags(cell), model.flags(shown.mapToSource(cell))) << column;
    }
    EXPECT_TRUE(shown.flags(shown.index(0, FileColumn)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(shown.flags(shown.index(0, VenueColumn)) & Qt::ItemIsEditable);
    // An invalid index belongs to no cell and must give no flags.
    EXPECT_EQ(shown.flags({}), Qt::NoItemFlags);
}

}  // namespace
}  // namespace lw
