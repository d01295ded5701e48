// The commands of the main window, through its real buttons and list.
#include "test_form1_fixture.h"

#include "mainwindow/filterbox.h"
#include "loglist/logentry.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lw::test {
namespace {

namespace fs = std::filesystem;

class CommandTest : public Form1Test {
protected:
    // Three logs of different dates and a file that is no log; listed newest first.
    void WriteFolder()
    {
        // The dates are month first. 01/15 and 06/30 can be read in no other way, and 12/03 beside
        // them is listed as 3 December, so the order is b.ld, a.ld, c.ld. The tests below count on
        // these rows.
        WriteSample(logs, "a.ld", "12/03/2005", "Spa");
        WriteSample(logs, "b.ld", "01/15/2006", "Monza");
        WriteSample(logs, "c.ld", "06/30/2004", "Imola");
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a test loads the folder. Its 9 bytes serve later to tell whether the file was
        // overwritten.
        std::ofstream(logs.path() / "junk.ld") << "not a log";
    }

    // Sets the mark through the model with the check-state role, as Qt's item delegate does for a
    // click on the box, so the window reacts as it would to the user. Rows count in the order
    // shown, so a row number is out of date after a sort, a load or a delete.
    static void SetCheck(Form1& window, int row, bool checked)
    {
        QAbstractItemModel* model = List(window)->model();
        model->setData(model->index(row, FileColumn), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    // A row with no check state at all gives 0 and so counts as unchecked.
    static bool IsChecked(const Form1& window, int row)
    {
        return List(window)->model()->index(row, FileColumn).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }

    // Makes the row the current one, which fills the panes with its log. It leaves the check marks
    // alone, and the tests depend on that difference: delete acts on the marks, not on the
    // highlighted row.
    static void Highlight(Form1& window, int row)
    {
        QTreeView* list = List(window);
        list->setCurrentIndex(list->model()->index(row, FileColumn));
    }

    // Returns the entries in the order of the box, the blank one included, so the expected lists
    // have an empty string for it.
    static QStringList Entries(const Form1& window, const char* box)
    {
        const auto* combo = Child<QComboBox>(window, box);
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries.append(combo->itemText(i));
        return entries;
    }
};

TEST_F(CommandTest, LoadListsNewestFirstAndResetsTheFilterBoxes)
{
    WriteFolder();
    auto window = OpenWindow();
    // The box is given a text and a lock before the first load, so that the load has something to
    // reset; on a fresh window the checks below would pass without it.
    auto* weather = Child<FilterBox>(*window, "Combo1_7");
    weather->setEditText(QStringLiteral("Rain"));
    weather->setLocked(true);

    Load(*window);

    EXPECT_EQ(Column(*window, FileColumn), QStringList({"b.ld", "a.ld", "c.ld", "junk.ld"}));
    EXPECT_EQ(Column(*window, DateTimeColumn),
              QStringList({"2006/01/15 14:37", "2005/12/03 14:37", "2004/06/30 14:37", ""}));
    // The last row is junk.ld. Being no log it is still listed, but with nothing beside its file
    // name, and without a date it goes below the dated rows.
    for (int column = NameColumn; column < LogColumnCount; ++column)
        EXPECT_EQ(Column(*window, column).last(), "") << column;
    // A load leaves the best lap blank for real logs too; the column is filled when a command such
    // as SortLap reads the laps.
    EXPECT_EQ(Column(*window, BestLapColumn), QStringList({"", "", "", ""}));
    EXPECT_FALSE(Child(*window, "delete")->isEnabled());
    EXPECT_FALSE(weather->locked());
    EXPECT_EQ(weather->currentText(), "");
    // The venues follow the order of the rows, not the alphabet, with the blank entry last.
    // junk.ld adds no venue.
    EXPECT_EQ(Entries(*window, "Combo1_1"), QStringList({"Monza", "Spa", "Imola", ""}));
}

TEST_F(CommandTest, LoadWithoutFolderLeavesTheListAlone)
{
    WriteFolder();
    auto window = OpenWindow();
    Load(*window);
    // An empty folder name must make the load do nothing. Emptying the list or reading some other
    // folder in its place would change the four rows.
    window->folders.filename.clear();
    Load(*window);
    EXPECT_EQ(Column(*window, FileColumn).size(), 4);
}

enum class Step { Toggle0, Toggle1, SelectAll, UnselectAll, Load };

// The steps run in order after a load, and just the state of the delete button after the last one
// is compared. Without logs the list is loaded from an empty folder.
struct CheckCase {
    const char* label;
    bool withLogs;
    std::vector<Step> steps;
    bool deleteEnabled;
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.label; }

class DeleteStateTest : public CommandTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DeleteStateTest, DeleteIsEnabledWhileItHasSomethingToActOn)
{
    const CheckCase& c = GetParam();
    if (c.withLogs)
        WriteFolder();
    auto window = OpenWindow();
    Load(*window);
    for (Step step : c.steps) {
        switch (step) {
        // A toggle turns the row's present mark round, so the same step twice leads back to where
        // it began.
        case Step::Toggle0: SetCheck(*window, 0, !IsChecked(*window, 0)); break;
        case Step::Toggle1: SetCheck(*window, 1, !IsChecked(*window, 1)); break;
        case Step::SelectAll: Child<QPushButton>(*window, "CheckAll")->click(); break;
        case Step::UnselectAll: Child<QPushButton>(*window, "uncheckall")->click(); break;
        case Step::Load: Load(*window); break;
        }
    }
    EXPECT_EQ(Child(*window, "delete")->isEnabled(), c.deleteEnabled);
}

// In uncheck_one_of_two the last step removes a mark, yet row 1 is still checked, so the button
// stays enabled: it follows the marks that are left, not the last change. Select All on an empty
// list leaves it disabled for the same reason, and a load brings rows without marks.
INSTANTIATE_TEST_SUITE_P(
    Form1, DeleteStateTest,
    ::testing::Values(CheckCase{"check_one", true, {Step::Toggle0}, true},
                      CheckCase{"check_and_uncheck", true, {Step::Toggle0, Step::Toggle0}, false},
                      CheckCase{"uncheck_one_of_two", true, {Step::Toggle0, Step::Toggle1, Step::Toggle0}, true},
                      CheckCase{"uncheck_both", true, {Step::Toggle0, Step::Toggle1, Step::Toggle1, Step::Toggle0}, false},
                      CheckCase{"select_all", true, {Step::SelectAll}, true},
                      CheckCase{"select_all_then_uncheck_one", true, {Step::SelectAll, Step::Toggle1}, true},
                      CheckCase{"unselect_all", true, {Step::SelectAll, Step::UnselectAll}, false},
                      CheckCase{"load_after_select_all", true, {Step::SelectAll, Step::Load}, false},
                      CheckCase{"select_all_on_empty_list", false, {Step::SelectAll}, false},
                      CheckCase{"unselect_all_on_empty_list", false, {Step::UnselectAll}, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CommandTest, SelectAllAndUnselectAllSetEveryMark)
{
    WriteFolder();
    auto window = OpenWindow();
    Load(*window);
    Child<QPushButton>(*window, "CheckAll")->click();
    // All four rows take part, junk.ld too, so a file that could not be read as a log can be
    // checked and deleted like the others.
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(IsChecked(*window, row)) << row;
    Child<QPushButton>(*window, "uncheckall")->click();
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(IsChecked(*window, row)) << row;
}

TEST_F(CommandTest, DeclinedDeleteChangesNothing)
{
    WriteFolder();
    auto window = OpenWindow();
    Load(*window);
    SetCheck(*window, 0, true);
    // One row is checked and another highlighted, so that there is a mark and a filled pane that a
    // declined delete could wrongly clear.
    Highlight(*window, 1);
    ASSERT_GT(PaneRowCount(*window, "ListView2"), 0);

    // The question is asked and answered before click() returns, so the answerer has to exist
    // before the click.
    MessageBoxAnswerer answerer({QMessageBox::No});
    Child<QPushButton>(*window, "delete")->click();

    ASSERT_EQ(answerer.seen().size(), 1u);
    const auto& box = answerer.seen().front();
    EXPECT_EQ(box.title, "Warning");
    EXPECT_EQ(box.text, "Selected logs will be deleted, are You sure?");
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.defaultButton, QMessageBox::Yes);
    EXPECT_TRUE(fs::exists(logs.path() / "b.ld"));
    EXPECT_EQ(Column(*window, FileColumn).size(), 4);
    EXPECT_TRUE(IsChecked(*window, 0));
    EXPECT_GT(PaneRowCount(*window, "ListView2"), 0);
}

// After a delete the command follows its rule again: with nothing checked it is disabled, and
// its key asks nothing and deletes nothing.
TEST_F(CommandTest, DeleteWithNothingLeftCheckedIsDisabledAndAsksNothing)
{
    WriteFolder();
    auto window = OpenWindow();
    Load(*window);
    // The rows are checked from the bottom up, junk.ld and then b.ld, which leaves a.ld and c.ld
    // in the list.
    SetCheck(*window, 3, true);
    SetCheck(*window, 0, true);
    // Two answers are ready though one question is expected. Should the key ask again, it would
    // get a Yes and the missing file would show.
    MessageBoxAnswerer answerer({QMessageBox::Yes, QMessageBox::Yes});
    Child<QPushButton>(*window, "delete")->click();
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_FALSE(Child(*window, "delete")->isEnabled());
    EXPECT_FALSE(Child<QAction>(*window, "deleteAction")->isEnabled());
    // A highlighted row without a mark is the case that matters: the Delete key pressed on it must
    // not take it for the one to delete.
    Highlight(*window, 0);
    ASSERT_GT(PaneRowCount(*window, "ListView2"), 0);

    window->show();
    List(*window)->setFocus();
    QTest::keyClick(List(*window), Qt::Key_Delete);
    // Lets work queued by the key press run, so that a late question or deletion would be seen by
    // the checks that follow.
    QApplication::processEvents();

    EXPECT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(Column(*window, FileColumn), QStringList({"a.ld", "c.ld"}));
    EXPECT_GT(PaneRowCount(*window, "ListView2"), 0);
    // A new check mark arms it again.
    SetCheck(*window, 1, true);
    EXPECT_TRUE(Child(*window, "delete")->isEnabled());
}

// checkedCount rows are checked from the top of the list; informative is the whole text below the
// question, line breaks included.
struct ConfirmationCase {
    const char* label;
    int deletePermanently;
    int checkedCount;
    QMessageBox::StandardButton defaultButton;
    const char* informative;
};

void PrintTo(const ConfirmationCase& c, std::ostream* out) { *out << c.label; }

class DeleteConfirmationTest : public CommandTest, public ::testing::WithParamInterface<ConfirmationCase> {};

// The question stays the designed one; below it, what goes and where, and for a delete for good
// No is the default.
TEST_P(DeleteConfirmationTest, SaysHowManyLogsGoWhichAndWhere)
{
    // The dates run from 01/01/2006 for log0.ld to 01/07/2006 for log6.ld. Whichever part is read
    // as the month, log6.ld is the newest, so it is row 0 and comes first in the expected texts.
    // The single 0 before the day holds for up to nine logs.
    for (int i = 0; i < 7; ++i)
        WriteSample(logs, "log" + std::to_string(i) + ".ld", "01/0" + std::to_string(i + 1) + "/2006");
    auto window = OpenWindow();
    window->folders.DeletePermanently = GetParam().deletePermanently;
    Load(*window);
    for (int row = 0; row < GetParam().checkedCount; ++row)
        SetCheck(*window, row, true);

    MessageBoxAnswerer answerer({QMessageBox::No});
    Child<QPushButton>(*window, "delete")->click();

    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text, "Selected logs will be deleted, are You sure?");
    EXPECT_EQ(answerer.seen()[0].defaultButton, GetParam().defaultButton);
    EXPECT_EQ(answerer.seen()[0].informative, GetParam().informative);
    EXPECT_EQ(Column(*window, FileColumn).size(), 7);
}

// At most five names are listed: of seven logs, log6.ld to log2.ld are named and the other two
// become "and 2 more". One log uses the singular. Yes is the default while the trash keeps the
// logs, No when they go for good.
INSTANTIATE_TEST_SUITE_P(
    Form1, DeleteConfirmationTest,
    ::testing::Values(
        ConfirmationCase{"one_to_the_trash", 0, 1, QMessageBox::Yes, "1 log will be moved to the trash:\nlog6.ld"},
        ConfirmationCase{"two_for_good", 1, 2, QMessageBox::No,
                         "2 logs will be deleted for good and cannot be brought back:\nlog6.ld\nlog5.ld"},
        ConfirmationCase{"seven_to_the_trash", 0, 7, QMessageBox::Yes,
                         "7 logs will be moved to the trash:\nlog6.ld\nlog5.ld\nlog4.ld\nlog3.ld\nlog2.ld\n"
                         "and 2 more"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CommandTest, DeleteRemovesCheckedFilesAndKeepsTheOneThatCannotGo)
{
    WriteFolder();
    auto window = OpenWindow();
    Load(*window);
    for (int row : {0, 1, 2})
        SetCheck(*window, row, true);
    // a.ld becomes a folder with something in it, which no file deletion removes.
    fs::remove(logs.path() / "a.ld");
    // Comes after the file has been removed, because a folder cannot be made under a name that a
    // file holds. The inner folder is what keeps a.ld from being removed as an empty one.
    fs::create_directories(logs.path() / "a.ld" / "inside");

    // The first answer is for the question, the second for the report about the file that could
    // not be deleted.
    MessageBoxAnswerer answerer({QMessageBox::Yes, QMessageBox::Ok});
    Child<QPushButton>(*window, "delete")->click();

    EXPECT_FALSE(fs::exists(logs.path() / "b.ld"));
    EXPECT_FALSE(fs::exists(logs.path() / "c.ld"));
    EXPECT_TRUE(fs::exists(logs.path() / "junk.ld"));
    // One failure must not stop the rest: a.ld is the second of the three, and c.ld after it is
    // gone as well.
    EXPECT_EQ(Column(*window, FileColumn), QStringList({"a.ld", "junk.ld"}));
    // The log that could not go keeps its row and its mark, which is why delete is still enabled
    // at the end and can be tried again.
    EXPECT_TRUE(IsChecked(*window, 0));
    EXPECT_FALSE(IsChecked(*window, 1));
    ASSERT_EQ(answerer.seen().size(), 2u);
    const auto& report = answerer.seen()[1];
    EXPECT_EQ(report.title, "Warning");
    EXPECT_EQ(report.buttons, QMessageBox::Ok);
    EXPECT_TRUE(report.text.contains("a.ld")) << report.text.toStdString();
    EXPECT_FALSE(report.text.contains("b.ld"));
    EXPECT_TRUE(Child(*window, "delete")->isEnabled());
    // The filter boxes are filled again from the rows left: Monza and Imola went with their logs,
    // and Spa belongs to a.ld.
    EXPECT_EQ(Entries(*window, "Combo1_1"), QStringList({"Spa", ""}));
}

// The status bar names the folder listed, cut in the middle where it is short, the whole path as
// its tool tip, and says when a listing found no log or no folder.
TEST_F(CommandTest, TheStatusBarNamesTheFolderAndSaysWhenItHoldsNoLog)
{
    WriteFolder();
    auto window = OpenWindow();
    const QString folder = window->folders.filename;
    auto* folderLabel = Child<QLabel>(*window, "folderLabel");
    auto* notice = Child<QLabel>(*window, "noticeLabel");
    Load(*window);
    EXPECT_EQ(folderLabel->toolTip(), folder);
    EXPECT_EQ(notice->text(), "");
    // Half the width of the full path is too little for it, so the label has to shorten the text
    // whatever the length of the temporary path.
    folderLabel->resize(folderLabel->fontMetrics().horizontalAdvance(folder) / 2, folderLabel->height());
    EXPECT_TRUE(folderLabel->text().contains(QChar(0x2026))) << folderLabel->text().toStdString();
    // What stands before the ellipsis must begin the path and what stands after it must end it, so
    // the cut is in the middle and no other letter is changed.
    EXPECT_TRUE(folder.startsWith(folderLabel->text().section(QChar(0x2026), 0, 0)));
    EXPECT_TRUE(folder.endsWith(folderLabel->text().section(QChar(0x2026), 1)));

    TempFolder empty;
    // A folder whose name ends in .ld must not count as a log, nor a file with another ending;
    // with both present the notice still says that there are none.
    fs::create_directory(empty.path() / "sub.ld");
    std::ofstream(empty.path() / "notes.txt") << "no log";
    window->folders.filename = QString::fromStdString(empty.withSeparator().string());
    Load(*window);
    EXPECT_EQ(notice->text(), "No .ld logs in this folder");
    EXPECT_EQ(folderLabel->toolTip(), window->folders.filename);

    window->folders.filename = QString::fromStdString((empty.path() / "gone").string() + "/");
    Load(*window);
    EXPECT_EQ(notice->text(), "This folder does not exist");

    // Going back to a folder with logs must clear the notice, or the text of the load before would
    // stay.
    window->folders.filename = folder;
    Load(*window);
    EXPECT_EQ(notice->text(), "");
}

// A message the bar shows for a while (what the folder watch brought, how far a read is) is painted
// where the counts were; the folder's label, which stretches, must leave it that room.
TEST_F(CommandTest, TheStatusBarsMessagesAreNotCoveredByTheFolder)
{
    WriteFolder();
    auto window = OpenWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Load(*window);
    auto* folderLabel = Child<QLabel>(*window, "folderLabel");
    const QString message = "The log folder is gone; the list stays as it is until the folder is back";
    window->statusBar()->showMessage(message);
    // A status bar hides its normal widgets while it shows a temporary message. Waiting for the
    // counts to vanish makes sure that the message is up before the folder's label is measured.
    QTRY_VERIFY(!Child<QLabel>(*window, "countsLabel")->isVisible());
    // The layout is computed at once here; otherwise the label could still have its old position
    // when it is read.
    window->statusBar()->layout()->activate();
    EXPECT_GE(folderLabel->geometry().left(), window->statusBar()->fontMetrics().horizontalAdvance(message) / 2)
        << "the folder covers the message from x " << folderLabel->geometry().left();

    window->statusBar()->clearMessage();
    window->statusBar()->layout()->activate();
    EXPECT_TRUE(Child<QLabel>(*window, "countsLabel")->isVisible());
    // Once the message is gone the folder's label must have no width limit left, so that it can
    // stretch over the bar again.
    EXPECT_EQ(folderLabel->maximumWidth(), QWIDGETSIZE_MAX);
}

class RenameTest : public CommandTest {
protected:
    // Edits the highlighted row's name as the user does: F2, the new text, Enter.
    static void EditName(Form1& window, int row, const QString& newName)
    {
        window.show();
        window.activateWindow();
        // Key events and the focus need an active window. An ASSERT in a helper leaves just the
        // helper, so the test goes on and fails at its own checks.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTreeView* list = List(window);
        Highlight(window, row);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F2);
        // While a cell is edited, the view keeps its editor as a child of the viewport.
        auto* editor = list->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // setText() replaces the whole name, the ending included, whatever F2 has selected; the
        // selection has a test of its own below.
        editor->setText(newName);
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's delegate commits after Enter through a queued call, so the rename happens while
        // these events are processed, not within keyClick().
        QApplication::processEvents();
    }
};

struct RefusedName {
    const char* label;
    const char* newName;
};

void PrintTo(const RefusedName& c, std::ostream* out) { *out << c.label; }

class RefusedRenameTest : public RenameTest, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(RefusedRenameTest, FailedRenameShowsTheMessageAndKeepsTheName)
{
    WriteFolder();
    // The folder exists, so a file could really be moved to sub/a.ld. The refusal must therefore
    // come from the separator in the name and not from a missing folder.
    fs::create_directory(logs.path() / "sub");
    auto window = OpenWindow();
    Load(*window);
    MessageBoxAnswerer answerer({QMessageBox::Ok});

    EditName(*window, 1, QString::fromLatin1(GetParam().newName));

    ASSERT_EQ(answerer.seen().size(), 1u);
    const auto& box = answerer.seen().front();
    EXPECT_EQ(box.title, "Warning");
    EXPECT_EQ(box.text, "Error during file renaming");
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    EXPECT_EQ(Column(*window, FileColumn)[1], "a.ld");
    EXPECT_TRUE(fs::exists(logs.path() / "a.ld"));
    EXPECT_TRUE(fs::exists(logs.path() / "b.ld"));
    // junk.ld is the target in the first case. Its 9 bytes are the length of "not a log", so it
    // was not overwritten by a.ld.
    EXPECT_EQ(fs::file_size(logs.path() / "junk.ld"), 9u);
}

INSTANTIATE_TEST_SUITE_P(Form1, RefusedRenameTest,
                         ::testing::Values(RefusedName{"existing_name", "junk.ld"},
                                           RefusedName{"with_separator", "sub/a.ld"},
                                           RefusedName{"parent_folder", ".."}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RenameTest, RenameRenamesTheFileAndTheRow)
{
    WriteFolder();
    auto window = OpenWindow();
    Load(*window);
    {
        // With no answers given, the test expects no message at all. The block ends this answerer
        // before the next one is set up for the delete.
        MessageBoxAnswerer answerer({});
        EditName(*window, 1, QStringLiteral("Spa race.ld"));
        EXPECT_TRUE(answerer.seen().empty());
    }
    EXPECT_FALSE(fs::exists(logs.path() / "a.ld"));
    EXPECT_TRUE(fs::exists(logs.path() / "Spa race.ld"));
    EXPECT_EQ(Column(*window, FileColumn)[1], "Spa race.ld");
    // The row now acts on the new file: deleting it removes that file.
    SetCheck(*window, 1, true);
    MessageBoxAnswerer confirm({QMessageBox::Yes});
    Child<QPushButton>(*window, "delete")->click();
    EXPECT_FALSE(fs::exists(logs.path() / "Spa race.ld"));
}

// The typed name keeps the log a log: without its ending it gets ".ld", and F2 selects the base
// name alone, so that typing over the selection keeps the ending anyway.
TEST_F(RenameTest, ANameTypedWithoutTheLogEndingGetsIt)
{
    WriteFolder();
    auto window = OpenWindow();
    Load(*window);
    MessageBoxAnswerer answerer({});
    EditName(*window, 1, QStringLiteral("my best spa"));
    EXPECT_TRUE(answerer.seen().empty());
    EXPECT_FALSE(fs::exists(logs.path() / "a.ld"));
    EXPECT_TRUE(fs::exists(logs.path() / "my best spa.ld"));
    // Checks that no file was left under the bare name, as a rename in two steps could do.
    EXPECT_FALSE(fs::exists(logs.path() / "my best spa"));
    EXPECT_EQ(Column(*window, FileColumn)[1], "my best spa.ld");
}

TEST_F(RenameTest, F2SelectsTheBaseNameAndTypingKeepsTheEnding)
{
    WriteFolder();
    auto window = OpenWindow();
    Load(*window);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTreeView* list = List(*window);
    Highlight(*window, 1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F2);
    auto* editor = list->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QApplication::processEvents();
    // Of "a.ld" just the "a" is selected. keyClicks() then types over the selection like a user,
    // and the ending that was not selected makes it "Spa.ld".
    EXPECT_EQ(editor->selectedText(), "a");

    QTest::keyClicks(editor, "Spa");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(fs::exists(logs.path() / "Spa.ld"));
    EXPECT_EQ(Column(*window, FileColumn)[1], "Spa.ld");
}

// Undo takes the last rename back, and never onto a name that a file has taken since.
TEST_F(RenameTest, UndoTakesTheLastRenameBackWithoutReplacingAFile)
{
    WriteFolder();
    auto window = OpenWindow();
    Load(*window);
    auto* undo = Child<QAction>(*window, "undoAction");
    // Nothing has been renamed or deleted yet, so there is nothing to take back.
    EXPECT_FALSE(undo->isEnabled());
    EditName(*window, 1, QStringLiteral("Spa race"));
    QApplication::processEvents();
    ASSERT_TRUE(fs::exists(logs.path() / "Spa race.ld"));
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_TRUE(fs::exists(logs.path() / "a.ld"));
    EXPECT_FALSE(fs::exists(logs.path() / "Spa race.ld"));
    EXPECT_EQ(Column(*window, FileColumn)[1], "a.ld");
    // One step is kept: after the undo the command is disabled again, and the undo itself cannot
    // be undone.
    EXPECT_FALSE(undo->isEnabled());

    EditName(*window, 1, QStringLiteral("Spa race"));
    QApplication::processEvents();
    // A new file takes the old name after the rename. Its 10 bytes show further down that the undo
    // did not replace it.
    std::ofstream(logs.path() / "a.ld") << "a new file";
    MessageBoxAnswerer answerer({QMessageBox::Ok});
    undo->trigger();
    ASSERT_EQ(answerer.seen().size(), 1u);
    // The first 34 characters end just after the name "a" and a space, so the test fixes the count
    // and the start of the message and leaves the rest of its wording open.
    EXPECT_EQ(answerer.seen()[0].text.left(34), "1 file could not be given back: a ");
    EXPECT_EQ(fs::file_size(logs.path() / "a.ld"), 10u);
    EXPECT_TRUE(fs::exists(logs.path() / "Spa race.ld"));
    // After a failed undo the row must still name the file that is on disk, or later commands on
    // it would miss.
    EXPECT_EQ(Column(*window, FileColumn)[1], "Spa race.ld");
}

// Undo brings the logs of the last delete back from the trash under their names, also after a
// Load/Refresh, and a log whose name was taken meanwhile stays in the trash.
TEST_F(RenameTest, UndoBringsTheLastDeleteBackFromTheTrash)
{
    WriteFolder();
    auto window = OpenWindow();
    Load(*window);
    for (int row : {0, 1, 2})
        SetCheck(*window, row, true);  // b.ld, a.ld, c.ld
    {
        MessageBoxAnswerer confirm({QMessageBox::Yes});
        Child<QPushButton>(*window, "delete")->click();
    }
    ASSERT_FALSE(fs::exists(logs.path() / "a.ld"));
    // The list is loaded again between delete and undo, so the undo cannot rely on rows that are
    // still there; what was deleted has to be remembered apart from them.
    Load(*window);
    ASSERT_EQ(Column(*window, FileColumn), QStringList({"junk.ld"}));
    // One of the three names is taken before the undo. The two others must still come back, and
    // the answerer below expects one message about this one.
    std::ofstream(logs.path() / "c.ld") << "taken";

    MessageBoxAnswerer answerer({QMessageBox::Ok});
    Child<QAction>(*window, "undoAction")->trigger();

    EXPECT_TRUE(fs::exists(logs.path() / "a.ld"));
    EXPECT_TRUE(fs::exists(logs.path() / "b.ld"));
    EXPECT_EQ(fs::file_size(logs.path() / "c.ld"), 5u);
    EXPECT_EQ(answerer.seen().size(), 1u);
    // Sorted first, because the test is about which logs return, not about the rows they are put
    // in.
    QStringList files = Column(*window, FileColumn);
    files.sort();
    // c.ld is missing from the list although a file of that name exists: it was written after the
    // last load, and the undo adds just the logs it has brought back.
    EXPECT_EQ(files, QStringList({"a.ld", "b.ld", "junk.ld"}));
    EXPECT_FALSE(Child<QAction>(*window, "undoAction")->isEnabled());
}

// A delete for good leaves nothing to undo.
TEST_F(RenameTest, APermanentDeleteCannotBeUndone)
{
    WriteFolder();
    auto window = OpenWindow();
    // Set before the delete, because the trash is the default and a log moved there could be
    // undone.
    window->folders.DeletePermanently = 1;
    Load(*window);
    SetCheck(*window, 0, true);
    MessageBoxAnswerer confirm({QMessageBox::Yes});
    Child<QPushButton>(*window, "delete")->click();
    EXPECT_FALSE(Child<QAction>(*window, "undoAction")->isEnabled());
}

TEST_F(RenameTest, SameNameDoesNothing)
{
    WriteFolder();
    auto window = OpenWindow();
    Load(*window);
    // A check for an existing file would find a.ld itself and report an error, so an unchanged
    // name has to be recognised before that.
    MessageBoxAnswerer answerer({});
    EditName(*window, 1, QStringLiteral("a.ld"));
    EXPECT_TRUE(answerer.seen().empty());
    EXPECT_TRUE(fs::exists(logs.path() / "a.ld"));
}

// The Settings dialog has named another folder since the list was loaded, holding logs of the same
// names: every command still acts on the logs that the list shows.
class ListedFolderTest : public RenameTest {
protected:
    void SetUp() override
    {
        // The base class prepares the logs folder and the store that the lines below use, so it
        // goes first.
        RenameTest::SetUp();
        // Listed newest first: b.ld, a.ld, c.ld. Only the listed b.ld has no good lap.
        Write(logs, "a.ld", "12/03/2005", {83456});
        Write(logs, "b.ld", "01/15/2006", {});
        Write(logs, "c.ld", "06/30/2004", {95000});
        // The other folder has the laps the opposite way round: its a.ld and c.ld have none and
        // its b.ld has one. A command that read this folder would mark or sort differently, so the
        // mistake cannot go unnoticed.
        Write(other, "a.ld", "12/03/2005", {});
        Write(other, "b.ld", "01/15/2006", {90000});
        Write(other, "c.ld", "06/30/2004", {});
        window = OpenWindow();
        Load(*window);
        // The folder is changed without a load, so the window names one folder while the list
        // shows the logs of another. This has to be the last step of the set-up.
        window->folders.filename = QString::fromStdString(other.withSeparator().string());
    }

    // Lap times are in milliseconds: 83456 is 83.456 seconds and is shown as 1:23,456. An empty
    // list gives a log without a good lap.
    static void Write(const TempFolder& folder, const char* name, const std::string& date,
                      std::vector<std::uint32_t> laps)
    {
        sample::SampleLog log;
        log.date = date;
        log.laps->lapTimesMs = std::move(laps);
        sample::WriteLog(folder.path() / name, log);
    }

    // The names are sorted because a directory iterator returns them in no fixed order.
    static std::vector<std::string> Names(const TempFolder& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder other;
    std::unique_ptr<Form1> window;
};

TEST_F(ListedFolderTest, DeleteAndRenameActOnTheListedLogs)
{
    SetCheck(*window, 1, true);  // a.ld
    {
        MessageBoxAnswerer answerer({QMessageBox::Yes});
        Child<QPushButton>(*window, "delete")->click();
    }
    // Deleting row 1 leaves b.ld where it was, so row 0 still names it.
    EditName(*window, 0, QStringLiteral("renamed.ld"));  // b.ld

    EXPECT_EQ(Names(logs), std::vector<std::string>({"c.ld", "renamed.ld"}));
    EXPECT_EQ(Names(other), std::vector<std::string>({"a.ld", "b.ld", "c.ld"}));
}

TEST_F(ListedFolderTest, SelectEmptyLogAndSortByLapTimeReadTheListedLogs)
{
    // The laps are read from the files before the marks are set, so the click is followed by a
    // wait. Of the three listed logs just b.ld has no good lap; in the other folder it would be
    // a.ld and c.ld.
    ClickAndWait(*window, "MarkEmpty");
    EXPECT_TRUE(IsChecked(*window, 0));
    EXPECT_FALSE(IsChecked(*window, 1));
    EXPECT_FALSE(IsChecked(*window, 2));

    ClickAndWait(*window, "SortLap");
    // The fastest lap comes first, 83456 before 95000, and the log without a valid time goes to
    // the end, not to the top as a time of zero would.
    EXPECT_EQ(Column(*window, FileColumn), QStringList({"a.ld", "c.ld", "b.ld"}));
    EXPECT_EQ(Column(*window, BestLapColumn), QStringList({"1:23,456", "1:35,000", "No valid time"}));
}

// Day-first dates, as MoTeC writes them, list newest first across months and years after a load,
// after the lap-time sort's switch back and by the header; a date that is no date goes below.
TEST_F(CommandTest, DatesAreListedByTheirRealOrder)
{
    // 31/01 and 15/06 can only be day first, and 02/12 beside them is listed as 2 December; read
    // month first it would be 12 February. 99/99 is no date in either order, so its text is shown
    // as it stands in the log.
    WriteSample(logs, "january.ld", "31/01/2006");
    WriteSample(logs, "december.ld", "02/12/2005");
    WriteSample(logs, "june.ld", "15/06/2005");
    WriteSample(logs, "broken.ld", "99/99/2005");
    auto window = OpenWindow();
    Load(*window);
    const QStringList newestFirst = {"january.ld", "december.ld", "june.ld", "broken.ld"};
    EXPECT_EQ(Column(*window, FileColumn), newestFirst);
    EXPECT_EQ(Column(*window, DateTimeColumn),
              QStringList({"2006/01/31 14:37", "2005/12/02 14:37", "2005/06/15 14:37", "99/99/2005 14:37"}));
    const auto* dates = Child<FilterBox>(*window, "Combo1_3");
    QStringList dateEntries;
    for (int i = 0; i < dates->count(); ++i)
        dateEntries.append(dates->itemText(i));
    EXPECT_TRUE(dateEntries.contains("2006/01/31") && dateEntries.contains("2005/12/02"))
        << dateEntries.join(' ').toStdString();

    // The first click sorts by lap time, the second switches back to the order by date.
    ClickAndWait(*window, "SortLap");
    ClickAndWait(*window, "SortLap");
    EXPECT_EQ(Column(*window, FileColumn), newestFirst);

    QHeaderView* header = List(*window)->header();
    // The position is asked at each click and takes the list's scrolling into account, so the
    // click meets the date column wherever it is shown.
    const auto click = [&] {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(DateTimeColumn) + 5, header->height() / 2));
    };
    click();
    const QStringList firstClick = Column(*window, FileColumn);
    click();
    const QStringList secondClick = Column(*window, FileColumn);
    const QStringList oldestFirst = {"broken.ld", "june.ld", "december.ld", "january.ld"};
    // Which direction the first click gives is left open, since it depends on the header's state.
    // The two clicks must give opposite orders, and in the ascending one the row without a real
    // date moves to the top.
    EXPECT_TRUE((firstClick == oldestFirst && secondClick == newestFirst) ||
                (firstClick == newestFirst && secondClick == oldestFirst))
        << firstClick.join(' ').toStdString() << " / " << secondClick.join(' ').toStdString();
}

// "Dates in logs" set to month first reads every date so at the next load.
TEST_F(CommandTest, TheChosenDateOrderReadsEveryDate)
{
    WriteSample(logs, "a.ld", "02/12/2005");
    // 23 can be no month, so by default this date makes 02/12 day first too, which puts it at 2
    // December.
    WriteSample(logs, "b.ld", "23/11/2005");
    auto window = OpenWindow();
    Load(*window);
    EXPECT_EQ(Column(*window, DateTimeColumn), QStringList({"2005/12/02 14:37", "2005/11/23 14:37"}));
    // The value 2 reads the month first, and takes effect with the load that follows. 02/12 then
    // becomes 12 February, while 23/11 is no date any more: it keeps its own text and goes below,
    // although as a day in November it would be the newer of the two.
    window->folders.DatesInLogs = 2;
    Load(*window);
    EXPECT_EQ(Column(*window, DateTimeColumn), QStringList({"2005/02/12 14:37", "23/11/2005 14:37"}));
}

}  // namespace
}  // namespace lw::test
