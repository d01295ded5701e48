#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QPushButton;
class QWidget;

namespace lw {

// What decides which of the list's commands are enabled.
struct LogActionState {
    bool busy = false;                // the Interpreter runs: no command does
    bool rowHighlighted = false;      // a shown row is highlighted
    bool highlightedChecked = false;
    int selectedRows = 0;             // rows selected (highlighted) among those shown
    bool deleteArmed = false;         // the delete button's own rule (see Form1)
    bool searching = false;
    bool undoable = false;            // a delete to the trash or a rename can be taken back
    bool filtered = false;            // a filter step holds a box
    int checkedShown = 0;
};

// The row commands of the log list, each one QAction with its text, key and status tip, made
// once. The Logs menu, the list's context menu and the buttons use these actions, and
// updateActions() alone sets whether each is enabled. A key that also means something in a
// text field (Ctrl+A, Del, Enter, Space, F2) acts while the list has the focus only.
class LogActions : public QObject {
    Q_OBJECT
public:
    LogActions(QWidget& window, QWidget& list);

    QAction* const load;
    QAction* const selectAll;
    QAction* const unselectAll;
    QAction* const selectEmpty;
    QAction* const sortLap;
    QAction* const open;
    QAction* const rename;
    QAction* const deleteChecked;
    QAction* const undo;              // the last delete to the trash or the last rename
    QAction* const undoFilterStep;
    QAction* const showAllLogs;
    QAction* const bestLaps;
    QAction* const selectAllButBest;
    QAction* const lapChart;   // also in the context menu, on the highlighted row
    // The checked logs (or the highlighted one with the checked) side by side: their laps in one
    // chart, two setups row by row.
    QAction* const compareLaps;
    QAction* const compareSetups;
    // A filter step beside the boxes' steps: the logs whose best lap lies between two times.
    QAction* const lapTimeRange;
    // Keeping and sharing logs: the clean-up by keep rules, the copy of the checked logs into the
    // MoTeC folder, the list as CSV, and the rows as text on the clipboard.
    QAction* const cleanUp;
    QAction* const copyTo;
    QAction* const exportList;
    QAction* const copyRows;
    // The context menu's commands act on the row under the pointer.
    QAction* const openRow;
    QAction* const check;             // Space: the check marks of every selected row
    QAction* const checkSelected;
    QAction* const uncheckSelected;
    QAction* const showInFolder;
    QAction* const copyPath;
    // Puts the focus into the search field.
    QAction* const find;

    void updateActions(const LogActionState& state);

    // The menus in their order, a separator between the groups.
    void fillLogsMenu(QMenu& menu) const;
    void fillContextMenu(QMenu& menu) const;

    // The button runs the action and is enabled with it; with followText it also takes the
    // action's text as its caption and accessible name.
    static void bindButton(QPushButton* button, QAction* action, bool followText = false);
    // The button is enabled with the action but runs a command of its own.
    static void followEnabled(QPushButton* button, QAction* action);

private:
    enum class Scope { Window, List };
    QAction* make(const char* objectName, const QString& text, const QString& statusTip,
                  const QList<QKeySequence>& keys = {}, Scope scope = Scope::Window);
};

}  // namespace lw
