#pragma once

#include "loglist/bestlaps.h"
#include "loglist/loglist.h"
#include "loglist/readrunner.h"
#include "common/appsettings.h"
#include "loglist/lastchange.h"
#include "mainwindow/form1controls.h"
#include "safekeeping/logtrash.h"
#include "operations/windowjournals.h"
#include "platform/platform.h"
#include "parallel/parallelmap.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QMenu;
class QStandardItemModel;
class QTimer;

namespace lw {

class LapChartWindow;
class BackgroundRead;
class FolderFollower;
class LogActions;
class LogList;
class LogSearchModel;
class LogStatusBar;
class LogTableModel;
class WindowLayout;
struct GamePlaces;
struct LapsOfRows;
struct LogEntry;

// The main window: wires the controls to the modules that hold each command's rule.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The run-time settings: filename, Motecname, CopyDirName, CopyLogFlag and DeletePermanently.
    FolderSettings folders;

    // Where a delete moves the logs unless DeletePermanently is 1: the system's trash, unless
    // another is given (the tests give one that refuses).
    void setTrash(TrashStep trash);

    // Rebuilds the entries of the open filter boxes from the rows and empties the detail panes.
    void RefreshFilters();
    // The log list following its folder (FollowLogFolder): for the tests.
    FolderFollower* folderFollower() const { return follower_; }
    void LayoutWindow();

    // This run's log folder, named on the command line: listed at once, while the stored FileName
    // stays as it was unless the Settings dialog changes the folder.
    void useRunFolder(const QString& folder);
    // With no layout stored (a first start), the window takes about two thirds of its screen.
    void fitScreenAtFirstStart();
    // Says in the window why the folder of the command line is not listed.
    void reportRunFolderProblem(const QString& problem);
    // With no log folder set, looks for the game's logs and the Interpreter without making the
    // start wait; the status bar tells where they were found.
    void findGamePlacesIfUnset();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectCommands();
    void connectFolderFollower();
    void drawFilterBoxes();
    void Form_Load();
    void applyStoredLayout(const LayoutSettings& stored);
    void sizeColumnsToContents();
    void showBestLapColumn();
    void clampWindow();
    // Keeps a stored window on its screen (see FitWindowOnScreen). True when it moved or shrank.
    bool fitOnScreen(LayoutRect& window) const;
    void placeWindow(const LayoutRect& outerTwips);
    void setOuterSize(float widthTwips, float heightTwips);
    bool fitIntoFirstFrame();
    void setLogColumnWidth(int column, float twips);
    LayoutRect windowTwips() const;
    QRect normalFrame() const;
    LayoutSettings currentLayout() const;
    std::filesystem::path logFolder() const;
    void takeAbsolutePaths();

    void loadfile_Click();
    void showListedFolder(bool listed);
    void Combo1_Click(int box, int index);
    void showPanes(int row);
    void setPanes(const QStringList& logInfo, const QStringList& setup, const QStringList& laps,
                  int bestLapRow = -1);
    void emptyLists();
    void CheckAll_Click();
    void uncheckall_Click();
    void MarkEmpty_Click();
    void SortLap_Click();
    // Reads of many logs run off the window's thread; finish applies their results on it.
    template <typename T>
    void runReading(ReadRunner::Work<T> work, ReadRunner::Finish<T> finish);
    // Takes the commands away for a read; what it returns gives them back.
    std::function<void()> holdCommandsForReading();
    void delete_Click();
    void Undo_Click();
    void showUndone(const LastChange::Undone& undone);
    bool confirmDelete(const std::vector<std::filesystem::path>& names, DeleteMode mode);
    void reportUndeletable(const std::vector<std::filesystem::path>& names, DeleteMode mode);
    std::optional<std::filesystem::path> renameLog(int row, const QString& newName);
    void motec_Click();
    void ListView1_DblClick();
    void openInInterpreter(const std::vector<std::filesystem::path>& chosenNames);
    void reportStartProblem(platform::StartProblem problem);
    void reportUnhidden(std::size_t count);
    void runBlocked(const std::function<void()>& work);
    void setCommandsEnabled(bool enabled);
    void setControlsEnabled(bool enabled);
    void Settings_Click();
    void About_Click();
    void takeFoundPlaces(const GamePlaces& found);
    FolderSettings foldersToStore() const;

    // The Logs menu's commands on the best laps and the lap chart (form1logscommands.cpp).
    void connectLogsCommands();
    void highlightRow(std::size_t row);
    void readShownLaps(const std::function<void(const LapsOfRows& looked)>& use);
    void BestLaps_Click();
    void SelectAllButBest_Click();
    void LapChart_Click();
    void showLapChart(int row);
    void CompareLaps_Click();
    void CompareSetups_Click();
    // "Best lap between…": a filter step on the best laps, read first when they were not.
    void LapTimeRange_Click();
    void applyLapTimeRange(const LapTimeRange& range);
    void connectCompareCommands();

    // Keeping and sharing logs (form1keepcommands.cpp).
    void connectKeepCommands();
    void CleanUp_Click();
    void CopyTo_Click();
    std::optional<std::filesystem::path> copyFolder();
    void ExportList_Click();
    void CopyRows_Click();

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
    void fillBestLaps(const std::function<void()>& chooseOrder, const std::function<void()>& then = {});
    void showContextMenu(const QPoint& position);
    void renameHighlighted();
    std::vector<int> selectedRows() const;
    void toggleSelectedChecks();
    void openChosen();
    QString highlightedPath() const;

    Form1Controls controls_;
    QPointer<LapChartWindow> lapChart_;
    // As the Best laps dialog last showed the groups: "Select all but best" and the clean-up follow it.
    BestGrouping bestGrouping_ = BestGrouping::VenueAndCar;
    // The rows, the search, the filter steps and the state the commands decide by.
    LogList* list_ = nullptr;
    LogTableModel* logs_ = nullptr;
    QStandardItemModel* logInfo_ = nullptr;
    QStandardItemModel* setup_ = nullptr;
    QStandardItemModel* lapTimes_ = nullptr;
    WindowLayout* layout_ = nullptr;
    TrashStep trash_;
    // What the system's trash took during the delete that runs, for its undo.
    std::vector<platform::TrashedFile> trashedNow_;
    LastChange lastChange_;
    // This window's own journal of hidden logs; without one no log is hidden.
    WindowJournal journal_;
    BackgroundRead* reads_ = nullptr;
    FolderFollower* follower_ = nullptr;
    // The rows the search leaves shown; every command maps the view's rows through it.
    LogSearchModel* shown_ = nullptr;
    LogActions* actions_ = nullptr;
    LogStatusBar* status_ = nullptr;
    QLineEdit* search_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    // A read that lasts greys the controls out when this runs out.
    QTimer* greyOutDelay_ = nullptr;
    bool FillingFilters = false;
    // The model is inserting rows: the search layer's signal for them is not counted, the
    // model's own comes after it with every count right.
    bool rowsInserting_ = false;
    bool laidOut_ = false;
    // No layout was stored: the first load sizes the list's columns to what they show.
    bool columnsToContents_ = false;
    // The window manager's frame is unknown until the window is shown; the outer size and
    // position set before then are kept for it (see fitIntoFirstFrame).
    bool awaitingFrame_ = true;
    bool fittingFrame_ = false;
    // The stored layout said maximised: the client size that the loaded frame gave, to which the
    // window is restored.
    std::optional<QSize> restoredClient_;
    // The frame position that the load chose; without one the window system places the window.
    std::optional<QPoint> loadedPosition_;
    bool saved_ = false;
    // While the folder of the command line is in use: the stored FileName, which the close keeps.
    std::optional<QString> storedFileName_;
    QString runFolder_;
};

// No command, edit or click runs meanwhile: the input is swallowed, and the controls and menu
// commands are disabled for assistive tools, as while the Interpreter runs.
template <typename T>
void Form1::runReading(ReadRunner::Work<T> work, ReadRunner::Finish<T> finish)
{
    const std::function<void()> giveCommandsBack = holdCommandsForReading();
    list_->reads()->start<T>(std::move(work), [giveCommandsBack, finish = std::move(finish)](std::optional<T> result) {
        giveCommandsBack();
        finish(std::move(result));
    });
}

}  // namespace lw
