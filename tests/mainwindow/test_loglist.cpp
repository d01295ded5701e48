// The log list's everyday handling through the real window: header sorts, the quick search, the
// counts, the Logs menu and its keys, the context menu.
#include "test_form1_fixture.h"

#include "mainwindow/filterbox.h"
#include "loglist/logentry.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <fstream>

namespace lw::test {
namespace {

namespace fs = std::filesystem;

// Takes the URLs that the program asks the desktop to open, instead of opening them.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// Five logs, listed newest first: a (Monza), b (Spa), c (Imola), d (SPA-Francorchamps),
// e (circuit de spa).
class LogListTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        // No desktop's file manager is reached from a test: "Show in folder" opens the folder.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lapwarden-test-bus");
        Write("a.ld", "01/05/2006", "Monza", "Anna", {83000});
        Write("b.ld", "01/04/2006", "Spa", "Bruno", {141000});
        Write("c.ld", "01/03/2006", "Imola", "Carla", {95000});
        Write("d.ld", "01/02/2006", "SPA-Francorchamps", "Dario", {139000});
        Write("e.ld", "01/01/2006", "circuit de spa", "Elena", {});
        window = OpenWindow();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        Load(*window);
    }

    void Write(const std::string& name, const std::string& date, const std::string& venue, const std::string& driver,
               std::vector<std::uint32_t> laps)
    {
        sample::SampleLog log;
        log.date = date;
        log.venue = venue;
        log.name = driver;
        log.laps->lapTimesMs = std::move(laps);
        sample::WriteLog(logs.path() / name, log);
    }

    QTreeView* list() const { return List(*window); }
    QLineEdit* search() const { return Child<QLineEdit>(*window, "searchField"); }
    QStringList files() const { return Column(*window, FileColumn); }
    QString counts() const { return Child<QLabel>(*window, "countsLabel")->text(); }
    QAction* action(const char* name) const { return Child<QAction>(*window, name); }

    void ClickHeader(int column)
    {
        QHeaderView* header = list()->header();
        const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
        WaitForReads(*window);
    }

    QPoint CellCentre(int row, int column) const
    {
        return list()->visualRect(list()->model()->index(row, column)).center();
    }

    void ClickCell(int row, int column) { QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, CellCentre(row, column)); }

    void Type(const QString& text)
    {
        search()->setFocus();
        QTest::keyClicks(search(), text);
    }

    void SetCheck(int row, bool checked)
    {
        QAbstractItemModel* model = list()->model();
        model->setData(model->index(row, FileColumn), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    // The check marks of the rows shown, by file name.
    QStringList CheckedFiles() const
    {
        QStringList checked;
        const QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, FileColumn).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                checked.append(model->index(row, FileColumn).data().toString());
        }
        return checked;
    }

    void PressOnList(QKeyCombination key)
    {
        list()->setFocus();
        QTest::keyClick(list(), key.key(), key.keyboardModifiers());
    }

    // A right click on the cell, as the window system delivers it: the press, then the menu event.
    QMenu* RightClick(int row, int column)
    {
        const QPoint at = CellCentre(row, column);
        QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list()->viewport(), &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    static QStringList Captions(const QMenu* menu)
    {
        QStringList captions;
        for (const QAction* item : menu->actions())
            captions.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return captions;
    }

    static void Choose(QMenu* menu, const QString& caption)
    {
        for (QAction* item : menu->actions()) {
            if (item->text() == caption) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                return;
            }
        }
        ADD_FAILURE() << "no menu command " << caption.toStdString();
    }

    // A stand-in Interpreter, made the window's own: a shell script that writes the names of the
    // folder's logs it can see (those not hidden), one a line, into a file beside itself.
    fs::path UseReportingInterpreter()
    {
        const fs::path program = interpreterFolder_.path() / "MintWin.exe";
        std::ofstream(program) << "#!/bin/sh\nfor f in '" << logs.path().string()
                               << "'/*.ld; do getfattr --only-values -n user.DOSATTRIB \"$f\" 2>/dev/null | grep -q 0x2"
                                  " || basename \"$f\"; done > \"$0.shown\"\n";
        fs::permissions(program, fs::perms::owner_all);
        window->folders.Motecname = QString::fromStdString(program.string());
        return program;
    }

    // The logs that the stand-in saw, in the order it listed them.
    static std::vector<std::string> LogsTheInterpreterSaw(const fs::path& program)
    {
        std::ifstream shown(program.string() + ".shown");
        std::vector<std::string> names;
        for (std::string name; std::getline(shown, name);)
            names.push_back(name);
        return names;
    }

    std::unique_ptr<Form1> window;

private:
    TempFolder interpreterFolder_;
};

TEST_F(LogListTest, HeaderClicksSortByTheColumnThenReverseIt)
{
    const QStringList ascending{"c.ld", "a.ld", "d.ld", "b.ld", "e.ld"};
    const QStringList descending{"e.ld", "b.ld", "d.ld", "a.ld", "c.ld"};
    QHeaderView* header = list()->header();
    ASSERT_EQ(header->sortIndicatorSection(), DateTimeColumn);
    ASSERT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    ClickHeader(VenueColumn);
    EXPECT_EQ(files(), ascending);
    EXPECT_EQ(header->sortIndicatorSection(), VenueColumn);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    ClickHeader(VenueColumn);
    EXPECT_EQ(files(), descending);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    ClickHeader(VenueColumn);
    EXPECT_EQ(files(), ascending);

    // Not sorted by Date Time, so "Sort by lap time" goes to the date order, as its rule says.
    ClickAndWait(*window, "SortLap");
    EXPECT_EQ(files(), QStringList({"a.ld", "b.ld", "c.ld", "d.ld", "e.ld"}));
    EXPECT_EQ(Child<QPushButton>(*window, "SortLap")->text(), "Sort lap by time");
    EXPECT_EQ(header->sortIndicatorSection(), DateTimeColumn);
}

// The File column sorts by the file name, and a log renamed while the list is sorted so moves to
// its new name's place.
TEST_F(LogListTest, TheFileHeaderSortsByNameAndARenamedLogMovesToItsPlace)
{
    QHeaderView* header = list()->header();
    ClickHeader(FileColumn);
    EXPECT_EQ(header->sortIndicatorSection(), FileColumn);
    EXPECT_EQ(files(), QStringList({"a.ld", "b.ld", "c.ld", "d.ld", "e.ld"}));
    ClickHeader(FileColumn);
    ASSERT_EQ(files(), QStringList({"e.ld", "d.ld", "c.ld", "b.ld", "a.ld"}));

    ClickCell(3, NameColumn);  // b.ld
    PressOnList(Qt::Key_F2);
    auto* editor = list()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("z.ld"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();

    EXPECT_TRUE(fs::exists(logs.path() / "z.ld"));
    EXPECT_EQ(files(), QStringList({"z.ld", "e.ld", "d.ld", "c.ld", "a.ld"}));
}

TEST_F(LogListTest, BestLapHeaderReadsTheBestLapsFirst)
{
    ASSERT_EQ(Column(*window, BestLapColumn), QStringList({"", "", "", "", ""}));
    ClickHeader(BestLapColumn);
    EXPECT_EQ(files(), QStringList({"a.ld", "c.ld", "d.ld", "b.ld", "e.ld"}));
    EXPECT_EQ(Column(*window, BestLapColumn),
              QStringList({"1:23,000", "1:35,000", "2:19,000", "2:21,000", "No valid time"}));
    ClickHeader(BestLapColumn);
    EXPECT_EQ(files(), QStringList({"e.ld", "b.ld", "d.ld", "c.ld", "a.ld"}));
}

TEST_F(LogListTest, SearchShowsTheRowsHoldingTheTextInAnyCase)
{
    ASSERT_EQ(counts(), "5 logs, 0 checked");
    EXPECT_EQ(search()->accessibleName(), "Search");
    EXPECT_EQ(search()->placeholderText(), "Search logs");

    Type(QStringLiteral("spa"));
    EXPECT_EQ(files(), QStringList({"b.ld", "d.ld", "e.ld"}));
    EXPECT_EQ(counts(), "3 of 5 logs, 0 checked");

    // Another column and another case; a text across two columns matches nothing.
    search()->clear();
    Type(QStringLiteral("CARLA"));
    EXPECT_EQ(files(), QStringList({"c.ld"}));
    search()->setText(QStringLiteral("Monza01"));
    EXPECT_EQ(files(), QStringList());
    EXPECT_EQ(counts(), "0 of 5 logs, 0 checked");

    search()->setFocus();
    QTest::keyClick(search(), Qt::Key_Escape);
    EXPECT_EQ(search()->text(), "");
    EXPECT_EQ(files().size(), 5);
    EXPECT_EQ(counts(), "5 logs, 0 checked");
}

// Words are looked for each on its own, in any columns: every word must be in the row.
TEST_F(LogListTest, SearchKeepsTheRowsHoldingEveryWord)
{
    search()->setText(QStringLiteral("bruno spa"));
    EXPECT_EQ(files(), QStringList({"b.ld"}));
    search()->setText(QStringLiteral("  SPA   dario "));
    EXPECT_EQ(files(), QStringList({"d.ld"}));
    search()->setText(QStringLiteral("spa anna"));
    EXPECT_EQ(files(), QStringList());
    EXPECT_EQ(counts(), "0 of 5 logs, 0 checked");
    search()->setText(QStringLiteral("spa"));
    EXPECT_EQ(files(), QStringList({"b.ld", "d.ld", "e.ld"}));
}

// An entry typed exactly and Enter is a filter step, as the click on that entry is.
TEST_F(LogListTest, EnterOnAnEntryTypedIntoABoxPicksIt)
{
    auto* names = Child<FilterBox>(*window, "Combo1_0");
    names->setFocus();
    QTest::keyClicks(names, "Carla");
    QTest::keyClick(names, Qt::Key_Return);
    EXPECT_EQ(files(), QStringList({"c.ld"}));
    EXPECT_TRUE(names->locked());
    EXPECT_EQ(names->currentText(), "Carla");
}

// A filter step is taken back from the rows in memory: the sort and the marks of the rows that
// stayed are kept, the rows that come back are unchecked, the box opens again.
TEST_F(LogListTest, FilterStepsAreTakenBackOneByOneOrAllAtOnce)
{
    auto* venues = Child<FilterBox>(*window, "Combo1_1");
    auto* names = Child<FilterBox>(*window, "Combo1_0");
    auto* undoStep = action("undoFilterStepAction");
    EXPECT_FALSE(undoStep->isEnabled());
    ClickHeader(NameColumn);
    ClickHeader(NameColumn);  // by name, descending: e, d, c, b, a
    SetCheck(4, true);        // a.ld, which the first step removes
    SetCheck(3, true);        // b.ld, which stays
    const auto pick = [](FilterBox* box, const char* key) {
        box->setFocus();
        QTest::keyClicks(box, key);
        QTest::keyClick(box, Qt::Key_Return);
    };
    pick(venues, "Spa");
    ASSERT_EQ(files(), QStringList({"b.ld"}));
    pick(names, "Bruno");
    ASSERT_EQ(files(), QStringList({"b.ld"}));
    EXPECT_EQ(counts(), "1 of 5 logs, 1 checked");
    EXPECT_TRUE(names->lineEdit()->font().bold());
    EXPECT_TRUE(undoStep->isEnabled());

    PressOnList(Qt::Key_Backspace);
    EXPECT_FALSE(names->locked());
    EXPECT_FALSE(names->lineEdit()->font().bold());
    EXPECT_TRUE(venues->locked());
    EXPECT_EQ(counts(), "1 of 5 logs, 1 checked");

    PressOnList(Qt::Key_Backspace);
    EXPECT_EQ(files(), QStringList({"e.ld", "d.ld", "c.ld", "b.ld", "a.ld"}));
    EXPECT_EQ(CheckedFiles(), QStringList({"b.ld"}));
    EXPECT_EQ(counts(), "5 logs, 1 checked");
    EXPECT_FALSE(venues->locked());
    EXPECT_FALSE(undoStep->isEnabled());

    pick(venues, "Spa");
    pick(names, "Bruno");
    ASSERT_EQ(files(), QStringList({"b.ld"}));
    PressOnList(Qt::CTRL | Qt::SHIFT | Qt::Key_F5);
    EXPECT_EQ(files(), QStringList({"e.ld", "d.ld", "c.ld", "b.ld", "a.ld"}));
    EXPECT_FALSE(venues->locked());
    EXPECT_FALSE(names->locked());
    EXPECT_EQ(names->count(), 5);
}

// The search's results follow the rows to their places after a sort, and so do the next keys.
TEST_F(LogListTest, TypingOnAfterTheRowsMovedFindsTheRightRows)
{
    Type(QStringLiteral("spa"));
    ASSERT_EQ(files(), QStringList({"b.ld", "d.ld", "e.ld"}));
    ClickHeader(VenueColumn);
    EXPECT_EQ(files(), QStringList({"d.ld", "b.ld", "e.ld"}));
    QTest::keyClick(search(), Qt::Key_Minus);
    EXPECT_EQ(files(), QStringList({"d.ld"}));
    QTest::keyClick(search(), Qt::Key_Backspace);
    QTest::keyClick(search(), Qt::Key_Backspace);
    EXPECT_EQ(files(), QStringList({"d.ld", "b.ld", "e.ld"}));
}

// The best laps, read after the load, are searched as soon as they are shown: by the search
// already typed and by the next one.
TEST_F(LogListTest, BestLapsAreSearchedOnceRead)
{
    Type(QStringLiteral("1:35"));
    EXPECT_EQ(files(), QStringList());
    ClickAndWait(*window, "SortLap");
    EXPECT_EQ(files(), QStringList({"c.ld"}));
    search()->clear();
    Type(QStringLiteral("NO VALID"));
    EXPECT_EQ(files(), QStringList({"e.ld"}));
}

TEST_F(LogListTest, SearchCombinesWithTheFiltersAndOutlivesLoad)
{
    Type(QStringLiteral("spa"));
    // The boxes list what the list holds, also what the search hides.
    auto* names = Child<FilterBox>(*window, "Combo1_0");
    EXPECT_EQ(names->findText(QStringLiteral("Anna")), 0);

    const int dario = names->findText(QStringLiteral("Dario"));
    ASSERT_GE(dario, 0);
    names->showPopup();
    QAbstractItemView* entries = names->view();
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, entries->visualRect(entries->model()->index(dario, 0)).center());
    EXPECT_EQ(files(), QStringList({"d.ld"}));
    EXPECT_EQ(counts(), "1 of 5 logs, 0 checked");

    Load(*window);
    EXPECT_EQ(search()->text(), "spa");
    EXPECT_EQ(files(), QStringList({"b.ld", "d.ld", "e.ld"}));
    EXPECT_EQ(counts(), "3 of 5 logs, 0 checked");
}

TEST_F(LogListTest, DeleteWhileTheSearchHidesCheckedRowsDeletesOnlyTheRowsShown)
{
    SetCheck(0, true);  // a.ld, Monza
    SetCheck(1, true);  // b.ld, Spa
    Type(QStringLiteral("spa"));
    ASSERT_EQ(counts(), "3 of 5 logs, 1 checked");

    MessageBoxAnswerer answerer({QMessageBox::Yes});
    Child<QPushButton>(*window, "delete")->click();

    EXPECT_EQ(answerer.seen().size(), 1u);
    EXPECT_FALSE(fs::exists(logs.path() / "b.ld"));
    EXPECT_TRUE(fs::exists(logs.path() / "a.ld"));
    EXPECT_EQ(files(), QStringList({"d.ld", "e.ld"}));
    search()->clear();
    EXPECT_EQ(CheckedFiles(), QStringList({"a.ld"}));
    EXPECT_EQ(counts(), "4 logs, 1 checked");
}

TEST_F(LogListTest, MarkCommandsActOnTheRowsShownOnly)
{
    SetCheck(0, true);  // a.ld, which the search hides
    Type(QStringLiteral("spa"));
    // Every checked row is hidden: nothing to delete, and a click asks nothing.
    EXPECT_FALSE(Child(*window, "delete")->isEnabled());
    EXPECT_FALSE(action("deleteAction")->isEnabled());

    Child<QPushButton>(*window, "CheckAll")->click();
    EXPECT_EQ(CheckedFiles(), QStringList({"b.ld", "d.ld", "e.ld"}));
    EXPECT_EQ(counts(), "3 of 5 logs, 3 checked");
    Child<QPushButton>(*window, "uncheckall")->click();
    EXPECT_EQ(CheckedFiles(), QStringList());
    ClickAndWait(*window, "MarkEmpty");
    EXPECT_EQ(CheckedFiles(), QStringList({"e.ld"}));

    search()->clear();
    EXPECT_EQ(CheckedFiles(), QStringList({"a.ld", "e.ld"}));
    EXPECT_EQ(counts(), "5 logs, 2 checked");
}

TEST_F(LogListTest, F2AfterAClickOnTheNameRenamesTheFile)
{
    ClickCell(1, NameColumn);  // b.ld
    PressOnList(Qt::Key_F2);
    auto* editor = list()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "b.ld");
    editor->setText(QStringLiteral("spa race.ld"));
    MessageBoxAnswerer answerer({});
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits on the next turn of the event loop.
    QApplication::processEvents();
    EXPECT_TRUE(answerer.seen().empty());

    EXPECT_TRUE(fs::exists(logs.path() / "spa race.ld"));
    EXPECT_FALSE(fs::exists(logs.path() / "b.ld"));
    EXPECT_EQ(files()[1], "spa race.ld");
}

TEST_F(LogListTest, ARenamedLogIsSearchedByItsNewName)
{
    Type(QStringLiteral("b.ld"));
    ASSERT_EQ(files(), QStringList({"b.ld"}));
    ClickCell(0, NameColumn);
    PressOnList(Qt::Key_F2);
    auto* editor = list()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("x.ld"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(files(), QStringList());
    EXPECT_EQ(counts(), "0 of 5 logs, 0 checked");

    search()->setText(QStringLiteral("X.LD"));
    EXPECT_EQ(files(), QStringList({"x.ld"}));
}

TEST_F(LogListTest, KeysOnTheListActOnTheRowsShown)
{
    ClickCell(2, NameColumn);  // c.ld
    PressOnList(Qt::Key_Space);
    EXPECT_EQ(CheckedFiles(), QStringList({"c.ld"}));
    PressOnList(Qt::Key_Space);
    EXPECT_EQ(CheckedFiles(), QStringList());

    Type(QStringLiteral("spa"));
    PressOnList(Qt::CTRL | Qt::Key_A);
    EXPECT_EQ(CheckedFiles(), QStringList({"b.ld", "d.ld", "e.ld"}));
    PressOnList(Qt::CTRL | Qt::SHIFT | Qt::Key_A);
    EXPECT_EQ(CheckedFiles(), QStringList());

    // Ctrl+A in the search field selects its text and checks nothing.
    search()->setFocus();
    QTest::keyClick(search(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(search()->selectedText(), "spa");
    EXPECT_EQ(CheckedFiles(), QStringList());

    ClickCell(0, VenueColumn);  // b.ld
    PressOnList(Qt::Key_Space);
    MessageBoxAnswerer answerer({QMessageBox::Yes});
    PressOnList(Qt::Key_Delete);
    EXPECT_EQ(answerer.seen().size(), 1u);
    EXPECT_FALSE(fs::exists(logs.path() / "b.ld"));
}

// Ctrl+click and Shift+click extend the selection; Space and the context menu mark every selected
// row; a check mark is no selection and a selection no check mark.
TEST_F(LogListTest, SelectedRowsAreCheckedTogether)
{
    ClickCell(0, NameColumn);  // a.ld
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(2, NameColumn));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier, CellCentre(4, NameColumn));
    EXPECT_EQ(list()->selectionModel()->selectedRows().size(), 4);
    EXPECT_EQ(CheckedFiles(), QStringList());

    PressOnList(Qt::Key_Space);
    EXPECT_EQ(CheckedFiles(), QStringList({"a.ld", "b.ld", "c.ld", "e.ld"}));
    EXPECT_TRUE(Child(*window, "delete")->isEnabled());
    PressOnList(Qt::Key_Space);
    EXPECT_EQ(CheckedFiles(), QStringList());
    EXPECT_FALSE(Child(*window, "delete")->isEnabled());

    QMenu* menu = RightClick(1, VenueColumn);  // within the selection: it stays
    ASSERT_NE(menu, nullptr);
    Choose(menu, QStringLiteral("Check selected"));
    EXPECT_EQ(CheckedFiles(), QStringList({"a.ld", "b.ld", "c.ld", "e.ld"}));
    menu = RightClick(3, VenueColumn);  // outside the selection: it becomes the selection
    ASSERT_NE(menu, nullptr);
    Choose(menu, QStringLiteral("Check selected"));
    EXPECT_EQ(CheckedFiles(), QStringList({"a.ld", "b.ld", "c.ld", "d.ld", "e.ld"}));
    EXPECT_EQ(list()->selectionModel()->selectedRows().size(), 1);
    menu = RightClick(0, VenueColumn);
    ASSERT_NE(menu, nullptr);
    Choose(menu, QStringLiteral("Uncheck selected"));
    EXPECT_EQ(CheckedFiles(), QStringList({"b.ld", "c.ld", "d.ld", "e.ld"}));
    EXPECT_TRUE(Child(*window, "delete")->isEnabled());
}

// With nothing checked, Enter opens the highlighted log alone, hiding the others.
TEST_F(LogListTest, EnterWithNothingCheckedOpensTheHighlightedLog)
{
    const fs::path program = UseReportingInterpreter();

    ClickCell(2, NameColumn);  // c.ld
    PressOnList(Qt::Key_Return);

    EXPECT_EQ(LogsTheInterpreterSaw(program), std::vector<std::string>({"c.ld"}));
}

TEST_F(LogListTest, WindowKeysLoadAndFindTheSearchField)
{
    Write("f.ld", "01/06/2006", "Spa", "Fabio", {});
    PressOnList(Qt::Key_F5);
    WaitForReads(*window);
    EXPECT_EQ(files().first(), "f.ld");

    PressOnList(Qt::CTRL | Qt::Key_F);
    EXPECT_TRUE(search()->hasFocus());
}

TEST_F(LogListTest, EnterOpensTheCheckedLogsInTheInterpreter)
{
    const fs::path program = UseReportingInterpreter();
    SetCheck(3, true);  // d.ld

    ClickCell(0, NameColumn);
    PressOnList(Qt::Key_Return);

    EXPECT_EQ(LogsTheInterpreterSaw(program), std::vector<std::string>({"d.ld"}));
}

// A checked log that the search hides is neither offered nor left visible: the Interpreter sees
// the checked logs shown, and only those.
TEST_F(LogListTest, MotecSelLapUnderASearchOpensOnlyTheCheckedLogsShown)
{
    const fs::path program = UseReportingInterpreter();
    SetCheck(0, true);  // a.ld, Monza, which the search hides
    SetCheck(1, true);  // b.ld, Spa
    Type(QStringLiteral("spa"));

    Child<QPushButton>(*window, "motec")->click();

    EXPECT_EQ(LogsTheInterpreterSaw(program), std::vector<std::string>({"b.ld"}));
}

TEST_F(LogListTest, ContextMenuActsOnTheRowUnderThePointer)
{
    QMenu* menu = RightClick(2, VenueColumn);  // c.ld
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Captions(menu),
              QStringList({"Open in MoTeC Interpreter", "Rename", "Check", "Check selected", "Uncheck selected", "-",
                           "Lap chart…", "Compare laps…", "Compare setups…", "Best lap between…", "-", "Show in folder",
                           "Copy path", "Copy rows", "-", "Copy sel. lap to…"}));
    EXPECT_EQ(list()->currentIndex().row(), 2);
    Choose(menu, QStringLiteral("Copy path"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString((logs.path() / "c.ld").string()));

    menu = RightClick(2, VenueColumn);
    ASSERT_NE(menu, nullptr);
    Choose(menu, QStringLiteral("Check"));
    EXPECT_EQ(CheckedFiles(), QStringList({"c.ld"}));

    // The menu key opens the menu at the highlighted row.
    list()->setFocus();
    const QPoint at = CellCentre(2, FileColumn);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, at, list()->mapToGlobal(at));
    QApplication::sendEvent(list(), &key);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Captions(menu).contains("Uncheck"));
    UrlCatcher catcher;
    Choose(menu, QStringLiteral("Show in folder"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(fs::path(catcher.urls.first().toLocalFile().toStdString()), logs.path());

    menu = RightClick(1, NameColumn);
    ASSERT_NE(menu, nullptr);
    Choose(menu, QStringLiteral("Rename"));
    auto* editor = list()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "b.ld");
}

TEST_F(LogListTest, ContextMenuNeedsARow)
{
    const QPoint below(10, list()->viewport()->height() - 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, below, list()->viewport()->mapToGlobal(below));
    QApplication::sendEvent(list()->viewport(), &event);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(LogListTest, LogsMenuHoldsTheRowCommandsWithTheirKeys)
{
    const auto* menu = Child<QMenu>(*window, "logsMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "&Logs");
    EXPECT_EQ(Captions(menu), QStringList({"Load/Refresh", "Best lap between…", "Undo filter step", "Show all logs", "-", "Select All",
                                           "Unselect All", "Select empty log",
                                           "Select all but best", "-", "Sort by lap time", "Best laps…",
                                           "Lap chart…", "Compare laps…", "Compare setups…", "-",
                                           "Open in MoTeC Interpreter", "Rename",
                                           "Delete checked logs", "Undo", "-", "Clean up…", "Copy sel. lap to…",
                                           "Export list…"}));
    const std::pair<const char*, QKeySequence> keys[] = {
        {"loadAction", QKeySequence(Qt::Key_F5)},
        {"undoAction", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"undoFilterStepAction", QKeySequence(Qt::Key_Backspace)},
        {"showAllLogsAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5)},
        {"selectAllAction", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"unselectAllAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)},
        {"openAction", QKeySequence(Qt::Key_Return)},
        {"renameAction", QKeySequence(Qt::Key_F2)},
        {"deleteAction", QKeySequence(Qt::Key_Delete)},
        {"copyRowsAction", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"compareLapsAction", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"compareSetupsAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)},
        {"lapTimeRangeAction", QKeySequence(Qt::CTRL | Qt::Key_B)},
    };
    for (const auto& [name, key] : keys)
        EXPECT_EQ(action(name)->shortcut(), key) << name;
}

// The best lap stands out in the Laps pane: the first of equal times, never a lap without a time.
TEST_F(LogListTest, TheLapsPaneMarksTheBestLapBold)
{
    Write("f.ld", "01/06/2006", "Monza", "Fabio", {20000, 95000, 83500, 83500, 90000});
    Load(*window);
    ASSERT_EQ(files().first(), "f.ld");
    list()->setCurrentIndex(list()->model()->index(0, FileColumn));
    const QAbstractItemModel* laps = Child<QTreeView>(*window, "ListView4")->model();
    ASSERT_EQ(laps->rowCount(), 5);
    QList<bool> bold;
    for (int row = 0; row < laps->rowCount(); ++row)
        bold.append(laps->index(row, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(bold, QList<bool>({false, false, true, false, false}));
    EXPECT_EQ(laps->index(2, 0).data().toString(), "2) 1:23,500");
}

// F10 and Alt+L reach the menu bar from the list: the Logs menu opens.
TEST_F(LogListTest, F10AndAltLOpenTheLogsMenu)
{
    auto* menu = Child<QMenu>(*window, "logsMenu");
    for (const QKeyCombination key : {QKeyCombination(Qt::ALT | Qt::Key_L), QKeyCombination(Qt::Key_F10)}) {
        list()->setFocus();
        QTest::keyClick(list(), key.key(), key.keyboardModifiers());
        EXPECT_TRUE(QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }, 2000))
            << QKeySequence(key).toString().toStdString();
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(window->menuBar(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
    }
}

// Each menu command is enabled exactly when its button is, through the states that change them.
TEST_F(LogListTest, MenuCommandsAreEnabledWithTheirButtons)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"loadfile", "loadAction"},     {"CheckAll", "selectAllAction"}, {"uncheckall", "unselectAllAction"},
        {"MarkEmpty", "selectEmptyAction"}, {"SortLap", "sortLapAction"}, {"motec", "openAction"},
        {"delete", "deleteAction"},
    };
    const std::function<void()> steps[] = {
        [] {},
        [this] { SetCheck(0, true); },
        [this] { Type(QStringLiteral("spa")); },
        [this] { search()->clear(); },
        [this] { Child<QPushButton>(*window, "uncheckall")->click(); },
    };
    int step = 0;
    for (const auto& change : steps) {
        change();
        for (const auto& [button, name] : pairs)
            EXPECT_EQ(Child(*window, button)->isEnabled(), action(name)->isEnabled()) << button << " step " << step;
        ++step;
    }
    EXPECT_FALSE(action("deleteAction")->isEnabled());
}

TEST_F(LogListTest, SortLapNameAndMenuCommandFollowTheCaption)
{
    auto* sortLap = Child<QPushButton>(*window, "SortLap");
    ClickAndWait(*window, "SortLap");
    EXPECT_EQ(sortLap->text(), "Sort lap by date");
    EXPECT_EQ(sortLap->accessibleName(), "Sort lap by date");
    EXPECT_EQ(action("sortLapAction")->text(), "Sort lap by date");
    sortLap->click();
    EXPECT_EQ(sortLap->accessibleName(), "Sort lap by time");
}

}  // namespace
}  // namespace lw::test

#include "test_loglist.moc"
