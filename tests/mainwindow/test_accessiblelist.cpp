// The log list as assistive tools see it: the model and the search layer under Qt's model tester
// through every command that changes the rows, and the accessible table's cells walked after each
// of them, at once (a screen reader's question may come before the view has laid the rows out
// again) and once the events are handled.
#include "test_form1_fixture.h"

#include "mainwindow/filterbox.h"
#include "loglist/logentry.h"
#include "loglist/loglist.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QHeaderView>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace lw::test {
namespace {

namespace fs = std::filesystem;

class AccessibleListTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        sample::WriteDemoFolder(logs.path(), 40);
        window = OpenWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // As the bridge does when a tool asks for the window: its observers hear it.
        QAccessible::setActive(true);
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
    LogList* logList() const { return window->findChild<LogList*>(); }

    // Logs that came into the folder, alike to the first row shown (so that the filter steps
    // keep them), their dates at several places of the date order.
    std::vector<LogEntry> NewLogs() const
    {
        const int first = logList()->shownRows().front();
        std::vector<LogEntry> arrived;
        for (const auto& [name, date] : {std::pair{"new 1.ld", "2001/01/01 10:00"}, std::pair{"new 2.ld", "2004/06/15 10:00"},
                                         std::pair{"new 3.ld", "2030/01/01 10:00"}}) {
            LogEntry row = logList()->rows()[static_cast<std::size_t>(first)];
            row.fileName = name;
            row.checked = false;
            row.searchId = -1;
            row.setText(DateTimeColumn, QString::fromLatin1(date));
            arrived.push_back(std::move(row));
        }
        return arrived;
    }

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
    const int beforeRange = list()->model()->rowCount();
    ChooseLapTimeRange(*window, "", "");
    WaitForReads(*window);
    WalkNowAndLater("best lap between");
    ASSERT_GT(list()->model()->rowCount(), 0);
    EXPECT_LT(list()->model()->rowCount(), beforeRange) << "the logs without a good lap go";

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

    const int beforeNew = list()->model()->rowCount();
    std::vector<LogEntry> arrived = NewLogs();
    ASSERT_EQ(arrived.size(), 3u);
    LogEntry changed = arrived.front();
    logList()->putLogs(std::move(arrived));
    WalkNowAndLater("new logs from the folder");
    EXPECT_EQ(list()->model()->rowCount(), beforeNew + 3);
    changed.setText(DateTimeColumn, QStringLiteral("1999/01/01 10:00"));
    logList()->putLogs({changed});
    WalkNowAndLater("a log changed in the folder");
    ASSERT_EQ(logList()->removeLogs({"new 2.ld"}), 1);
    WalkNowAndLater("a log gone from the folder");
    EXPECT_EQ(list()->model()->rowCount(), beforeNew + 2);

    Load(*window);
    WalkNowAndLater("load again");
}

// Rows that came while no assistive tool listened are laid out the moment one starts to listen:
// its first question is answered from the rows as they are.
TEST_F(AccessibleListTest, AToolThatStartsListeningFindsTheRowsAsTheyAre)
{
    Load(*window);
    WalkNowAndLater("load");
    QAccessible::setActive(false);
    logList()->putLogs(NewLogs());
    ASSERT_EQ(list()->model()->rowCount(), 43);
    QAccessible::setActive(true);
    WalkCells("a tool starts listening");
    ASSERT_TRUE(logList()->removeLogs({"new 1.ld", "new 3.ld"}) == 2);
    WalkCells("rows gone while it listens");
}

// The interfaces below from, depth first.
void CollectInterfaces(QAccessibleInterface* from, QList<QAccessibleInterface*>& found, int depth = 0)
{
    if (from == nullptr || depth > 12)
        return;
    found.append(from);
    for (int i = 0; i < from->childCount(); ++i)
        CollectInterfaces(from->child(i), found, depth + 1);
}

// The search field is reached from the window's accessible tree, as an editable text by its name,
// and it lies at the right end of the menu bar's row, clear of the menus, where it always was.
TEST_F(AccessibleListTest, SearchFieldIsInTheWindowsAccessibleTree)
{
    auto* search = Child<QLineEdit>(*window, "searchField");
    QList<QAccessibleInterface*> all;
    CollectInterfaces(QAccessible::queryAccessibleInterface(window.get()), all);
    const auto field = std::find_if(all.begin(), all.end(), [search](QAccessibleInterface* i) { return i->object() == search; });
    ASSERT_NE(field, all.end());
    EXPECT_EQ((*field)->role(), QAccessible::EditableText);
    EXPECT_EQ((*field)->text(QAccessible::Name), "Search");
    EXPECT_EQ(search->placeholderText(), "Search logs");

    QMenuBar* bar = window->menuBar();
    const QRect barRect(bar->mapTo(window.get(), QPoint(0, 0)), bar->size());
    const QRect fieldRect = search->geometry();
    EXPECT_TRUE(search->isVisible());
    EXPECT_TRUE(barRect.contains(fieldRect)) << barRect.x() << "," << barRect.y() << " " << barRect.width()
                                             << "x" << barRect.height() << " " << fieldRect.x() << "," << fieldRect.y() << " " << fieldRect.width()
                                             << "x" << fieldRect.height();
    EXPECT_GE(fieldRect.right(), barRect.right() - 12);
    for (QAction* menu : bar->actions())
        EXPECT_FALSE(bar->actionGeometry(menu).translated(barRect.topLeft()).intersects(fieldRect)) << menu->text().toStdString();

    window->resize(window->width() + 120, window->height());
    QApplication::processEvents();
    EXPECT_GE(search->geometry().right(), bar->mapTo(window.get(), QPoint(bar->width(), 0)).x() - 13);

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(search->hasFocus());
}

// The list's menu key opens a popup menu of the window: assistive tools find a popup menu whose
// items are named by the captions, and its first command active, which the menu announces as the
// focus, so that a screen reader reads it as the menu opens.
TEST_F(AccessibleListTest, ContextMenuIsAPopupMenuOfTheWindow)
{
    Load(*window);
    list()->setFocus();
    list()->setCurrentIndex(list()->model()->index(1, NameColumn));
    const QPoint at = list()->visualRect(list()->currentIndex()).center();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, at, list()->mapToGlobal(at));
    QApplication::sendEvent(list(), &key);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);

    EXPECT_EQ(menu->parentWidget(), window.get());
    QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->role(), QAccessible::PopupMenu);
    QStringList names;
    for (int i = 0; i < popup->childCount(); ++i) {
        if (popup->child(i)->role() == QAccessible::MenuItem)
            names.append(popup->child(i)->text(QAccessible::Name));
    }
    QStringList captions;
    for (const QAction* command : menu->actions()) {
        if (!command->isSeparator())
            captions.append(command->text().remove(QLatin1Char('&')));
    }
    EXPECT_EQ(names, captions);
    EXPECT_TRUE(names.contains("Open in MoTeC Interpreter"));
    EXPECT_TRUE(names.contains("Rename"));
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_EQ(menu->activeAction()->text(), "Open in MoTeC Interpreter");
    menu->close();
}

}  // namespace
}  // namespace lw::test
