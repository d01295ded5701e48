// The log list's everyday handling: the quick search, the header sort, the counts in the status
// bar, the list's keys and its context menu. Every view row is mapped to the model's row first.
#include "mainwindow/form1.h"

#include "mainwindow/busycursor.h"
#include "loglist/lapcommands.h"
#include "mainwindow/logactions.h"
#include "loglist/loglist.h"
#include "loglist/logsearch.h"
#include "mainwindow/logstatusbar.h"
#include "mainwindow/menubarfield.h"
#include "loglist/logtablemodel.h"
#include "common/nativepath.h"
#include "ui/showinfolder.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>

namespace lw {

void Form1::setUpList()
{
    QTreeView* list = controls_.ListView1;
    actions_ = new LogActions(*this, *list);
    LogActions::bindButton(controls_.loadfile, actions_->load);
    LogActions::bindButton(controls_.CheckAll, actions_->selectAll);
    LogActions::bindButton(controls_.uncheckall, actions_->unselectAll);
    LogActions::bindButton(controls_.MarkEmpty, actions_->selectEmpty);
    LogActions::bindButton(controls_.SortLap, actions_->sortLap, true);
    // The button keeps its own rule (with nothing checked it starts the Interpreter alone); the
    // command and Enter open the highlighted log then.
    LogActions::followEnabled(controls_.motec, actions_->open);
    LogActions::bindButton(controls_.deleteButton, actions_->deleteChecked);

    auto* logsMenu = new QMenu(tr("&Logs"), this);
    logsMenu->setObjectName(QStringLiteral("logsMenu"));
    actions_->fillLogsMenu(*logsMenu);
    menuBar()->insertMenu(controls_.About, logsMenu);
    // F10 reaches the menu bar, as on most desktops: the Logs menu opens, and the arrow keys go on
    // to Settings and About.
    auto* menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("menuBarAction"));
    menuKey->setShortcut(Qt::Key_F10);
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this, logsMenu] {
        if (!menuBar()->isEnabled() || list_->busy())
            return;
        // A menu bar that still holds the action from before would not open it again.
        menuBar()->setActiveAction(nullptr);
        menuBar()->setActiveAction(logsMenu->menuAction());
    });
    // A child of the window, where assistive tools look for a popup menu's owner; its commands are
    // named by their captions.
    contextMenu_ = new QMenu(tr("Log"), this);
    contextMenu_->setObjectName(QStringLiteral("logContextMenu"));
    contextMenu_->setAccessibleName(contextMenu_->title());
    actions_->fillContextMenu(*contextMenu_);
    list->setContextMenuPolicy(Qt::CustomContextMenu);

    QHeaderView* header = list->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);

    status_ = new LogStatusBar(*this);
    buildSearchField();
}

void Form1::buildSearchField()
{
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("searchField"));
    search_->setAccessibleName(tr("Search"));
    search_->setPlaceholderText(tr("Search logs"));
    search_->setClearButtonEnabled(true);
    search_->setMinimumWidth(search_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 24);
    new MenuBarField(*this, *search_);
    auto* clear = new QAction(search_);
    clear->setShortcut(Qt::Key_Escape);
    clear->setShortcutContext(Qt::WidgetShortcut);
    search_->addAction(clear);
    connect(clear, &QAction::triggered, search_, &QLineEdit::clear);
}

void Form1::connectListCommands()
{
    QTreeView* list = controls_.ListView1;
    connect(search_, &QLineEdit::textChanged, shown_, &LogSearchModel::setSearchText);
    connect(actions_->find, &QAction::triggered, this, [this] {
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    });
    connect(list->header(), &QHeaderView::sectionClicked, this, &Form1::sortByHeader);
    connect(list, &QWidget::customContextMenuRequested, this, &Form1::showContextMenu);
    connect(actions_->rename, &QAction::triggered, this, &Form1::renameHighlighted);
    connect(actions_->check, &QAction::triggered, this, &Form1::toggleSelectedChecks);
    connect(actions_->checkSelected, &QAction::triggered, this, [this] { list_->markByUser(selectedRows(), true); });
    connect(actions_->uncheckSelected, &QAction::triggered, this,
            [this] { list_->markByUser(selectedRows(), false); });
    connect(actions_->openRow, &QAction::triggered, this, &Form1::ListView1_DblClick);
    connect(actions_->showInFolder, &QAction::triggered, this, [this] { ShowInFolder(highlightedPath()); });
    connect(actions_->copyPath, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(highlightedPath()); });

    // The counts and the enabled commands follow every change of the rows, the marks and the
    // highlighted row.
    connect(shown_, &QAbstractItemModel::modelReset, this, &Form1::updateActions);
    connect(shown_, &QAbstractItemModel::layoutChanged, this, &Form1::updateActions);
    // The search layer takes rows away before the model has removed them, when the count of all
    // rows is still the old one: the model's own removals count again. It brings new rows in
    // while the model's own signal for them is still going out: those are counted once, after
    // the model's. The search alone shows and hides rows too, and is counted then.
    const auto rowsInserting = [this] { rowsInserting_ = true; };
    const auto rowsChanged = [this] {
        rowsInserting_ = false;
        updateActions();
    };
    const auto shownChanged = [this] {
        if (!rowsInserting_)
            updateActions();
    };
    connect(logs_, &QAbstractItemModel::rowsAboutToBeInserted, this, rowsInserting);
    connect(shown_, &QAbstractItemModel::rowsRemoved, this, shownChanged);
    connect(shown_, &QAbstractItemModel::rowsInserted, this, shownChanged);
    connect(logs_, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(logs_, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(shown_, &QAbstractItemModel::dataChanged, this, &Form1::updateActions);
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, &Form1::updateActions);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &Form1::updateActions);
}

void Form1::updateActions()
{
    const int highlighted = highlightedRow();
    const int checkedShown = shown_->checkedShown();
    LogActionState state;
    state.busy = list_->busy();
    state.rowHighlighted = highlighted >= 0;
    state.highlightedChecked = highlighted >= 0 && logs_->rows()[static_cast<size_t>(highlighted)].checked;
    state.selectedRows = static_cast<int>(selectedRows().size());
    state.deleteArmed = list_->deleteArmed();
    state.undoable = lastChange_.any();
    state.filtered = !list_->filterSteps().empty();
    state.searching = shown_->searching();
    state.checkedShown = checkedShown;
    actions_->updateActions(state);
    status_->setCounts(shown_->rowCount(), list_->loadedCount(), checkedShown);
}

int Form1::sourceRow(const QModelIndex& shown) const
{
    const QModelIndex row = shown_->mapToSource(shown);
    return row.isValid() ? row.row() : -1;
}

int Form1::highlightedRow() const
{
    return sourceRow(controls_.ListView1->currentIndex());
}

std::vector<int> Form1::shownRows() const
{
    return list_->shownRows();
}

// A first click sorts ascending, a click on the column already sorted ascending descending.
void Form1::sortByHeader(int column)
{
    if (list_->busy())
        return;
    const bool ascending = logs_->sorted() && logs_->sortColumn() == column && logs_->sortOrder() == Qt::AscendingOrder;
    const Qt::SortOrder order = ascending ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (column == BestLapColumn && !list_->bestLapsFilled()) {
        fillBestLaps([this, column, order] { logs_->setSortColumn(column, order); });
        return;
    }
    logs_->setSortColumn(column, order);
    logs_->setSorting(true);
    showSortIndicator();
}

void Form1::showSortIndicator()
{
    controls_.ListView1->header()->setSortIndicator(logs_->sorted() ? logs_->sortColumn() : -1, logs_->sortOrder());
}

// The menu acts on the row under the pointer, which becomes the highlighted row; the menu key
// asks at the highlighted row itself.
void Form1::showContextMenu(const QPoint& position)
{
    QTreeView* list = controls_.ListView1;
    const QModelIndex index = list->indexAt(position);
    if (!index.isValid())
        return;
    // A row of the selection keeps the selection, so that its commands act on all of it.
    if (!list->selectionModel()->isRowSelected(index.row(), index.parent()))
        list->setCurrentIndex(index);
    else if (index.row() != list->currentIndex().row())
        list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    updateActions();
    contextMenu_->popup(list->viewport()->mapToGlobal(position));
    // The first command is active at once, as in a menu opened from the keyboard: the menu tells
    // assistive tools which command has the focus, and a screen reader reads it.
    for (QAction* command : contextMenu_->actions()) {
        if (command->isEnabled() && !command->isSeparator()) {
            contextMenu_->setActiveAction(command);
            break;
        }
    }
}

// Whichever cell was clicked, the name edited is the File cell of the highlighted row.
void Form1::renameHighlighted()
{
    QTreeView* list = controls_.ListView1;
    const QModelIndex file = list->currentIndex().siblingAtColumn(FileColumn);
    if (!file.isValid())
        return;
    list->scrollTo(file);
    list->edit(file);
}

// The model's rows of the rows selected in the view, in the order shown.
std::vector<int> Form1::selectedRows() const
{
    QModelIndexList selected = controls_.ListView1->selectionModel()->selectedRows(FileColumn);
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(selected.size()));
    for (const QModelIndex& index : selected) {
        const int row = sourceRow(index);
        if (row >= 0)
            rows.push_back(row);
    }
    return rows;
}

// Space: as file managers do, the selected rows all get the mark that the highlighted row does
// not have; with no row selected, the highlighted row alone toggles.
void Form1::toggleSelectedChecks()
{
    const int highlighted = highlightedRow();
    if (highlighted < 0)
        return;
    std::vector<int> rows = selectedRows();
    if (std::find(rows.begin(), rows.end(), highlighted) == rows.end())
        rows = {highlighted};
    list_->markByUser(rows, !logs_->rows()[static_cast<size_t>(highlighted)].checked);
}

QString Form1::highlightedPath() const
{
    const int row = highlightedRow();
    if (row < 0)
        return {};
    return FromNativePath(list_->listedFolder() / logs_->rows()[static_cast<size_t>(row)].fileName);
}

}  // namespace lw
