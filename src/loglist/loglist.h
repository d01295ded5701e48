#pragma once

#include "loglist/filterstep.h"
#include "loglist/laptimerange.h"
#include "loglist/logentry.h"
#include "safekeeping/logtrash.h"

#include <QObject>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace lw {

class LogSearchModel;
class LogTableModel;
class ReadRunner;

// The log list without its window: the rows (the model), the rows the search leaves shown (the
// proxy), the filter steps applied since the last Load/Refresh, and the state every command on
// the rows decides by: which folder is listed, whether delete is armed, whether the Best lap
// column was read, whether a long command runs. What changes is said by signals; the window
// draws its boxes and enables its commands from what it asks here.
class LogList : public QObject {
    Q_OBJECT
public:
    explicit LogList(QObject* parent = nullptr);

    LogTableModel* model() const { return model_; }
    LogSearchModel* shown() const { return shown_; }
    // Runs the reads of many logs (a load, the lap commands) off the caller's thread, one at a time.
    ReadRunner* reads() const { return reads_; }
    const std::vector<LogEntry>& rows() const;
    // The model's rows that the search leaves shown, in the order shown.
    std::vector<int> shownRows() const;

    // The folder the rows were listed from: every command on the rows (the panes, the lap
    // commands, delete, rename, the Interpreter) acts on the files that the list shows, even when
    // the options dialog has named another folder since.
    const std::filesystem::path& listedFolder() const { return listedFolder_; }
    // Load/Refresh begins: the rows, the filter steps, the delete arming and the Best lap column
    // are gone, and folder is the one listed from now on.
    void beginListing(const std::filesystem::path& folder);
    // The rows a load read, newest first; they are sorted as they go in.
    void showListed(std::vector<LogEntry> rows);
    // Empties the rows alone; the filter steps and the listed folder stay.
    void clearRows();

    // The filter steps applied since the last Load/Refresh, in their order.
    const std::vector<FilterStep>& filterSteps() const { return filterSteps_; }
    // The key applied to box `box`, if a step holds it.
    std::optional<QString> filterKeyOf(int box) const;
    // The entries an open box offers: the distinct keys of the rows in that box; none for a box
    // that a step holds.
    QStringList filterEntries(int box) const;
    // Keeps the rows whose key in box `box` is key and records the step. An empty key, or a box
    // that a step holds already, changes nothing; returns whether the step was applied.
    // The lap-time range (box LapTimeRangeStep, key LapTimeRangeKey) keeps the rows whose best
    // lap lies in it; it needs the Best lap column read (fillBestLaps), and a second range
    // narrows within the first.
    bool applyFilterStep(int box, const QString& key);
    // The range that the lap-time range steps hold together; none without such a step.
    std::optional<LapTimeRange> lapTimeRange() const;
    // Takes the last filter step back: its box opens again and the rows it removed come back,
    // from memory, unchecked, into their places in the sort. False when there was no step.
    bool undoFilterStep();
    // Takes every filter step back at once.
    bool showAllLogs();
    // The rows of the last load that are still there: those shown by the steps and those they
    // removed (the search hides, it does not remove).
    int loadedCount() const;
    // The file names of those rows, shown or removed by a step.
    std::vector<std::filesystem::path> loadedNames() const;

    // Delete is armed by a check mark; Load/Refresh and Unselect All disarm it, and after a delete
    // it is armed while a row is still checked.
    bool deleteArmed() const { return deleteArmed_; }
    // Select All and Unselect All: the marks of the rows shown; a row the search hides keeps its mark.
    void checkShown(bool checked);
    // A command's marks for the given rows, one each; delete is armed when one of them is set.
    void setMarks(const std::vector<int>& rows, const std::vector<bool>& marks);
    // The user checks or unchecks the given rows at once (the selected rows): as with a check
    // box, delete is armed while any row is checked.
    void markByUser(const std::vector<int>& rows, bool checked);
    // The checked rows that the search leaves shown: what delete and the Interpreter act on.
    std::vector<int> checkedShownRows() const;
    std::vector<std::filesystem::path> checkedShownNames() const;

    // Whether a delete of the given checked rows goes on to ask the user: only with one checked.
    bool deleteAsks(const std::vector<int>& checked) const;
    // Deletes the files of the given rows from the listed folder and removes the rows of those
    // that went; returns the names of the files that stay, which keep their rows and marks. Delete
    // stays armed while a row is checked.
    std::vector<std::filesystem::path> deleteRows(const std::vector<int>& rows, DeleteMode mode,
                                                  const TrashStep& trash);

    // Whether the Best lap column was read since the last Load/Refresh.
    bool bestLapsFilled() const { return bestLapsFilled_; }
    // Takes the Best lap texts of loadedNames() (the rows, then those the filter steps took away,
    // step by step), in its order, so that a row an undone step brings back has its best lap as
    // well; chooseOrder sets the sort column while sorting is off, and the rows are sorted once
    // after it.
    void fillBestLaps(const std::vector<QString>& texts, const std::function<void()>& chooseOrder);

    // What a look at the folder found, applied to the rows; each returns how many rows it changed.
    // The rows of logs gone from the folder go, their check marks with them.
    int removeLogs(const std::vector<std::filesystem::path>& names);
    // The rows of renamed logs take their new names and keep their marks.
    int renameLogs(const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& renamed);
    // Rows read anew from the folder. A log without a row gets one where the sort puts it, unless
    // the filter steps leave it out; a log with a row has it updated in place, or removed when
    // the steps leave it out now. Returns the rows added and the rows updated or removed.
    std::pair<int, int> putLogs(std::vector<LogEntry> entries);
    // Whether the filter steps keep row.
    bool passesFilterSteps(const LogEntry& row) const;

    // Whether a long command runs (a read of many logs, the Interpreter): no other command starts.
    bool busy() const { return busy_; }
    void setBusy(bool busy);

signals:
    // A step was applied, or Load/Refresh forgot the steps.
    void filterStepsChanged();
    // The delete arming, the busy state or the Best lap column changed.
    void stateChanged();
    // Rows changed or went from outside a command (a look at the folder): the boxes' entries follow.
    void rowsFollowed();
    // Rows came from outside a command and none changed or went: the keys of the new rows in each
    // open box, by box (none for a held box), join the box's entries.
    void filterEntriesAdded(const QList<QStringList>& keysByBox);

private:
    void setDeleteArmed(bool armed);
    // Rows a filter step had taken away come back unchecked, each where the sort puts it.
    void bringBackFromSteps(std::vector<LogEntry> rows);
    // The row of each named log, -1 for a name without one.
    std::vector<int> rowsOf(const std::vector<std::filesystem::path>& names) const;
    // The logs the steps keep out are kept with the first step that leaves them out, so that
    // undoing it shows them: a new one joins them, a gone one leaves them, a renamed one is renamed.
    void keepOut(LogEntry row);
    bool forgetKeptOut(const std::filesystem::path& name);
    void renameKeptOut(const std::filesystem::path& from, const std::filesystem::path& to);

    LogTableModel* model_;
    LogSearchModel* shown_;
    ReadRunner* reads_;
    std::vector<FilterStep> filterSteps_;
    // The rows each step removed, one list a step, so that a step can be taken back without a read.
    std::vector<std::vector<LogEntry>> removedBySteps_;
    std::filesystem::path listedFolder_;
    bool deleteArmed_ = false;
    bool bestLapsFilled_ = false;
    bool busy_ = false;
};

}  // namespace lw
