/*
 * Makes the log list's commands as QActions, decides which are enabled, and hands them to menus
 * and buttons. The constructor creates each action through make() and then attaches it to the list
 * or the window, which is what brings its key to life. From then on updateActions() turns a
 * LogActionState into enabled flags, and menus and bound buttons follow through the actions' own
 * signals. An action only signals that it was triggered; carrying the command out is left to
 * whoever connects to it.
 */
#include "mainwindow/logactions.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

namespace lw {

namespace {

void AddGroups(QMenu& menu, const QList<QList<QAction*>>& groups)
{
    for (const QList<QAction*>& group : groups) {
        // The separator goes in before a group, not after it, so a menu neither starts nor ends
        // with one. Entries the caller had already put in the menu are set apart from the first
        // group too.
        if (!menu.isEmpty())
            menu.addSeparator();
        menu.addActions(group);
    }
}

}  // namespace

// The action members are const pointers, so they have to be made in the initializer list; make()
// can already use this as their parent because the QObject base is built first. Keys must stay
// distinct across both scopes: when two active actions share one, Qt reports it as ambiguous and
// triggers neither.
LogActions::LogActions(QWidget& window, QWidget& list)
    : QObject(&window),
      load(make("loadAction", tr("Load/Refresh"), tr("Read the log folder again"), {Qt::Key_F5})),
      selectAll(make("selectAllAction", tr("Select All"), tr("Check every log shown"),
                     {QKeySequence::SelectAll}, Scope::List)),
      unselectAll(make("unselectAllAction", tr("Unselect All"), tr("Uncheck every log shown"),
                       {Qt::CTRL | Qt::SHIFT | Qt::Key_A})),
      selectEmpty(make("selectEmptyAction", tr("Select empty log"), tr("Check the logs shown without a good lap time"))),
      sortLap(make("sortLapAction", tr("Sort by lap time"), tr("Switch between the lap-time order and the date order"))),
      open(make("openAction", tr("Open in MoTeC Interpreter"), tr("Open the checked logs shown in the Interpreter"),
                {Qt::Key_Return, Qt::Key_Enter}, Scope::List)),
      rename(make("renameAction", tr("Rename"), tr("Rename the highlighted log's file"), {Qt::Key_F2}, Scope::List)),
      deleteChecked(make("deleteAction", tr("Delete checked logs"), tr("Delete the checked logs shown"),
                         {QKeySequence::Delete}, Scope::List)),
      undo(make("undoAction", tr("Undo"), tr("Take back the last delete to the trash or the last rename"),
                {QKeySequence::Undo}, Scope::List)),
      undoFilterStep(make("undoFilterStepAction", tr("Undo filter step"),
                          tr("Take the last filter step back and show the logs it removed"), {Qt::Key_Backspace},
                          Scope::List)),
      showAllLogs(make("showAllLogsAction", tr("Show all logs"), tr("Take every filter step back"),
                       {Qt::CTRL | Qt::SHIFT | Qt::Key_F5})),
      bestLaps(make("bestLapsAction", tr("Best laps…"), tr("Show the best lap of every venue and car in the list"))),
      selectAllButBest(make("selectAllButBestAction", tr("Select all but best"),
                            tr("Check every log shown but the best of each venue and car"))),
      lapChart(make("lapChartAction", tr("Lap chart…"), tr("Draw the laps of the highlighted log"))),
      compareLaps(make("compareLapsAction", tr("Compare laps…"),
                       tr("Draw the laps of the checked logs, or the highlighted one and the checked, in one chart"),
                       {Qt::CTRL | Qt::Key_L})),
      compareSetups(make("compareSetupsAction", tr("Compare setups…"),
                         tr("Show the setups of two logs side by side"), {Qt::CTRL | Qt::SHIFT | Qt::Key_D})),
      lapTimeRange(make("lapTimeRangeAction", tr("Best lap between…"),
                        tr("Keep the logs whose best lap lies between two times"), {Qt::CTRL | Qt::Key_B})),
      cleanUp(make("cleanUpAction", tr("Clean up…"), tr("Choose which logs to keep and delete the others"))),
      copyTo(make("copyToAction", tr("Copy sel. lap to…"), tr("Copy the checked logs into the MoTeC folder"))),
      exportList(make("exportListAction", tr("Export list…"), tr("Save the logs shown as a CSV file"))),
      copyRows(make("copyRowsAction", tr("Copy rows"), tr("Copy the checked logs shown, or the highlighted one, as text"),
                    {QKeySequence::Copy}, Scope::List)),
      openRow(make("openRowAction", tr("Open in MoTeC Interpreter"), tr("Open this log alone in the Interpreter"))),
      check(make("checkAction", tr("Check"), tr("Check or uncheck this log"), {Qt::Key_Space}, Scope::List)),
      checkSelected(make("checkSelectedAction", tr("Check selected"), tr("Check every selected log"))),
      uncheckSelected(make("uncheckSelectedAction", tr("Uncheck selected"), tr("Uncheck every selected log"))),
      showInFolder(make("showInFolderAction", tr("Show in folder"), tr("Show this log in the file manager"))),
      copyPath(make("copyPathAction", tr("Copy path"), tr("Copy this log's full path"))),
      find(make("findAction", tr("Search"), tr("Search the logs"), {QKeySequence::Find}))
{
    // The actions were made before the widgets they act in were known.
    for (QAction* action : findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
        // A key works only through a widget that its action was added to, and this class is no
        // widget. On the list, Qt::WidgetShortcut demands that the list itself has the focus; on
        // the window, the key works while the window is active.
        if (action->shortcutContext() == Qt::WidgetShortcut)
            list.addAction(action);
        else
            window.addAction(action);
    }
}

QAction* LogActions::make(const char* objectName, const QString& text, const QString& statusTip,
                          const QList<QKeySequence>& keys, Scope scope)
{
    // The parent matters twice: the constructor finds the actions as direct children of this
    // object, and they are deleted with it.
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setStatusTip(statusTip);
    // An empty list leaves the action without a key. Of several keys the first is the one menus
    // show, so the open command shows Return while Enter works as well.
    action->setShortcuts(keys);
    action->setShortcutContext(scope == Scope::List ? Qt::WidgetShortcut : Qt::WindowShortcut);
    return action;
}

// Works from the given state alone and remembers nothing, so it has to be called again after each
// change of the checks, the highlight, the selection, the filter or the busy flag. For example,
// with a highlighted row, no checked one and busy false, copyRows is enabled while copyTo and
// deleteChecked are not.
void LogActions::updateActions(const LogActionState& state)
{
    // Every action's flag below includes idle. A disabled action ignores its key and its menu
    // entry too, so busy alone stops all of these commands.
    const bool idle = !state.busy;
    for (QAction* action : {load, selectAll, unselectAll, selectEmpty, sortLap, open, bestLaps, selectAllButBest, find,
                            cleanUp, exportList, compareLaps, compareSetups, lapTimeRange})
        action->setEnabled(idle);
    copyTo->setEnabled(idle && state.checkedShown > 0);
    copyRows->setEnabled(idle && (state.checkedShown > 0 || state.rowHighlighted));
    for (QAction* action : {rename, openRow, check, showInFolder, copyPath, lapChart})
        action->setEnabled(idle && state.rowHighlighted);
    for (QAction* action : {checkSelected, uncheckSelected})
        action->setEnabled(idle && state.selectedRows > 0);
    // With no checked row shown (the search hides them, or a filter step took them) there is
    // nothing to delete.
    deleteChecked->setEnabled(idle && state.deleteArmed && state.checkedShown > 0);
    undo->setEnabled(idle && state.undoable);
    undoFilterStep->setEnabled(idle && state.filtered);
    showAllLogs->setEnabled(idle && state.filtered);
    // The text names what a trigger would do next, so a checked row reads "Uncheck".
    check->setText(state.highlightedChecked ? tr("Uncheck") : tr("Check"));
}

void LogActions::fillLogsMenu(QMenu& menu) const
{
    // The menu shows the shared actions without owning them, so clearing or deleting it leaves
    // them intact.
    AddGroups(menu, {{load, lapTimeRange, undoFilterStep, showAllLogs},
                     {selectAll, unselectAll, selectEmpty, selectAllButBest},
                     {sortLap, bestLaps, lapChart, compareLaps, compareSetups},
                     {open, rename, deleteChecked, undo},
                     {cleanUp, copyTo, exportList}});
}

void LogActions::fillContextMenu(QMenu& menu) const
{
    AddGroups(menu, {{openRow, rename, check, checkSelected, uncheckSelected},
                     {lapChart, compareLaps, compareSetups, lapTimeRange},
                     {showInFolder, copyPath, copyRows},
                     {copyTo}});
}

void LogActions::bindButton(QPushButton* button, QAction* action, bool followText)
{
    // A click goes through the action, so whoever is connected to triggered() cannot tell it from
    // a key or a menu entry.
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    followEnabled(button, action);
    if (!followText)
        return;
    // changed() also fires when the enabled flag or another property changes, so the caption may
    // be set again to the same text. Until the first such signal the button keeps the caption it
    // was made with. The button as context ends the connection when it is deleted, so the lambda
    // does not outlive the pointer it uses.
    QObject::connect(action, &QAction::changed, button, [button, action] {
        button->setText(action->text());
        button->setAccessibleName(action->text());
    });
}

void LogActions::followEnabled(QPushButton* button, QAction* action)
{
    // The signal reports later changes only, so the present state is copied once by hand.
    QObject::connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
    button->setEnabled(action->isEnabled());
}

}  // namespace lw
