// The log list's state without a window: the filter steps as data, the delete command's arming
// and its rule, and the signals that tell a window what to draw again.
#include "loglist/loglist.h"

#include "loglist/filters.h"
#include "loglist/logsearch.h"
#include "loglist/logtablemodel.h"
#include "tempfolder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <fstream>

namespace lw {
namespace {

namespace fs = std::filesystem;

constexpr int NameBox = 0;

// A row with just a file name and the texts of the two columns the tests filter by. FilterColumn
// turns a box number into its table column, so the tests can speak of boxes alone.
LogEntry Row(const char* file, const QString& name, const QString& venue)
{
    LogEntry row;
    row.fileName = file;
    row.setText(FilterColumn(NameBox), name);
    row.setText(FilterColumn(VenueBox), venue);
    return row;
}

// Two rows share a name and two share a venue key, so each filter leaves a different part. Ann
// leaves a.ld and c.ld, Spa leaves b.ld and c.ld, and both steps together leave c.ld. The key of
// "Circuit de Spa" is Spa, although the texts differ. The expected rows of the filter tests rest
// on this table.
std::vector<LogEntry> FourRows()
{
    return {Row("a.ld", "Ann", "Monza"), Row("b.ld", "Bob", "Circuit de Spa"), Row("c.ld", "Ann", "Spa"),
            Row("d.ld", "Cy", "Imola")};
}

// Names come in the present row order, so comparing them checks the order as well as which rows
// are left.
QStringList Files(const LogList& list)
{
    QStringList files;
    for (const LogEntry& row : list.rows())
        files.append(row.text(FileColumn));
    return files;
}

class LogListTest : public ::testing::Test {
protected:
    // beginListing drops the steps, marks and rows of the former listing, then showListed hands
    // over the new rows. A second call in the same test therefore starts afresh.
    void List(std::vector<LogEntry> rows = FourRows(), const fs::path& folder = "logs")
    {
        list.beginListing(folder);
        list.showListed(std::move(rows));
    }

    // Gives -1 for a file without a row. A filter step or a deletion moves rows, so ask again
    // after each change instead of keeping the number.
    int RowOf(const char* file) const
    {
        return static_cast<int>(Files(list).indexOf(QString::fromLatin1(file)));
    }

    LogList list;
};

TEST_F(LogListTest, FilterStepsAreKeptInTheirOrderAndNarrowTheRows)
{
    List();
    QSignalSpy changed(&list, &LogList::filterStepsChanged);

    ASSERT_TRUE(list.applyFilterStep(VenueBox, "Spa"));
    ASSERT_TRUE(list.applyFilterStep(NameBox, "Ann"));

    EXPECT_EQ(changed.count(), 2);
    // The steps stand in the order they were applied, venue before name, not in the order of the
    // box numbers.
    EXPECT_EQ(list.filterSteps(), (std::vector<FilterStep>{{VenueBox, "Spa"}, {NameBox, "Ann"}}));
    EXPECT_EQ(Files(list), QStringList({"c.ld"}));
    EXPECT_EQ(list.filterKeyOf(VenueBox), QString("Spa"));
    // A box without a step gives no value, which differs from an empty key.
    EXPECT_EQ(list.filterKeyOf(2), std::nullopt);
}

struct RefusedStep {
    const char* what;
    int box;
    QString key;
};

TEST_F(LogListTest, AStepOnAHeldBoxOrWithAnEmptyKeyChangesNothing)
{
    const RefusedStep cases[] = {
        {"a box already held", VenueBox, "Monza"},
        {"the empty entry", NameBox, ""},
    };
    for (const auto& c : cases) {
        // All cases share the fixture's list. Without a new listing the Spa step of the case
        // before would still hold its box, and the next line would fail.
        List();
        ASSERT_TRUE(list.applyFilterStep(VenueBox, "Spa"));
        // Made after the accepted step, so it counts just the signals of the refused one.
        QSignalSpy changed(&list, &LogList::filterStepsChanged);
        EXPECT_FALSE(list.applyFilterStep(c.box, c.key)) << c.what;
        EXPECT_EQ(changed.count(), 0) << c.what;
        EXPECT_EQ(list.filterSteps().size(), 1u) << c.what;
        EXPECT_EQ(Files(list), QStringList({"b.ld", "c.ld"})) << c.what;
    }
}

TEST_F(LogListTest, OpenBoxesOfferTheKeysOfTheRowsLeftAndHeldBoxesNone)
{
    List();
    // Keys come in the order their rows first show them, each one once: Monza from a.ld, Spa from
    // b.ld and not again from c.ld, Imola from d.ld.
    EXPECT_EQ(list.filterEntries(VenueBox), QStringList({"Monza", "Spa", "Imola"}));
    ASSERT_TRUE(list.applyFilterStep(NameBox, "Ann"));
    EXPECT_EQ(list.filterEntries(VenueBox), QStringList({"Monza", "Spa"}));
    EXPECT_EQ(list.filterEntries(NameBox), QStringList());
}

TEST_F(LogListTest, LoadForgetsTheStepsTheArmingAndTheBestLapsAndNamesTheFolder)
{
    List();
    ASSERT_TRUE(list.applyFilterStep(VenueBox, "Spa"));
    list.checkShown(true);
    // One text for each row left by the Spa step. The list is sized from rows(), so it must be
    // built after the step.
    list.fillBestLaps(std::vector<QString>(list.rows().size(), "1:40,000"), [] {});
    ASSERT_TRUE(list.deleteArmed());
    ASSERT_TRUE(list.bestLapsFilled());
    QSignalSpy steps(&list, &LogList::filterStepsChanged);
    QSignalSpy state(&list, &LogList::stateChanged);

    // No showListed follows, so the rows checked below are those of a listing that has begun but
    // has received nothing yet.
    list.beginListing("other");

    EXPECT_TRUE(list.filterSteps().empty());
    EXPECT_FALSE(list.deleteArmed());
    EXPECT_FALSE(list.bestLapsFilled());
    EXPECT_EQ(list.rows().size(), 0u);
    EXPECT_EQ(list.listedFolder(), fs::path("other"));
    EXPECT_EQ(steps.count(), 1);
    // How often stateChanged is sent is left open, while the steps, cleared in one go, must send
    // their signal exactly once.
    EXPECT_GE(state.count(), 1);
}

enum class Mark { CheckShown, UncheckShown, ToggleFirst, ToggleFirstBack, MarksNone, MarksOne };

// One run of commands from a fresh listing: the search text is set first, then the marks are made
// in order, then the arming is compared.
struct ArmingCase {
    const char* what;
    const char* search;
    std::vector<Mark> marks;
    bool armed;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's label with it, so it
// must stay in the namespace of ArmingCase.
void PrintTo(const ArmingCase& c, std::ostream* out) { *out << c.what; }

class DeleteArmingTest : public LogListTest, public ::testing::WithParamInterface<ArmingCase> {};

TEST_P(DeleteArmingTest, FollowsTheMarksCommands)
{
    const ArmingCase& c = GetParam();
    List();
    // Set before any mark, because Select All acts on the rows shown. With a text that no row
    // holds it checks nothing and so must not arm.
    list.shown()->setSearchText(QString::fromLatin1(c.search));
    for (const Mark mark : c.marks) {
        switch (mark) {
        case Mark::CheckShown: list.checkShown(true); break;
        case Mark::UncheckShown: list.checkShown(false); break;
        case Mark::ToggleFirst:
            // Goes through the model with the check state role, the way a view's check box does.
            list.model()->setData(list.model()->index(0, FileColumn), Qt::Checked, Qt::CheckStateRole);
            break;
        case Mark::ToggleFirstBack:
            list.model()->setData(list.model()->index(0, FileColumn), Qt::Unchecked, Qt::CheckStateRole);
            break;
        case Mark::MarksNone: list.setMarks({0, 1}, {false, false}); break;
        // The two lists run in parallel: row 0 gets false and row 1 gets true.
        case Mark::MarksOne: list.setMarks({0, 1}, {false, true}); break;
        }
    }
    EXPECT_EQ(list.deleteArmed(), c.armed);
}

// Arming can be taken back: Select All followed by a command that marks none ends unarmed, just
// like a check box set and cleared.
INSTANTIATE_TEST_SUITE_P(
    Marks, DeleteArmingTest,
    ::testing::Values(ArmingCase{"nothing done", "", {}, false},
                      ArmingCase{"Select All", "", {Mark::CheckShown}, true},
                      ArmingCase{"Select All with no row shown", "nothing holds this", {Mark::CheckShown}, false},
                      ArmingCase{"Select All, then Unselect All", "", {Mark::CheckShown, Mark::UncheckShown}, false},
                      ArmingCase{"a check box", "", {Mark::ToggleFirst}, true},
                      ArmingCase{"a check box on and off", "", {Mark::ToggleFirst, Mark::ToggleFirstBack}, false},
                      ArmingCase{"a command that marks one", "", {Mark::MarksOne}, true},
                      ArmingCase{"a command that marks none", "", {Mark::CheckShown, Mark::MarksNone}, false}));

TEST_F(LogListTest, DeleteActsOnTheCheckedRowsShownAndAsksUnlessTheSearchHidesThemAll)
{
    List();
    list.setMarks({RowOf("a.ld"), RowOf("c.ld")}, {true, true});
    EXPECT_EQ(list.checkedShownRows().size(), 2u);
    EXPECT_TRUE(list.deleteAsks(list.checkedShownRows()));

    // The search hides both checked rows but keeps their marks. Nothing is left to act on, so
    // there is no question; the search for Ann below shows both again, still checked.
    list.shown()->setSearchText("Bob");
    EXPECT_TRUE(list.checkedShownRows().empty());
    EXPECT_FALSE(list.deleteAsks(list.checkedShownRows()));

    list.shown()->setSearchText("Ann");
    EXPECT_EQ(list.checkedShownNames(), (std::vector<fs::path>{"a.ld", "c.ld"}));

    // With nothing checked there is nothing to ask about.
    list.shown()->setSearchText("");
    list.checkShown(false);
    EXPECT_FALSE(list.deleteAsks(list.checkedShownRows()));
}

TEST_F(LogListTest, DeleteRemovesTheRowsOfTheFilesThatWentAndNamesTheOthers)
{
    // Deletion works on real files, so each listed row needs one on disk, in the folder that is
    // passed to List.
    test::TempFolder folder;
    for (const char* name : {"a.ld", "b.ld", "c.ld", "d.ld"})
        std::ofstream(folder.path() / name) << "log";
    List(FourRows(), folder.path());
    list.setMarks({RowOf("a.ld"), RowOf("b.ld")}, {true, true});
    // b.ld becomes a folder with something in it, which no file deletion removes.
    fs::remove(folder.path() / "b.ld");
    fs::create_directories(folder.path() / "b.ld" / "inside");

    const auto stayed = list.deleteRows(list.checkedShownRows(), DeleteMode::Permanently, {});

    EXPECT_EQ(stayed, std::vector<fs::path>{"b.ld"});
    EXPECT_FALSE(fs::exists(folder.path() / "a.ld"));
    EXPECT_EQ(Files(list), QStringList({"b.ld", "c.ld", "d.ld"}));
    // With a.ld gone, row 0 is b.ld. Its mark survives the failed deletion, which is why the
    // command is still armed.
    EXPECT_TRUE(list.rows()[0].checked);
    EXPECT_TRUE(list.deleteArmed());
}

// Logs found in the folder: a new one the steps keep gets a row and offers its keys to the open
// boxes; one they leave out gets none; a row read again whose log the steps now leave out goes.
TEST_F(LogListTest, RowsFromTheFolderFollowTheFilterSteps)
{
    List();
    ASSERT_TRUE(list.applyFilterStep(NameBox, "Ann"));
    QSignalSpy added(&list, &LogList::filterEntriesAdded);
    QSignalSpy followed(&list, &LogList::rowsFollowed);
    std::vector<LogEntry> found;
    found.push_back(Row("e.ld", "Ann", "Brno"));
    found.push_back(Row("f.ld", "Bob", "Brno"));
    // The pair counts rows added and rows taken away. Of the two logs found, e.ld passes the Ann
    // step and f.ld does not, which gives (1, 0).
    EXPECT_EQ(list.putLogs(std::move(found)), std::make_pair(1, 0));
    EXPECT_EQ(Files(list), QStringList({"a.ld", "c.ld", "e.ld"}));
    ASSERT_EQ(added.count(), 1);
    // The signal carries one key list for each box, indexed by box number.
    const auto keys = added[0][0].value<QList<QStringList>>();
    ASSERT_EQ(keys.size(), FilterBoxCount);
    EXPECT_EQ(keys[NameBox], QStringList()) << "a held box takes no entries";
    EXPECT_EQ(keys[VenueBox], QStringList({"Brno"}));
    EXPECT_EQ(followed.count(), 0);

    std::vector<LogEntry> readAgain;
    // The log is called Cy now, so the Ann step leaves it out and its row goes: (0, 1).
    readAgain.push_back(Row("c.ld", "Cy", "Spa"));
    EXPECT_EQ(list.putLogs(std::move(readAgain)), std::make_pair(0, 1));
    EXPECT_EQ(Files(list), QStringList({"a.ld", "e.ld"}));
    EXPECT_EQ(followed.count(), 1);

    // Undoing the step shows what it kept out: f.ld came while it held, c.ld was read again,
    // b.ld went from the folder and d.ld was renamed meanwhile.
    EXPECT_EQ(list.removeLogs({"b.ld"}), 0);
    EXPECT_EQ(list.renameLogs({{"d.ld", "d2.ld"}}), 0);
    ASSERT_TRUE(list.undoFilterStep());
    QStringList all = Files(list);
    // Sorted because the order of rows after an undo is not what this test fixes.
    all.sort();
    EXPECT_EQ(all, QStringList({"a.ld", "c.ld", "d2.ld", "e.ld", "f.ld"}));
    EXPECT_EQ(list.rows()[static_cast<size_t>(RowOf("c.ld"))].text(FilterColumn(VenueBox)), "Spa");
}

}  // namespace
}  // namespace lw
