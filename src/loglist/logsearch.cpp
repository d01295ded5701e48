#include "loglist/logsearch.h"

#include "loglist/logtablemodel.h"

namespace lw {

LogSearchModel::LogSearchModel(LogTableModel* logs, QObject* parent) : QSortFilterProxyModel(parent), logs_(logs)
{
    setSourceModel(logs);
}

// One layout change instead of the removal and insertion of every hidden or revealed range,
// which the view would lay out one by one on a long list.
void LogSearchModel::setSearchText(const QString& text)
{
    const QByteArray needle = SearchNeedle(text);
    if (needle == needle_)
        return;
    needle_ = needle;
    if (!needle_.isEmpty()) {
        const SearchTexts& texts = logs_->searchTexts();
        texts.find(needle_, held_);
        heldGeneration_ = texts.generation();
    }
    invalidate();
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
    // The texts first: preparing them gives the rows their ids.
    const SearchTexts& texts = logs_->searchTexts();
    const int id = logs_->rows()[static_cast<size_t>(sourceRow)].searchId;
    if (heldGeneration_ == texts.generation() && id >= 0 && static_cast<size_t>(id) < held_.size())
        return held_[static_cast<size_t>(id)] != 0;
    return texts.holds(id, needle_);
}

}  // namespace lw
