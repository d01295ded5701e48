#pragma once

#include "loglist/logentry.h"
#include "loglist/searchtexts.h"

#include <QAbstractTableModel>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace lw {

// ListView1's rows. The model owns every LogEntry; the view only asks. Column 0 carries the check
// box and is the only editable column. Sorting compares the text of the sort column with
// CompareSortText and keeps the order of equal texts.
class LogTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LogTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Every row of a column has the same flags.
    static Qt::ItemFlags columnFlags(int column);
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const std::vector<LogEntry>& rows() const { return rows_; }
    // The rows' texts for the quick search, each row's by its searchId. They are prepared at the
    // first call after the rows changed, so that a load that is never searched costs nothing.
    const SearchTexts& searchTexts();
    // The texts as prepared, or none when they were not prepared since the rows changed.
    const SearchTexts* preparedSearchTexts() const { return searchTextsReady_ ? &searchTexts_ : nullptr; }
    void setRows(std::vector<LogEntry> rows);
    void clear();
    // Removes every row for which remove(row) holds; the others keep their order.
    void removeRowsIf(const std::function<bool(const LogEntry&)>& remove);
    // Removes the rows as removeRowsIf does and hands them back in their order, moved, not copied:
    // what a filter step keeps to bring back.
    std::vector<LogEntry> takeRowsIf(const std::function<bool(const LogEntry&)>& take);
    // Removes the rows whose flag is set (one flag per row). The views are told of each run of
    // removed rows, or of one reset when the runs are many.
    void removeFlaggedRows(const std::vector<bool>& remove);
    // Removes the given rows (any order, each once), as removeFlaggedRows does.
    void removeRowsAt(const std::vector<int>& rows);

    // The rows a look at the folder found, announced by the row signals alone, so that the views
    // keep their highlighted row and scroll position and the search its hits. New rows go where
    // the sort puts them (after the rows of an equal text), at the end while sorting is off; a
    // few runs of them are inserted run by run, many at the end and moved into their places as
    // one reorder. Their search texts are added to those prepared.
    void insertEntries(std::vector<LogEntry> entries);
    // Gives a row new facts (a log that changed on disk); its check mark stays, and it moves to
    // where the sort puts its new texts.
    void replaceEntry(int row, LogEntry entry);

    void setChecked(int row, bool checked);
    void setAllChecked(bool checked);
    // Sets the marks of the given rows, one mark each; the other rows keep theirs.
    void setCheckMarks(const std::vector<int>& rows, const std::vector<bool>& checked);
    bool anyChecked() const;
    void setBestLaps(const std::vector<QString>& texts);

    // The list's three sort settings; rows are sorted whenever sorting is on.
    void setSorting(bool sorted);
    void setSortColumn(int column, Qt::SortOrder order);
    bool sorted() const { return sorted_; }
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    // Decides an edit of the File column: returns the name the file took, or nothing to cancel the
    // edit (the row keeps its old name).
    using RenameHandler = std::function<std::optional<std::filesystem::path>(int row, const QString& newName)>;
    void setRenameHandler(RenameHandler handler) { renameHandler_ = std::move(handler); }
    void setFileName(int row, const std::filesystem::path& fileName);

signals:
    // The user toggled a row's check box.
    void checkToggled(int row);

private:
    bool rename(int row, const QString& newName);
    // Returns each old row's new position.
    std::vector<int> sortRows();
    void movePersistentIndexes(const std::vector<int>& newRowOf);
    void resortAfterChangeOf(int column);
    // Where entry goes among rows first to last (last excluded) in the sort order, after the
    // rows of an equal text.
    int placeInOrder(const LogEntry& entry, int first, int last) const;
    void insertRun(int place, std::vector<LogEntry>::iterator first, std::vector<LogEntry>::iterator last);
    void insertAtEndAndMove(std::vector<LogEntry> entries, const std::vector<int>& places);
    void prepareSearchText(LogEntry& entry);
    void removeFlagged(const std::vector<bool>& remove, std::vector<LogEntry>* taken);
    void compactRows(const std::vector<bool>& remove, std::vector<LogEntry>* taken);
    void emitCheckMarksChanged();
    void forgetSearchTexts();

    std::vector<LogEntry> rows_;
    SearchTexts searchTexts_;
    bool searchTextsReady_ = false;
    bool sorted_ = false;
    int sortColumn_ = DateTimeColumn;
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
    RenameHandler renameHandler_;
    // Set while the rename handler runs: a message box it opens takes the focus from the editor,
    // which commits the same edit a second time.
    bool renaming_ = false;
};

}  // namespace lw
