/*
 * Builds the "Logs" menu and hands its actions back in a struct; no handler is connected here,
 * which leaves that to the caller. The window owns the menu and the menu owns its actions, so the
 * struct's pointers are good only as long as the window lives.
 */
#include "logsmenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTreeView>

namespace lw {

namespace {

// Free functions have no tr() of their own, so the translation context is named here.
QString Text(const char* source)
{
    return QCoreApplication::translate("LogsMenu", source);
}

QAction* AddCommand(QMenu* menu, const char* objectName, const QString& text, const QString& statusTip)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setStatusTip(statusTip);
    return action;
}

}  // namespace

LogsMenu BuildLogsMenu(QMainWindow& window, QAction* before, QTreeView* list)
{
    LogsMenu logs;
    logs.menu = new QMenu(Text("Logs"), &window);
    logs.menu->setObjectName(QStringLiteral("logsMenu"));
    window.menuBar()->insertMenu(before, logs.menu);
    logs.bestLaps = AddCommand(logs.menu, "bestLapsAction", Text("Best laps…"),
                               Text("Show the best lap of every venue and car in the list"));
    logs.selectAllButBest = AddCommand(logs.menu, "selectAllButBestAction", Text("Select all but best"),
                                       Text("Select every log but the best of each venue and car"));
    logs.lapChart = AddCommand(logs.menu, "lapChartAction", Text("Lap chart…"),
                               Text("Draw the laps of the highlighted log"));
    logs.lapChart->setEnabled(false);
    // Menu and list share this one action, so enabling it once covers both; the policy below makes
    // the list show its own actions as context menu.
    list->addAction(logs.lapChart);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    return logs;
}

}  // namespace lw
