// The log list's model: check marks, the File column edit, the stable sort and row removal.
#include "loglist/logtablemodel.h"

#include "loglist/loglistloader.h"
#include "loglist/sorttext.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace lw {
namespace {

// Fills both places that hold a file's name: the fileName field, which the rename test reads back,
// and the File column's text. A row built without bestLap gets an empty best lap text.
LogEntry Row(const QString& file, const QString& dateTime, const QString& bestLap = {})
{
    LogEntry row;
    row.fileName = file.toStdString();
    row.setText(FileColumn, file);
    row.setText(DateTimeColumn, dateTime);
    row.setText(BestLapColumn, bestLap);
    return row;
}

// Reads the stored rows directly instead of going through data(), so what is compared is the
// model's own row order. The tests give their rows distinct file names, so a list of names pins
// down one order even where the sorted texts are equal.
QStringList Files(const LogTableModel& model)
{
    QStringList files;
    for (const LogEntry& row : model.rows())
        files.append(row.text(FileColumn));
    return files;
}

struct SortCase {
    // Becomes part of the generated test's name, so it has to be unique within the suite and use
    // only letters, digits and underscores.
    const char* label;
    int column;
    Qt::SortOrder order;
    QStringList expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SortCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SortCase& c, std::ostream* out) { *out << c.label; }

class LogTableSortTest : public ::testing::TestWithParam<SortCase> {};

// A and C share a date, as do B and D; the equal ones keep the order they had.
TEST_P(LogTableSortTest, SortsByTheColumnTextKeepingEqualRowsInOrder)
{
    const SortCase& c = GetParam();
    LogTableModel model;
    // The ties show whether a descending sort is stable. By date descending the result must be B,
    // D, A, C; simply reversing the ascending order A, C, B, D would give D, B, C, A. By best lap
    // ascending C and D tie at 1:19,002, then comes A, and the text "No valid time" sorts behind
    // the digits.
    model.setRows({Row("A", "2005/01/01 10:00", "1:23,456"), Row("B", "2005/02/01 10:00", "No valid time"),
                   Row("C", "2005/01/01 10:00", "1:19,002"), Row("D", "2005/02/01 10:00", "1:19,002")});
    model.setSortColumn(c.column, c.order);
    model.setSorting(true);
    EXPECT_EQ(Files(model), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    LogTableModel, LogTableSortTest,
    ::testing::Values(SortCase{"date_descending", DateTimeColumn, Qt::DescendingOrder, {"B", "D", "A", "C"}},
                      SortCase{"date_ascending", DateTimeColumn, Qt::AscendingOrder, {"A", "C", "B", "D"}},
                      SortCase{"best_lap_ascending", BestLapColumn, Qt::AscendingOrder, {"C", "D", "A", "B"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Rows that share one table of ranked texts, as a load gives them, sort by rank; the order must
// be the one the texts' comparison gives, equal texts kept in their order either way, also after
// one row got a text of its own and the others fell back to comparing.
TEST(LogTableModel, SharedRankedTextsSortAsTheirTextsCompare)
{
    const QStringList venues = {"Round 10", "Round 9", "", "Round 010", "b", "Round 9", "B", "", "Round 10", "a"};
    std::vector<platform::ListedFile> listed;
    std::vector<parallel::LogFacts> facts;
    for (qsizetype i = 0; i < venues.size(); ++i) {
        // The index serves as the file name, so rows with the same venue, such as the two "Round
        // 9" at 2 and 5, can still be told apart in the result. Entry i of listed and entry i of
        // facts describe the same log, so both have to grow together.
        listed.push_back({std::to_string(i)});
        parallel::LogFacts& log = facts.emplace_back();
        log.listed = true;
        log.hasMarker = true;
        log.venue = venues[i].toStdString();
    }
    const std::vector<LogEntry> rows = BuildLogEntries(std::move(listed), facts);

    // The reference order, worked out without the model. It takes its own copy of the rows to
    // sort, and for descending it turns the comparison round instead of reversing the result,
    // because equal venues have to stay in their given order both ways.
    auto expected = [](std::vector<LogEntry> rows, bool descending) {
        std::stable_sort(rows.begin(), rows.end(), [descending](const LogEntry& a, const LogEntry& b) {
            const int order = CompareSortText(a.factText(VenueColumn), b.factText(VenueColumn));
            return descending ? order > 0 : order < 0;
        });
        QStringList files;
        for (const LogEntry& row : rows)
            files.append(row.text(FileColumn));
        return files;
    };
    std::vector<LogEntry> ownText = rows;
    // Changes only the copy: row 3, "Round 010", gets a text set on its own, while rows still
    // holds what the load built. The loop below runs both sets through the same checks.
    ownText[3].setText(VenueColumn, "Round 11");
    for (const auto& given : {rows, ownText}) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            LogTableModel model;
            model.setRows(given);
            model.setSortColumn(VenueColumn, order);
            model.setSorting(true);
            EXPECT_EQ(Files(model), expected(given, order == Qt::DescendingOrder))
                << (order == Qt::AscendingOrder ? "ascending" : "descending");
        }
    }
}

TEST(LogTableModel, UnsortedRowsKeepTheirOrderUntilSortingIsSwitchedOn)
{
    LogTableModel model;
    // With sorting off, choosing a column only records it, so the rows stay as given. Switching
    // sorting on then applies the column and order chosen earlier, without a second setSortColumn
    // call.
    model.setSorting(false);
    model.setRows({Row("old", "2004/01/01 10:00"), Row("new", "2006/01/01 10:00")});
    model.setSortColumn(DateTimeColumn, Qt::DescendingOrder);
    EXPECT_EQ(Files(model), QStringList({"old", "new"}));
    model.setSorting(true);
    EXPECT_EQ(Files(model), QStringList({"new", "old"}));
}

TEST(LogTableModel, EqualTextsKeepTheOrderOfThePreviousSort)
{
    LogTableModel model;
    model.setRows({Row("A", "2005/01/01 10:00", "x"), Row("B", "2006/01/01 10:00", "x"),
                   Row("C", "2004/01/01 10:00", "x")});
    model.setSortColumn(DateTimeColumn, Qt::DescendingOrder);
    model.setSorting(true);
    // The date sort left B, A, C. The best laps are all "x", so this sort must leave that order
    // alone; starting again from the order given to setRows would yield A, B, C.
    model.setSortColumn(BestLapColumn, Qt::AscendingOrder);
    EXPECT_EQ(Files(model), QStringList({"B", "A", "C"}));
}

TEST(LogTableModel, HighlightedRowFollowsItsRowWhenSorted)
{
    LogTableModel model;
    model.setRows({Row("A", "2004/01/01 10:00"), Row("B", "2006/01/01 10:00"), Row("C", "2005/01/01 10:00")});
    // Points at A in row 0. The dates descending give B, C, A, so the index has to end at row 2.
    // Qt does not work this out by itself when a model reorders its rows: the model has to update
    // its persistent indexes, or this one would stay at row 0 and show B.
    const QPersistentModelIndex highlighted(model.index(0, FileColumn));
    model.setSortColumn(DateTimeColumn, Qt::DescendingOrder);
    model.setSorting(true);
    EXPECT_EQ(highlighted.row(), 2);
    EXPECT_EQ(highlighted.data().toString(), "A");
}

// Every change of the rows, as the model's tester sees it over the model: the tester fails at once
// on a change the views were not told of exactly. The highlighted row, a persistent index, is
// carried through every change that keeps its row.
struct ChangeCase {
    const char* label;
    // Runs after the first sort, so row numbers and flags in a change count in the order B, D, A,
    // E, C and not in the order the rows were passed to setRows.
    std::function<void(LogTableModel&)> change;
    QStringList expected;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.label; }

class LogTableChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(LogTableChangeTest, EveryChangeIsAnnouncedExactly)
{
    const ChangeCase& c = GetParam();
    LogTableModel model;
    model.setSortColumn(DateTimeColumn, Qt::DescendingOrder);
    model.setSorting(true);
    // Attached before setRows, so filling the model is checked as well. It is declared after the
    // model and therefore destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows({Row("A", "2005/01/03 10:00", "1:23,456"), Row("B", "2005/01/05 10:00", "1:20,000"),
                   Row("C", "2005/01/01 10:00"), Row("D", "2005/01/04 10:00", "1:30,000"),
                   Row("E", "2005/01/02 10:00", "1:19,000")});
    // An assertion that stops the test, because the index taken next relies on A being in row 2,
    // and so do the positions used by the changes.
    ASSERT_EQ(Files(model), QStringList({"B", "D", "A", "E", "C"}));
    const QPersistentModelIndex highlighted(model.index(2, NameColumn));  // A
    c.change(model);
    EXPECT_EQ(Files(model), c.expected);
    // Skipped where A is removed, cleared or renamed to Z. The name is looked up in rows() by the
    // index's row, since the index itself lies in the Name column.
    if (c.expected.contains("A")) {
        ASSERT_TRUE(highlighted.isValid());
        EXPECT_EQ(model.rows()[static_cast<size_t>(highlighted.row())].text(FileColumn), "A");
    }
}

std::vector<bool> Flags(std::initializer_list<bool> flags) { return flags; }

// A flag belongs to the row at the same position: in remove_one_run flags 1 and 2 take out D and
// A, leaving B, E, C. In remove_nothing there are two flags for five rows, and the rows without a
// flag stay.
INSTANTIATE_TEST_SUITE_P(
    LogTableModel, LogTableChangeTest,
    ::testing::Values(
        ChangeCase{"sort_by_file", [](auto& m) { m.setSortColumn(FileColumn, Qt::AscendingOrder); },
                   {"A", "B", "C", "D", "E"}},
        ChangeCase{"sort_by_best_lap",
                   [](auto& m) {
                       // Sorting goes off first, and the rows stay in B, D, A, E, C while the laps
                       // are handed over by position: B gets 1:23,456, D 1:20,000, A the empty
                       // text, E 1:30,000 and C 1:19,000. Ascending, the empty text comes first,
                       // which gives A, C, D, B, E.
                       m.setSorting(false);
                       m.setBestLaps({"1:23,456", "1:20,000", "", "1:30,000", "1:19,000"});
                       m.setSortColumn(BestLapColumn, Qt::AscendingOrder);
                       m.setSorting(true);
                   },
                   {"A", "C", "D", "B", "E"}},
        ChangeCase{"remove_one_run", [](auto& m) { m.removeFlaggedRows(Flags({false, true, true, false, false})); },
                   {"B", "E", "C"}},
        ChangeCase{"remove_scattered",
                   [](auto& m) { m.removeRowsIf([](const LogEntry& r) { return r.text(FileColumn) != "A"; }); },
                   {"A"}},
        ChangeCase{"remove_nothing", [](auto& m) { m.removeFlaggedRows(Flags({false, false})); },
                   {"B", "D", "A", "E", "C"}},
        ChangeCase{"insert_sorted",
                   [](auto& m) {
                       // F is newer than B and goes to the top. G shares its day with C but is two
                       // hours later, so in descending order it lands just before C.
                       std::vector<LogEntry> added;
                       added.push_back(Row("F", "2005/01/06 10:00"));
                       added.push_back(Row("G", "2005/01/01 12:00"));
                       m.insertEntries(std::move(added));
                   },
                   {"F", "B", "D", "A", "E", "G", "C"}},
        ChangeCase{"replace_moves_it",
                   [](auto& m) { m.replaceEntry(2, Row("A", "2005/01/09 10:00")); },
                   {"A", "B", "D", "E", "C"}},
        ChangeCase{"rename_sorted_by_file",
                   [](auto& m) {
                       // Sorting by file first brings A to row 0, which is the row renamed next.
                       // The new name changes the sort text, so the row has to move to the end at
                       // once.
                       m.setSortColumn(FileColumn, Qt::AscendingOrder);
                       m.setFileName(0, "Z");
                   },
                   {"B", "C", "D", "E", "Z"}},
        ChangeCase{"clear", [](auto& m) { m.clear(); }, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// A few removed runs are announced as removals, which keep the view's other rows; many are one reset.
TEST(LogTableModel, ManyRemovedRunsAreOneReset)
{
    constexpr int Count = 1000;
    std::vector<LogEntry> rows;
    for (int i = 0; i < Count; ++i)
        rows.push_back(Row(QString::number(i), ""));
    LogTableModel model;
    model.setRows(std::move(rows));
    // The spies are connected after setRows, so the reset from filling the model is not counted.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Flagging the even rows makes 500 runs of one row each. The odd ones remain, so the first
    // name left is "1".
    std::vector<bool> everyOther(Count, false);
    for (int i = 0; i < Count; i += 2)
        everyOther[static_cast<size_t>(i)] = true;
    model.removeFlaggedRows(everyOther);
    EXPECT_EQ(model.rowCount(), Count / 2);
    EXPECT_EQ(model.rows().front().text(FileColumn), "1");
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(reset.count(), 1);

    std::vector<bool> threeRuns(Count / 2, false);
    // Four rows but three runs, because 0 and 1 are adjacent and go in one removal. Hence three
    // rowsRemoved signals, while the reset count stays at the one from before.
    for (const int row : {0, 1, 10, 499})
        threeRuns[static_cast<size_t>(row)] = true;
    model.removeFlaggedRows(threeRuns);
    EXPECT_EQ(model.rowCount(), Count / 2 - 4);
    EXPECT_EQ(removed.count(), 3);
    EXPECT_EQ(reset.count(), 1);
}

TEST(LogTableModel, RemoveRowsIfKeepsTheOthersInOrder)
{
    LogTableModel model;
    model.setRows({Row("A", "1"), Row("B", "2"), Row("C", "1"), Row("D", "3"), Row("E", "1")});
    model.removeRowsIf([](const LogEntry& row) { return row.text(DateTimeColumn) != "1"; });
    EXPECT_EQ(Files(model), QStringList({"A", "C", "E"}));
}

TEST(LogTableModel, HoldsAHundredThousandRows)
{
    constexpr int Count = 100000;
    std::vector<LogEntry> rows;
    rows.reserve(Count);
    // The date text is the parity of the row number, so removing "1" takes out every second row,
    // 50,000 separate runs. The last name left is 99998.
    for (int i = 0; i < Count; ++i)
        rows.push_back(Row(QString::number(i), QString::number(i % 2)));
    LogTableModel model;
    model.setRows(std::move(rows));
    EXPECT_EQ(model.rowCount(), Count);

    model.removeRowsIf([](const LogEntry& row) { return row.text(DateTimeColumn) == "1"; });
    ASSERT_EQ(model.rowCount(), Count / 2);
    EXPECT_EQ(model.rows().back().text(FileColumn), QString::number(Count - 2));
    // The last remaining row, 49,999. The mark is set through the model's own method and read back
    // through the role a view uses.
    model.setChecked(Count / 2 - 1, true);
    EXPECT_TRUE(model.index(Count / 2 - 1, FileColumn).data(Qt::CheckStateRole).toInt() == Qt::Checked);
}

TEST(LogTableModel, CheckBoxToggleFromTheViewIsAnnounced)
{
    LogTableModel model;
    model.setRows({Row("A", ""), Row("B", "")});
    QSignalSpy toggled(&model, &LogTableModel::checkToggled);
    EXPECT_TRUE(model.setData(model.index(1, FileColumn), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.rows()[1].checked);
    EXPECT_TRUE(model.anyChecked());
    // Has to stop the test on failure, since front() on an empty spy is invalid. The signal's
    // first argument is the row.
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggled.front().front().toInt(), 1);

    // Clearing the marks from code does not emit checkToggled, so the count below stays at 1; the
    // signal reports the toggle made through setData.
    model.setAllChecked(false);
    EXPECT_FALSE(model.anyChecked());
    EXPECT_EQ(toggled.count(), 1);
}

TEST(LogTableModel, OnlyTheFileColumnIsCheckableAndEditable)
{
    LogTableModel model;
    model.setRows({Row("A", "")});
    const Qt::ItemFlags editable = Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
    EXPECT_EQ(model.flags(model.index(0, FileColumn)) & editable, editable);
    // The check state has to be an invalid variant and not Qt::Unchecked, because a view draws a
    // check box as soon as the role returns a valid value. The loop covers a new column if its
    // number lies between NameColumn and LogColumnCount.
    for (int column = NameColumn; column < LogColumnCount; ++column) {
        EXPECT_EQ(model.flags(model.index(0, column)) & editable, Qt::ItemFlags{}) << column;
        EXPECT_FALSE(model.index(0, column).data(Qt::CheckStateRole).isValid()) << column;
    }
}

TEST(LogTableModel, FileNameEditGoesThroughTheRenameHandler)
{
    LogTableModel model;
    model.setRows({Row("A", ""), Row("B", "")});
    bool accept = false;
    std::vector<std::pair<int, QString>> asked;
    // An empty optional refuses the name, a path is the name the file took. The return type is
    // spelled out because the two return statements have different types. accept is captured by
    // reference, so the test can switch the answer between edits.
    model.setRenameHandler([&](int row, const QString& name) -> std::optional<std::filesystem::path> {
        asked.emplace_back(row, name);
        if (!accept)
            return std::nullopt;
        return name.toStdString() + ".taken";
    });

    // A refused edit returns false and leaves both the column text and fileName as they were.
    EXPECT_FALSE(model.setData(model.index(1, FileColumn), QStringLiteral("refused")));
    EXPECT_EQ(model.rows()[1].text(FileColumn), "B");
    EXPECT_EQ(model.rows()[1].fileName, "B");

    accept = true;
    // The row shows the name the file took, which need not be the text typed.
    EXPECT_TRUE(model.setData(model.index(1, FileColumn), QStringLiteral("new")));
    EXPECT_EQ(model.rows()[1].text(FileColumn), "new.taken");
    EXPECT_EQ(model.rows()[1].fileName, "new.taken");
    // One call per edit, the refused one included.
    EXPECT_EQ(asked.size(), 2u);
}

// A message box opened by the handler takes the focus from the editor, which commits again.
TEST(LogTableModel, EditCommittedAgainWhileTheHandlerRunsIsRefused)
{
    LogTableModel model;
    model.setRows({Row("A", "")});
    int calls = 0;
    // Starts as true so that the check below also fails if the handler never runs.
    bool nestedAccepted = true;
    model.setRenameHandler([&](int, const QString& name) -> std::optional<std::filesystem::path> {
        ++calls;
        // The model has to refuse this before it calls the handler again. The handler commits
        // unconditionally, so without that guard the two would call each other without end.
        nestedAccepted = model.setData(model.index(0, FileColumn), name);
        return std::nullopt;
    });
    model.setData(model.index(0, FileColumn), QStringLiteral("B"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(nestedAccepted);
    // The outer edit is refused too, as the handler returns no path, so the row keeps its name.
    EXPECT_EQ(model.rows()[0].text(FileColumn), "A");
}

}  // namespace
}  // namespace lw
