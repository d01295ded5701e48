/*
 * Holds the state behind the log list and changes the model's rows on behalf of loads, filter
 * steps, check marks, deletes and looks at the folder. A filter step moves the rows it refuses out
 * of the model into a list of its own, so filterSteps_ and removedBySteps_ run in parallel, index
 * by index. A row left out by several steps is kept with the first of them, which is why undoing
 * the last step can put its rows back untested. Methods that take row numbers mean positions in
 * the model at that moment, and those go stale once rows are inserted, removed or sorted.
 */
#include "loglist/loglist.h"

#include "loglist/filters.h"
#include "loglist/lapcommands.h"
#include "loglist/laptimerange.h"
#include "loglist/logsearch.h"
#include "loglist/logtablemodel.h"
#include "loglist/readrunner.h"

#include <QPersistentModelIndex>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace lw {

LogList::LogList(QObject* parent)
    : QObject(parent),
      model_(new LogTableModel(this)),
      shown_(new LogSearchModel(model_, this)),
      reads_(new ReadRunner(this))
{
    // A single toggle asks the whole model, so unchecking one row keeps delete armed while another
    // is still checked.
    connect(model_, &LogTableModel::checkToggled, this, [this] { setDeleteArmed(model_->anyChecked()); });
}

const std::vector<LogEntry>& LogList::rows() const
{
    return model_->rows();
}

std::vector<int> LogList::shownRows() const
{
    return shown_->shownRows();
}

// Both signals wait until all the fields are reset, so a slot that asks back sees the new folder
// with no rows and no steps. The busy state is left as it is.
void LogList::beginListing(const std::filesystem::path& folder)
{
    deleteArmed_ = false;
    bestLapsFilled_ = false;
    model_->clear();
    filterSteps_.clear();
    removedBySteps_.clear();
    listedFolder_ = folder;
    emit filterStepsChanged();
    emit stateChanged();
}

void LogList::showListed(std::vector<LogEntry> rows)
{
    // The list is empty since the click: the date order is set first, so that the rows are
    // sorted as they go in, within the model's reset, and the view lays them out once.
    model_->setSorting(false);
    model_->setSortColumn(DateTimeColumn, Qt::DescendingOrder);
    model_->setSorting(true);
    model_->setRows(std::move(rows));
}

void LogList::clearRows()
{
    model_->clear();
}

std::optional<QString> LogList::filterKeyOf(int box) const
{
    const auto step = std::find_if(filterSteps_.begin(), filterSteps_.end(),
                                   [box](const FilterStep& applied) { return applied.box == box; });
    if (step == filterSteps_.end())
        return std::nullopt;
    return step->key;
}

QStringList LogList::filterEntries(int box) const
{
    if (box < 0 || box >= FilterBoxCount || filterKeyOf(box))
        return {};
    return FilterEntries(box, model_->rows());
}

bool LogList::applyFilterStep(int box, const QString& key)
{
    if (!IsFilterKey(box, key))
        return false;
    // A box is held once; a range narrows within the ranges before it. Without the best laps
    // read, the range would keep no log at all.
    if (box == LapTimeRangeStep ? !bestLapsFilled_ : filterKeyOf(box).has_value())
        return false;
    // The step is recorded only after the rows are out, and both lists grow together before the
    // signal. A step that removes no row still adds an empty list, which keeps the indexes of the
    // two lists matched.
    const auto keeps = KeepsUnderStep(box, key);
    const auto removes = [&keeps](const LogEntry& row) { return !keeps(row); };
    std::vector<LogEntry> removed = model_->takeRowsIf(removes);
    filterSteps_.push_back({box, key});
    removedBySteps_.push_back(std::move(removed));
    emit filterStepsChanged();
    return true;
}

bool LogList::undoFilterStep()
{
    if (filterSteps_.empty())
        return false;
    // Only the last step can be taken back alone. Its rows passed every step before it, so they
    // all belong in the model once it is gone.
    std::vector<LogEntry> back = std::move(removedBySteps_.back());
    removedBySteps_.pop_back();
    filterSteps_.pop_back();
    bringBackFromSteps(std::move(back));
    return true;
}

bool LogList::showAllLogs()
{
    if (filterSteps_.empty())
        return false;
    std::vector<LogEntry> back;
    for (std::vector<LogEntry>& removed : removedBySteps_)
        std::move(removed.begin(), removed.end(), std::back_inserter(back));
    removedBySteps_.clear();
    filterSteps_.clear();
    bringBackFromSteps(std::move(back));
    return true;
}

// Both undo paths end here with their steps already dropped, so slots of the signal see the boxes
// open. Clearing the marks keeps a row that was checked before it was filtered out from returning
// as a candidate for delete.
void LogList::bringBackFromSteps(std::vector<LogEntry> rows)
{
    for (LogEntry& row : rows)
        row.checked = false;
    if (!rows.empty())
        model_->insertEntries(std::move(rows));
    emit filterStepsChanged();
}

std::optional<LapTimeRange> LogList::lapTimeRange() const
{
    std::optional<LapTimeRange> held;
    for (const FilterStep& step : filterSteps_) {
        if (step.box != LapTimeRangeStep)
            continue;
        // A key that gives no range is passed over and does not undo the narrowing reached so far.
        const std::optional<LapTimeRange> range = LapTimeRangeOfKey(step.key);
        if (range)
            held = held ? Narrowed(*range, *held) : *range;
    }
    return held;
}

int LogList::loadedCount() const
{
    size_t count = model_->rows().size();
    for (const std::vector<LogEntry>& removed : removedBySteps_)
        count += removed.size();
    return static_cast<int>(count);
}

std::vector<std::filesystem::path> LogList::loadedNames() const
{
    std::vector<std::filesystem::path> names = FileNamesOf(model_->rows());
    for (const std::vector<LogEntry>& removed : removedBySteps_) {
        for (const LogEntry& row : removed)
            names.push_back(row.fileName);
    }
    return names;
}

void LogList::checkShown(bool checked)
{
    const std::vector<int> shown = shownRows();
    model_->setCheckMarks(shown, std::vector<bool>(shown.size(), checked));
    // Selecting with no row shown arms nothing new but keeps an arming that was there. Unselecting
    // disarms even if a row hidden by the search keeps its mark.
    setDeleteArmed(checked ? deleteArmed_ || !shown.empty() : false);
}

void LogList::setMarks(const std::vector<int>& rows, const std::vector<bool>& marks)
{
    model_->setCheckMarks(rows, marks);
    // Judged by the given marks alone, unlike markByUser(), which asks the model about all its
    // rows.
    setDeleteArmed(std::find(marks.begin(), marks.end(), true) != marks.end());
}

void LogList::markByUser(const std::vector<int>& rows, bool checked)
{
    if (rows.empty())
        return;
    model_->setCheckMarks(rows, std::vector<bool>(rows.size(), checked));
    setDeleteArmed(model_->anyChecked());
}

std::vector<int> LogList::checkedShownRows() const
{
    std::vector<int> checked;
    for (int row : shownRows()) {
        if (rows()[static_cast<size_t>(row)].checked)
            checked.push_back(row);
    }
    return checked;
}

std::vector<std::filesystem::path> LogList::checkedShownNames() const
{
    std::vector<std::filesystem::path> names;
    for (int row : checkedShownRows())
        names.push_back(rows()[static_cast<size_t>(row)].fileName);
    return names;
}

// The checked rows that the search hides are neither asked about nor deleted.
bool LogList::deleteAsks(const std::vector<int>& checked) const
{
    return !checked.empty();
}

std::vector<std::filesystem::path> LogList::deleteRows(const std::vector<int>& rows, DeleteMode mode,
                                                       const TrashStep& trash)
{
    const auto& entries = model_->rows();
    // Rows are flagged first and removed together after the loop, because removing one at once
    // would shift the row numbers still to come and change the list that entries refers to.
    std::vector<bool> deleted(entries.size(), false);
    std::vector<std::filesystem::path> undeletable;
    for (int row : rows) {
        const auto& name = entries[static_cast<size_t>(row)].fileName;
        if (RemoveLog(listedFolder_, name, mode, trash))
            deleted[static_cast<size_t>(row)] = true;
        else
            undeletable.push_back(name);
    }
    model_->removeFlaggedRows(deleted);
    setDeleteArmed(model_->anyChecked());
    return undeletable;
}

// Names are compared as exact native strings, so a difference in case is a difference in name. The
// result has one element per name, in the order of names, and the first matching row wins in both
// branches.
std::vector<int> LogList::rowsOf(const std::vector<std::filesystem::path>& names) const
{
    const auto& entries = rows();
    std::vector<int> found(names.size(), -1);
    // A few names are compared with every row's; many are put in an index of their own, and
    // every row's name is looked up in it once.
    constexpr std::size_t FewNames = 8;
    if (names.size() <= FewNames) {
        for (std::size_t k = 0; k < names.size(); ++k) {
            const auto row = std::find_if(entries.begin(), entries.end(), [&](const LogEntry& entry) {
                return entry.fileName.native() == names[k].native();
            });
            if (row != entries.end())
                found[k] = static_cast<int>(row - entries.begin());
        }
        return found;
    }
    using NameView = std::basic_string_view<std::filesystem::path::value_type>;
    // The keys are views into the strings of names, which must stay unchanged while the map is
    // used.
    std::unordered_map<NameView, std::size_t> looked;
    looked.reserve(names.size());
    std::size_t longest = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // emplace keeps the first place of a repeated name. For names {a, b, a} the map holds a at
        // 0 and b at 1, the scan fills found[0] and found[1], and the last loop copies found[0] to
        // found[2].
        looked.emplace(names[k].native(), k);
        longest = std::max(longest, names[k].native().size());
    }
    // Most rows' names differ in length from every name looked for, and are passed by that alone.
    std::vector<bool> lengths(longest + 1, false);
    for (const auto& name : names)
        lengths[name.native().size()] = true;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const auto& name = entries[row].fileName.native();
        if (name.size() > longest || !lengths[name.size()])
            continue;
        if (const auto k = looked.find(name); k != looked.end() && found[k->second] < 0)
            found[k->second] = static_cast<int>(row);
    }
    // A name given twice is found for both.
    for (std::size_t k = 0; k < names.size(); ++k)
        found[k] = found[looked.at(names[k].native())];
    return found;
}

bool LogList::passesFilterSteps(const LogEntry& row) const
{
    return std::all_of(filterSteps_.begin(), filterSteps_.end(),
                       [&row](const FilterStep& step) { return MatchesFilter(step.box, row, step.key); });
}

// The row goes to the first step that refuses it. With steps A and B, a row that fails both is
// kept with A, so undoing B does not show it. A row that every step keeps is dropped here, so
// callers test passesFilterSteps() first.
void LogList::keepOut(LogEntry row)
{
    for (std::size_t k = 0; k < filterSteps_.size() && k < removedBySteps_.size(); ++k) {
        if (!MatchesFilter(filterSteps_[k].box, row, filterSteps_[k].key)) {
            removedBySteps_[k].push_back(std::move(row));
            return;
        }
    }
}

bool LogList::forgetKeptOut(const std::filesystem::path& name)
{
    bool forgotten = false;
    for (std::vector<LogEntry>& removed : removedBySteps_)
        forgotten |= std::erase_if(removed, [&name](const LogEntry& row) { return row.fileName.native() == name.native(); }) > 0;
    return forgotten;
}

void LogList::renameKeptOut(const std::filesystem::path& from, const std::filesystem::path& to)
{
    for (std::vector<LogEntry>& removed : removedBySteps_) {
        for (LogEntry& row : removed) {
            if (row.fileName.native() == from.native())
                row.fileName = to;
        }
    }
}

int LogList::removeLogs(const std::vector<std::filesystem::path>& names)
{
    // Rows held by the steps are dropped too, or undoing a step would bring back a log that is
    // gone. They do not count in the result, which covers the model's rows only.
    for (const auto& name : names)
        forgetKeptOut(name);
    std::vector<int> gone = rowsOf(names);
    std::erase(gone, -1);
    if (gone.empty())
        return 0;
    model_->removeRowsAt(gone);
    // This can disarm delete but never arm it.
    setDeleteArmed(deleteArmed_ && model_->anyChecked());
    emit rowsFollowed();
    return static_cast<int>(gone.size());
}

// A row whose new name another row holds already is left alone: the program's own rename has
// given both their names already.
int LogList::renameLogs(const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& renamed)
{
    int count = 0;
    for (const auto& [from, to] : renamed) {
        renameKeptOut(from, to);
        // Looked up afresh for each pair, since the rename before it may have changed names and
        // the order of the rows.
        const std::vector<int> found = rowsOf({from, to});
        if (found[0] < 0 || found[1] >= 0)
            continue;
        model_->setFileName(found[0], to);
        ++count;
    }
    if (count > 0)
        emit rowsFollowed();
    return count;
}

std::pair<int, int> LogList::putLogs(std::vector<LogEntry> entries)
{
    std::vector<std::filesystem::path> names;
    names.reserve(entries.size());
    for (const LogEntry& entry : entries)
        names.push_back(entry.fileName);
    const std::vector<int> found = rowsOf(names);
    // The rows move while they are updated; persistent indexes follow them.
    std::vector<std::pair<QPersistentModelIndex, std::size_t>> updates;
    std::vector<LogEntry> added;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (found[k] >= 0) {
            updates.emplace_back(model_->index(found[k], 0), k);
            continue;
        }
        // Any older copy held by a step goes first, so that the log is not kept twice, whether the
        // new entry is shown or kept out again.
        forgetKeptOut(entries[k].fileName);
        if (passesFilterSteps(entries[k]))
            added.push_back(std::move(entries[k]));
        else
            keepOut(std::move(entries[k]));
    }
    std::vector<QPersistentModelIndex> leaving;
    for (auto& [row, k] : updates) {
        if (passesFilterSteps(entries[k])) {
            // The row number is asked for only now, as replacing an earlier entry may have moved
            // this row.
            model_->replaceEntry(row.row(), std::move(entries[k]));
        } else {
            leaving.push_back(row);
            keepOut(std::move(entries[k]));
        }
    }
    // Numbers are taken after the last replacement and used in one removal, so none of them is out
    // of date.
    std::vector<int> leavingRows;
    for (const QPersistentModelIndex& row : leaving)
        leavingRows.push_back(row.row());
    model_->removeRowsAt(leavingRows);
    const int addedCount = static_cast<int>(added.size());
    // Only keys can come with new rows: the open boxes take them without gathering every row's.
    QList<QStringList> newKeys;
    if (updates.empty()) {
        // A held box still gets its empty list, so that the position in newKeys is the box number.
        for (int box = 0; box < FilterBoxCount; ++box) {
            QStringList& keys = newKeys.emplace_back();
            if (filterKeyOf(box))
                continue;
            for (const LogEntry& row : added)
                AddFilterValue(keys, box, row.text(FilterColumn(box)));
        }
    }
    // Insertion comes last because the keys above are read from the added rows, which are moved
    // away here.
    model_->insertEntries(std::move(added));
    if (!updates.empty())
        emit rowsFollowed();
    else if (addedCount > 0)
        emit filterEntriesAdded(newKeys);
    return {addedCount, static_cast<int>(updates.size())};
}

// The texts are matched by position, so the rows must stand as they did when loadedNames() was
// called. Sorting is therefore off until every text is in place and the sort column is chosen.
void LogList::fillBestLaps(const std::vector<QString>& texts, const std::function<void()>& chooseOrder)
{
    model_->setSorting(false);
    model_->setBestLaps(texts);
    // Continues after the model's share. With 3 rows in the model and steps that removed 2 and 1,
    // texts 3 and 4 go to the first step's rows and text 5 to the second's. If texts run out, the
    // remaining rows keep what they had.
    std::size_t next = model_->rows().size();
    for (std::vector<LogEntry>& removed : removedBySteps_) {
        for (LogEntry& row : removed) {
            if (next < texts.size())
                row.bestLap = texts[next++];
        }
    }
    bestLapsFilled_ = true;
    chooseOrder();
    model_->setSorting(true);
    emit stateChanged();
}

void LogList::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    emit stateChanged();
}

// Signals even when the value is the same, unlike setBusy().
void LogList::setDeleteArmed(bool armed)
{
    deleteArmed_ = armed;
    emit stateChanged();
}

}  // namespace lw
