/*
 * Keeps the log rows in one vector and announces changes to them through Qt's model signals.
 * Flagged rows are removed run by run or in one reset; new entries are sorted, placed by binary
 * search, and inserted run by run or merged in one reorder. Each row carries the id of its search
 * text, which travels with it when rows move; the texts are built on demand and dropped when the
 * rows are replaced as a whole or their best laps are set. While sorting is on, a changed sort
 * text takes its row to a new place, and persistent indexes follow.
 */
#include "loglist/logtablemodel.h"

#include "common/nativepath.h"
#include "loglist/roworder.h"
#include "loglist/sorttext.h"
#include "loglist/storeddate.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <iterator>
#include <cstdint>

namespace lw {

namespace {

// Indexed by column number in headerData, so the order here has to match the column constants.
const std::array<QString, LogColumnCount> ColumnHeaders{
    QStringLiteral("File"),    QStringLiteral("Name"),    QStringLiteral("Venue"),   QStringLiteral("Car"),
    QStringLiteral("Date Time"), QStringLiteral("Setup"), QStringLiteral("Round"),   QStringLiteral("Session"),
    QStringLiteral("Weather"), QStringLiteral("Best lap"),
};

}  // namespace

LogTableModel::LogTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int LogTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row of this flat table, which has no children, hence 0.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LogTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : LogColumnCount;
}

QVariant LogTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const LogEntry& row = rows_[static_cast<size_t>(index.row())];
    // The editor starts from the same text that the cell shows.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return row.text(index.column());
    if (role == Qt::CheckStateRole && index.column() == FileColumn)
        return row.checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= LogColumnCount)
        return {};
    return ColumnHeaders[static_cast<size_t>(section)];
}

Qt::ItemFlags LogTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return columnFlags(index.column());
}

Qt::ItemFlags LogTableModel::columnFlags(int column)
{
    // No row has rows below it: the view lays out a long list without asking for each.
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (column != FileColumn)
        return flags;
    return flags | Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
}

bool LogTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() != FileColumn)
        return false;
    if (role == Qt::CheckStateRole) {
        // The mark is stored and dataChanged sent before checkToggled, so a listener already reads
        // the new state. Calls to setChecked from code do not emit checkToggled.
        setChecked(index.row(), value.toInt() == Qt::Checked);
        emit checkToggled(index.row());
        return true;
    }
    if (role == Qt::EditRole)
        return rename(index.row(), value.toString());
    return false;
}

bool LogTableModel::rename(int row, const QString& newName)
{
    // A second commit that arrives while the handler still runs is refused here, as is any edit
    // when no handler is set.
    if (renaming_ || !renameHandler_)
        return false;
    std::optional<std::filesystem::path> taken;
    {
        // The rollback clears renaming_ at the end of this block, also when the handler throws,
        // and so before setFileName sends its signals.
        const QScopedValueRollback guard(renaming_, true);
        taken = renameHandler_(row, newName);
    }
    // The name the handler returns is stored, which may differ from the one typed.
    if (taken)
        setFileName(row, *taken);
    return taken.has_value();
}

void LogTableModel::setRows(std::vector<LogEntry> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    // The old texts belong to the rows just replaced. They go before endResetModel, whose signal
    // makes a search in progress ask for new ones.
    forgetSearchTexts();
    // Inside a reset the rows can be sorted without layout signals, and the returned positions are
    // not needed because a reset invalidates the persistent indexes.
    if (sorted_)
        sortRows();
    endResetModel();
}

const SearchTexts& LogTableModel::searchTexts()
{
    if (searchTextsReady_)
        return searchTexts_;
    searchTexts_.assign(rows_);
    // An id is the row's position at this moment only; a later sort moves the row and its id
    // together, so the id must not be used as a row number.
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i].searchId = static_cast<int>(i);
    searchTextsReady_ = true;
    return searchTexts_;
}

void LogTableModel::forgetSearchTexts()
{
    searchTexts_.clear();
    searchTextsReady_ = false;
}

void LogTableModel::clear()
{
    setRows({});
}

namespace {

// A few runs of removed rows are announced run by run, so that the views keep their highlighted
// row and assistive tools their cells; beyond that the list is reset once, since every run moves
// the rows after it and the pass would grow with the square of the list.
constexpr std::size_t MostAnnouncedRuns = 32;

struct RowRun {
    int first = 0;
    int last = 0;
};

// The runs of rows to remove, first row first; stops counting past most.
std::vector<RowRun> RemovalRuns(const std::vector<bool>& remove, std::size_t rowCount, std::size_t most)
{
    std::vector<RowRun> runs;
    // Rows beyond the end of a short flag list are kept.
    const std::size_t count = std::min(remove.size(), rowCount);
    for (std::size_t i = 0; i < count; ++i) {
        if (!remove[i])
            continue;
        // Flags 0,1,1,0,1 give the runs 1 to 2 and 4 to 4: row 2 extends the run that ends at row
        // 1, while row 4 starts a new one.
        if (!runs.empty() && runs.back().last + 1 == static_cast<int>(i)) {
            runs.back().last = static_cast<int>(i);
            continue;
        }
        // One run more than most is enough to tell the caller that there are too many; the list is
        // then incomplete and serves only for that test.
        if (runs.size() == most + 1)
            break;
        runs.push_back({static_cast<int>(i), static_cast<int>(i)});
    }
    return runs;
}

}  // namespace

void LogTableModel::removeRowsIf(const std::function<bool(const LogEntry&)>& remove)
{
    // The predicate sees every row before the first one is removed, so its answers cannot depend
    // on rows already gone.
    std::vector<bool> flags(rows_.size(), false);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        flags[i] = remove(rows_[i]);
    removeFlaggedRows(flags);
}

std::vector<LogEntry> LogTableModel::takeRowsIf(const std::function<bool(const LogEntry&)>& take)
{
    std::vector<bool> flags(rows_.size(), false);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        flags[i] = take(rows_[i]);
    std::vector<LogEntry> taken;
    removeFlagged(flags, &taken);
    return taken;
}

void LogTableModel::removeFlaggedRows(const std::vector<bool>& remove)
{
    removeFlagged(remove, nullptr);
}

void LogTableModel::removeFlagged(const std::vector<bool>& remove, std::vector<LogEntry>* taken)
{
    const std::vector<RowRun> runs = RemovalRuns(remove, rows_.size(), MostAnnouncedRuns);
    // Nothing flagged means no signal at all, and taken stays as it was.
    if (runs.empty())
        return;
    if (runs.size() > MostAnnouncedRuns) {
        beginResetModel();
        compactRows(remove, taken);
        endResetModel();
        return;
    }
    // From the last run back, so that the rows of the runs still to go keep their numbers.
    std::vector<std::vector<LogEntry>> takenRuns;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        beginRemoveRows({}, run->first, run->last);
        const auto first = rows_.begin() + run->first;
        const auto end = rows_.begin() + run->last + 1;
        // Moved out before the erase, which would destroy them. Each run keeps its own order
        // inside.
        if (taken)
            takenRuns.emplace_back(std::make_move_iterator(first), std::make_move_iterator(end));
        rows_.erase(first, end);
        endRemoveRows();
    }
    // The runs were collected last first, so walking them backwards hands the rows over in list
    // order.
    for (auto run = takenRuns.rbegin(); run != takenRuns.rend(); ++run)
        std::move(run->begin(), run->end(), std::back_inserter(*taken));
}

// One pass that keeps the rows not flagged, in their order; the others go to taken when given.
void LogTableModel::compactRows(const std::vector<bool>& remove, std::vector<LogEntry>* taken)
{
    if (taken)
        taken->reserve(static_cast<std::size_t>(std::count(remove.begin(), remove.end(), true)));
    size_t kept = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        // With flags 0,1,0 row 0 stays, row 1 leaves and row 2 moves into slot 1; kept ends at 2,
        // and the erase below drops the emptied tail.
        if (i < remove.size() && remove[i]) {
            if (taken)
                taken->push_back(std::move(rows_[i]));
            continue;
        }
        // Until the first removal kept equals i, and the test spares the row a move onto itself.
        if (kept != i)
            rows_[kept] = std::move(rows_[i]);
        ++kept;
    }
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(kept), rows_.end());
}

namespace {

// The text a row is sorted by in column, as sortRows compares it.
QString SortKeyOf(const LogEntry& row, int column)
{
    if (column == FileColumn)
        return FromNativePath(row.fileName);
    if (column == DateTimeColumn)
        return DateTimeSortText(row.factText(column));
    if (column == BestLapColumn)
        return row.bestLap;
    return row.factText(column);
}

}  // namespace

void LogTableModel::prepareSearchText(LogEntry& entry)
{
    // Before the texts are prepared the id is -1; searchTexts gives every row its id when they are
    // first needed.
    entry.searchId = searchTextsReady_ ? searchTexts_.add(entry) : -1;
}

// A binary search, so rows first to last must already be in sort order while sorting is on. Entry
// C among A, C, C, E gives 3, the place after both equal rows; descending, C among E, C, C, A
// gives 3 as well.
int LogTableModel::placeInOrder(const LogEntry& entry, int first, int last) const
{
    if (!sorted_)
        return last;
    const QString key = SortKeyOf(entry, sortColumn_);
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    // True when the given row belongs after the entry. An equal text gives false, which puts the
    // entry behind its equals.
    const auto goesAfter = [&](const LogEntry& row) {
        const int order = CompareSortText(key, SortKeyOf(row, sortColumn_));
        return descending ? order > 0 : order < 0;
    };
    const auto begin = rows_.begin();
    return static_cast<int>(std::partition_point(begin + first, begin + last,
                                                 [&](const LogEntry& row) { return !goesAfter(row); }) -
                            begin);
}

void LogTableModel::insertEntries(std::vector<LogEntry> entries)
{
    if (entries.empty())
        return;
    // The ids are given before the entries are sorted and moved, and before any insert signal lets
    // the filter look at them.
    for (LogEntry& entry : entries)
        prepareSearchText(entry);
    if (sorted_) {
        std::vector<QString> keys;
        keys.reserve(entries.size());
        for (const LogEntry& entry : entries)
            keys.push_back(SortKeyOf(entry, sortColumn_));
        // The views point into keys, so keys must stay unchanged until SortOrder has returned.
        const std::vector<QStringView> views(keys.begin(), keys.end());
        const std::vector<std::size_t> order = SortOrder(views, sortOrder_ == Qt::DescendingOrder);
        std::vector<LogEntry> ordered;
        ordered.reserve(entries.size());
        for (const std::size_t k : order)
            ordered.push_back(std::move(entries[k]));
        entries = std::move(ordered);
    }
    // All places are counted in the list before the insertion, and they never decrease because the
    // entries are in sort order. With sorting off every place is count, which makes a single run
    // at the end.
    const int count = rowCount();
    std::vector<int> places;
    places.reserve(entries.size());
    for (const LogEntry& entry : entries)
        places.push_back(placeInOrder(entry, 0, count));
    std::vector<std::size_t> runStarts;
    // Entries with the same place form one run: places 2,2,5 start runs at entries 0 and 2. The
    // run for row 5 goes in first, then the two for row 2.
    for (std::size_t k = 0; k < places.size(); ++k) {
        if (k == 0 || places[k] != places[k - 1])
            runStarts.push_back(k);
    }
    if (runStarts.size() > MostAnnouncedRuns) {
        insertAtEndAndMove(std::move(entries), places);
        return;
    }
    // From the last run back, so that the places of the runs still to go stay as they were.
    std::size_t runEnd = entries.size();
    for (auto start = runStarts.rbegin(); start != runStarts.rend(); ++start) {
        const auto begin = entries.begin();
        insertRun(places[*start], begin + static_cast<std::ptrdiff_t>(*start), begin + static_cast<std::ptrdiff_t>(runEnd));
        runEnd = *start;
    }
}

void LogTableModel::insertRun(int place, std::vector<LogEntry>::iterator first, std::vector<LogEntry>::iterator last)
{
    // Qt takes the last row as included: three entries at place 5 are announced as rows 5 to 7.
    beginInsertRows({}, place, place + static_cast<int>(last - first) - 1);
    rows_.insert(rows_.begin() + place, std::make_move_iterator(first), std::make_move_iterator(last));
    endInsertRows();
}

// places[k] is the old row that entries[k] goes before (the count of old rows for the end), in
// the order of entries. The rows come in after the others, then every row takes its place in one
// backward merge, told as one reorder.
void LogTableModel::insertAtEndAndMove(std::vector<LogEntry> entries, const std::vector<int>& places)
{
    const int oldCount = rowCount();
    const int newCount = static_cast<int>(entries.size());
    // A layout change may reorder rows but not change their count, so the list grows first through
    // an ordinary insertion.
    insertRun(oldCount, entries.begin(), entries.end());
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Moving the new rows out frees the tail, into which the old rows are then shifted.
    std::vector<LogEntry> added(std::make_move_iterator(rows_.begin() + oldCount), std::make_move_iterator(rows_.end()));
    std::vector<int> newRowOf(static_cast<size_t>(oldCount + newCount));
    int write = oldCount + newCount - 1;
    int old = oldCount - 1;
    // Old rows A, C, E with B and D for places 1 and 2: E goes to row 4, D to 3, C to 2 and B to
    // 1, so newRowOf becomes 0,2,4,1,3. The gap between write and old equals the new rows still to
    // place, so no old row is overwritten before it has moved.
    for (int k = newCount - 1; k >= 0; --k) {
        for (; old >= places[static_cast<size_t>(k)]; --old, --write) {
            newRowOf[static_cast<size_t>(old)] = write;
            rows_[static_cast<size_t>(write)] = std::move(rows_[static_cast<size_t>(old)]);
        }
        newRowOf[static_cast<size_t>(oldCount + k)] = write;
        rows_[static_cast<size_t>(write--)] = std::move(added[static_cast<size_t>(k)]);
    }
    // Old rows before the first place have not moved, but they still need an entry for the
    // persistent indexes.
    for (; old >= 0; --old)
        newRowOf[static_cast<size_t>(old)] = old;
    movePersistentIndexes(newRowOf);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void LogTableModel::replaceEntry(int row, LogEntry entry)
{
    if (row < 0 || row >= rowCount())
        return;
    LogEntry& kept = rows_[static_cast<size_t>(row)];
    entry.checked = kept.checked;
    // The new text is ready before dataChanged, on which a search filters the row again.
    prepareSearchText(entry);
    kept = std::move(entry);
    emit dataChanged(index(row, 0), index(row, LogColumnCount - 1), {Qt::DisplayRole, Qt::EditRole});
    const auto begin = rows_.begin();
    // The rows above and below are searched separately, because a binary search needs a range in
    // order and the changed row itself may break it.
    const int above = placeInOrder(rows_[static_cast<size_t>(row)], 0, row);
    if (above < row) {
        beginMoveRows({}, row, row, {}, above);
        std::rotate(begin + above, begin + row, begin + row + 1);
        endMoveRows();
        return;
    }
    const int below = placeInOrder(rows_[static_cast<size_t>(row)], row + 1, rowCount());
    // The target counts rows before the move, so row + 1 would be the row's present place, a move
    // that Qt refuses.
    if (below > row + 1) {
        beginMoveRows({}, row, row, {}, below);
        // Rotating shifts the rows between up by one and puts the changed row just before the old
        // row below.
        std::rotate(begin + row, begin + row + 1, begin + below);
        endMoveRows();
    }
}

void LogTableModel::removeRowsAt(const std::vector<int>& rows)
{
    // Flags make the order of the numbers irrelevant and a repeated number harmless; numbers
    // outside the list are ignored.
    std::vector<bool> flags(rows_.size(), false);
    for (const int row : rows) {
        if (row >= 0 && row < rowCount())
            flags[static_cast<size_t>(row)] = true;
    }
    removeFlaggedRows(flags);
}

void LogTableModel::setChecked(int row, bool checked)
{
    if (row < 0 || row >= rowCount())
        return;
    rows_[static_cast<size_t>(row)].checked = checked;
    const QModelIndex changed = index(row, FileColumn);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
}

void LogTableModel::setAllChecked(bool checked)
{
    for (LogEntry& row : rows_)
        row.checked = checked;
    emitCheckMarksChanged();
}

void LogTableModel::setCheckMarks(const std::vector<int>& rows, const std::vector<bool>& checked)
{
    // Rows and marks are paired by position, and a surplus in either list is ignored. If a row is
    // given twice, its last mark stays.
    const size_t count = std::min(checked.size(), rows.size());
    for (size_t i = 0; i < count; ++i) {
        if (rows[i] >= 0 && rows[i] < rowCount())
            rows_[static_cast<size_t>(rows[i])].checked = checked[i];
    }
    emitCheckMarksChanged();
}

void LogTableModel::emitCheckMarksChanged()
{
    // An empty list has no last row to name in the signal.
    if (rows_.empty())
        return;
    emit dataChanged(index(0, FileColumn), index(rowCount() - 1, FileColumn), {Qt::CheckStateRole});
}

bool LogTableModel::anyChecked() const
{
    return std::any_of(rows_.begin(), rows_.end(), [](const LogEntry& row) { return row.checked; });
}

void LogTableModel::setBestLaps(const std::vector<QString>& texts)
{
    // texts[i] belongs to row i as the rows stand now, so the laps are stored before any new sort;
    // rows beyond the texts keep theirs.
    const size_t count = std::min(texts.size(), rows_.size());
    for (size_t i = 0; i < count; ++i)
        rows_[i].bestLap = texts[i];
    // Dropped before the signal, so that a search in progress prepares the texts with the new laps
    // when it hears of the change.
    forgetSearchTexts();
    if (!rows_.empty())
        emit dataChanged(index(0, BestLapColumn), index(rowCount() - 1, BestLapColumn), {Qt::DisplayRole});
    resortAfterChangeOf(BestLapColumn);
}

void LogTableModel::setFileName(int row, const std::filesystem::path& fileName)
{
    if (row < 0 || row >= rowCount())
        return;
    LogEntry& entry = rows_[static_cast<size_t>(row)];
    entry.fileName = fileName;
    // The new name is added as a text of its own with a new id; the other rows keep theirs. Texts
    // not yet prepared will read the name later.
    if (searchTextsReady_)
        entry.searchId = searchTexts_.add(entry);
    const QModelIndex changed = index(row, FileColumn);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    // Comes last, since the sort may move the entry and row would then name another log.
    resortAfterChangeOf(FileColumn);
}

void LogTableModel::setSorting(bool sorted)
{
    sorted_ = sorted;
    // Turning sorting off leaves the rows in the order they have.
    if (!sorted_)
        return;
    // Listeners may store persistent indexes during this signal, so it has to precede both the
    // sort and the reading of the index list.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    movePersistentIndexes(sortRows());
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void LogTableModel::setSortColumn(int column, Qt::SortOrder order)
{
    sortColumn_ = std::clamp(column, 0, LogColumnCount - 1);
    sortOrder_ = order;
    // Sorts again only if sorting is on; otherwise the column and order are just kept for later.
    setSorting(sorted_);
}

void LogTableModel::resortAfterChangeOf(int column)
{
    if (column == sortColumn_)
        setSorting(sorted_);
}

// Descending order reverses the comparison, not the result, so that equal texts keep their
// previous order either way.
std::vector<int> LogTableModel::sortRows()
{
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    const std::vector<size_t> order = RowOrder(rows_, sortColumn_, descending);
    std::vector<int> newRowOf(rows_.size(), -1);
    // order names the old row for each position, newRowOf the reverse: order 2,0,1 gives newRowOf
    // 1,2,0.
    for (size_t position = 0; position < order.size(); ++position)
        newRowOf[order[position]] = static_cast<int>(position);
    MoveIntoOrder(rows_, order);
    return newRowOf;
}

// The highlighted row stays highlighted when the rows move.
void LogTableModel::movePersistentIndexes(const std::vector<int>& newRowOf)
{
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // newRowOf needs an entry for every old row, as each index looks up its own row there; the
    // column stays the same.
    for (const QModelIndex& index : before)
        after.append(this->index(newRowOf[static_cast<size_t>(index.row())], index.column()));
    changePersistentIndexList(before, after);
}

}  // namespace lw
