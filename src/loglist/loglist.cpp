#include "loglist/loglist.h"

#include "loglist/filters.h"
#include "loglist/logsearch.h"
#include "loglist/logtablemodel.h"
#include "loglist/readrunner.h"

#include <algorithm>

namespace lw {

LogList::LogList(QObject* parent)
    : QObject(parent),
      model_(new LogTableModel(this)),
      shown_(new LogSearchModel(model_, this)),
      reads_(new ReadRunner(this))
{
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

void LogList::beginListing(const std::filesystem::path& folder)
{
    deleteArmed_ = false;
    bestLapsFilled_ = false;
    model_->clear();
    filterSteps_.clear();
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
    if (filterKeyOf(box))
        return {};
    return FilterEntries(box, model_->rows());
}

bool LogList::applyFilterStep(int box, const QString& key)
{
    if (key.isEmpty() || filterKeyOf(box))
        return false;
    model_->removeRowsIf([box, &key](const LogEntry& row) { return !MatchesFilter(box, row, key); });
    filterSteps_.push_back({box, key});
    emit filterStepsChanged();
    return true;
}

void LogList::checkShown(bool checked)
{
    const std::vector<int> shown = shownRows();
    model_->setCheckMarks(shown, std::vector<bool>(shown.size(), checked));
    setDeleteArmed(checked ? deleteArmed_ || !shown.empty() : false);
}

void LogList::setMarks(const std::vector<int>& rows, const std::vector<bool>& marks)
{
    model_->setCheckMarks(rows, marks);
    setDeleteArmed(std::find(marks.begin(), marks.end(), true) != marks.end());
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

void LogList::fillBestLaps(const std::vector<QString>& texts, const std::function<void()>& chooseOrder)
{
    model_->setSorting(false);
    model_->setBestLaps(texts);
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

void LogList::setDeleteArmed(bool armed)
{
    deleteArmed_ = armed;
    emit stateChanged();
}

}  // namespace lw
