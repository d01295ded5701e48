#pragma once

class QAction;
class QMainWindow;
class QMenu;
class QTreeView;

namespace lw {

// The "Logs" menu's commands on the best laps and the lap chart.
struct LogsMenu {
    QMenu* menu = nullptr;                       // logsMenu
    QAction* bestLaps = nullptr;                 // "Best laps…"
    QAction* selectAllButBest = nullptr;         // "Select all but best"
    QAction* lapChart = nullptr;                 // "Lap chart…", also in the list's context menu
};

// Adds the "Logs" menu to the window's menu bar before the command `before`, and "Lap chart…" to
// the context menu of list.
LogsMenu BuildLogsMenu(QMainWindow& window, QAction* before, QTreeView* list);

}  // namespace lw
