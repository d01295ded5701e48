#pragma once

#include "appsettings.h"
#include "form1controls.h"

#include <QMainWindow>
#include <QPoint>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QMenu;
class QStandardItemModel;

namespace lw {

class LogActions;
class LogSearchModel;
class LogStatusBar;
class LogTableModel;
class WindowLayout;
struct LogEntry;

// The main window: wires the controls to the modules that hold each command's rule.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The run-time settings: filename, Motecname, CopyDirName and CopyLogFlag.
    FolderSettings folders;

    // Rebuilds the entries of the open filter boxes from the rows and empties the detail panes.
    void RefreshFilters();
    void LayoutWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectCommands();
    void Form_Load();
    void applyStoredLayout(const LayoutSettings& stored);
    void clampWindow();
    void placeWindow(const LayoutRect& outerTwips);
    void setOuterSize(float widthTwips, float heightTwips);
    bool fitIntoFirstFrame();
    void setLogColumnWidth(int column, float twips);
    LayoutRect windowTwips() const;
    LayoutSettings currentLayout() const;
    std::filesystem::path logFolder() const;
    std::vector<std::filesystem::path> checkedNames() const;

    void loadfile_Click();
    void Combo1_Click(int box);
    void showPanes(int row);
    void setPanes(const QStringList& logInfo, const QStringList& setup, const QStringList& laps);
    void emptyLists();
    void CheckAll_Click();
    void uncheckall_Click();
    void ListView1_ItemCheck();
    void MarkEmpty_Click();
    void SortLap_Click();
    void delete_Click();
    bool confirmDelete();
    void reportUndeletable(const std::vector<std::filesystem::path>& names);
    bool renameLog(int row, const QString& newName);
    void motec_Click();
    void ListView1_DblClick();
    void openInInterpreter(const std::vector<std::filesystem::path>& chosenNames);
    void runBlocked(const std::function<void()>& work);
    void setCommandsEnabled(bool enabled);
    void Settings_Click();
    void About_Click();

    // The log list's everyday handling (form1list.cpp): the search, the header sort, the counts,
    // the keys and the context menu.
    void setUpList();
    void buildSearchField();
    void connectListCommands();
    void updateActions();
    int sourceRow(const QModelIndex& shown) const;
    int highlightedRow() const;
    std::vector<int> shownRows() const;
    void sortByHeader(int column);
    void showSortIndicator();
    void fillBestLaps();
    void showContextMenu(const QPoint& position);
    void renameHighlighted();
    void toggleHighlightedCheck();
    QString highlightedPath() const;

    Form1Controls controls_;
    LogTableModel* logs_ = nullptr;
    QStandardItemModel* logInfo_ = nullptr;
    QStandardItemModel* setup_ = nullptr;
    QStandardItemModel* lapTimes_ = nullptr;
    WindowLayout* layout_ = nullptr;
    // The rows the search leaves shown; every command maps the view's rows through it.
    LogSearchModel* shown_ = nullptr;
    LogActions* actions_ = nullptr;
    LogStatusBar* status_ = nullptr;
    QLineEdit* search_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    // The delete command's own rule: a check mark arms it, Load/Refresh and Unselect All disarm it,
    // and a delete leaves it as it is.
    bool deleteArmed_ = false;
    bool busy_ = false;
    // Whether the Best lap column was read since the last Load/Refresh.
    bool bestLapsFilled_ = false;
    // The folder the rows were listed from: every command on the rows (the panes, the lap
    // commands, delete, rename, the Interpreter) acts on the files that the list shows, even when
    // the options dialog has named another folder since.
    std::filesystem::path listedFolder_;
    bool FillingFilters = false;
    bool laidOut_ = false;
    // The window manager's frame is unknown until the window is shown; the outer size and
    // position set before then are kept for it (see fitIntoFirstFrame).
    bool awaitingFrame_ = true;
    bool fittingFrame_ = false;
    // The frame position that the load chose; without one the window system places the window.
    std::optional<QPoint> loadedPosition_;
    bool saved_ = false;
};

}  // namespace lw
