/*
 * Filters the log list by a typed text. Rows and typed text go through the same case folding, so a
 * match is a plain byte search. A new search text is looked up once in a single block of all rows'
 * texts, and filterAcceptsRow then reads the outcome as one flag per row. When the source model
 * reports a change, the flags fall out of use and rows are compared singly until the next search
 * text gathers the block anew.
 */
#include "logsearch.h"

#include "logtablemodel.h"

#include <algorithm>
#include <string_view>

namespace lw {

QByteArray SearchText(const LogEntry& row)
{
    qsizetype length = 0;
    for (const QString& text : row.text)
        length += text.size() + 1;
    QString joined;
    joined.reserve(length);
    for (const QString& text : row.text) {
        joined.append(text);
        joined.append(QLatin1Char('\n'));
    }
    return joined.toCaseFolded().toUtf8();
}

QByteArray SearchNeedle(const QString& typed)
{
    return typed.toCaseFolded().toUtf8();
}

// std::string_view::find looks for the first byte with memchr and compares the rest with memcmp.
bool HoldsText(const QByteArray& text, const QByteArray& needle)
{
    const std::string_view haystack(text.constData(), static_cast<size_t>(text.size()));
    // An empty needle is found at position 0, so every text holds it.
    return haystack.find(std::string_view(needle.constData(), static_cast<size_t>(needle.size()))) !=
           std::string_view::npos;
}

LogSearchModel::LogSearchModel(LogTableModel* logs, QObject* parent) : QSortFilterProxyModel(parent), logs_(logs)
{
    setSourceModel(logs);
    // The about-to signals clear the flag while the old rows are still in place, so that flags
    // kept by old row numbers are not applied to the new ones.
    const auto forget = [this] { gathered_ = false; };
    connect(logs, &QAbstractItemModel::modelAboutToBeReset, this, forget);
    connect(logs, &QAbstractItemModel::layoutAboutToBeChanged, this, forget);
    connect(logs, &QAbstractItemModel::rowsAboutToBeRemoved, this, forget);
    connect(logs, &QAbstractItemModel::rowsAboutToBeInserted, this, forget);
    connect(logs, &QAbstractItemModel::dataChanged, this, forget);
}

// One layout change instead of the removal and insertion of every hidden or revealed range,
// which the view would lay out one by one on a long list.
void LogSearchModel::setSearchText(const QString& text)
{
    const QByteArray needle = SearchNeedle(text);
    if (needle == needle_)
        return;
    needle_ = needle;
    // The flags must be ready before invalidate() has the rows filtered again; with an empty
    // needle they are not read at all.
    if (!needle_.isEmpty())
        findRows();
    invalidate();
}

void LogSearchModel::gatherTexts()
{
    const auto& rows = logs_->rows();
    qsizetype length = 0;
    for (const LogEntry& row : rows)
        length += row.searchText.size();
    texts_.clear();
    texts_.reserve(length);
    rowStart_.clear();
    rowStart_.reserve(rows.size() + 1);
    for (const LogEntry& row : rows) {
        rowStart_.push_back(texts_.size());
        texts_.append(row.searchText);
    }
    // The end mark gives the last row a next start too, which findRows needs to name the row and
    // to go on behind it.
    rowStart_.push_back(texts_.size());
    gathered_ = true;
}

// A match never spans two rows, since every row's text ends in a line break that no needle
// holds; after a match the scan goes on at the next row.
void LogSearchModel::findRows()
{
    if (!gathered_)
        gatherTexts();
    held_.assign(rowStart_.size() - 1, 0);
    const std::string_view all(texts_.constData(), static_cast<size_t>(texts_.size()));
    const std::string_view needle(needle_.constData(), static_cast<size_t>(needle_.size()));
    // Two rows of 3 and 4 bytes start at 0 and 3, with the end mark 7: a match at 4 has 7 as the
    // next start, so it belongs to row 1 and the scan goes on at 7. The needle must not be empty,
    // as it would match at the block's end, where no next start exists.
    for (size_t at = all.find(needle); at != std::string_view::npos;) {
        const auto next = std::upper_bound(rowStart_.begin(), rowStart_.end(), static_cast<qsizetype>(at));
        const auto row = static_cast<size_t>(next - rowStart_.begin()) - 1;
        held_[row] = 1;
        at = all.find(needle, static_cast<size_t>(*next));
    }
}

std::vector<int> LogSearchModel::shownRows() const
{
    std::vector<int> rows;
    const int count = rowCount();
    rows.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row)
        rows.push_back(mapToSource(index(row, 0)).row());
    return rows;
}

int LogSearchModel::checkedShown() const
{
    const auto& rows = logs_->rows();
    int checked = 0;
    // Without a search text no row is hidden, so the source rows are counted without mapping each
    // index.
    if (!searching()) {
        for (const LogEntry& row : rows)
            checked += row.checked ? 1 : 0;
        return checked;
    }
    const int count = rowCount();
    for (int row = 0; row < count; ++row)
        checked += rows[static_cast<size_t>(mapToSource(index(row, 0)).row())].checked ? 1 : 0;
    return checked;
}

bool LogSearchModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (needle_.isEmpty() || sourceParent.isValid())
        return true;
    const auto row = static_cast<size_t>(sourceRow);
    if (gathered_ && row < held_.size())
        return held_[row] != 0;
    return HoldsText(logs_->rows()[row].searchText, needle_);
}

}  // namespace lw
