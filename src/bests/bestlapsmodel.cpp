#include "bests/bestlapsmodel.h"

#include "logfile/lapanalysis.h"
#include "loglist/sorttext.h"

namespace lw {

namespace {

std::array<QString, BestLapsColumnCount> GroupTexts(const std::vector<LogEntry>& rows, const BestLapGroup& group)
{
    const LogEntry& best = rows[group.bestRow];
    return {group.venue,
            group.car,
            QString::fromStdString(FormatLapTime(group.bestLapMs)),
            QString::number(group.goodLapCount),
            best.text(NameColumn),
            best.text(DateTimeColumn),
            best.text(FileColumn)};
}

}  // namespace

BestLapsModel::BestLapsModel(const std::vector<LogEntry>& rows, std::vector<BestLapGroup> groups, QObject* parent)
    : QAbstractTableModel(parent), groups_(std::move(groups))
{
    texts_.reserve(groups_.size());
    for (const BestLapGroup& group : groups_)
        texts_.push_back(GroupTexts(rows, group));
}

int BestLapsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(groups_.size());
}

int BestLapsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : BestLapsColumnCount;
}

QVariant BestLapsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return {};
    return texts_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
}

QVariant BestLapsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= BestLapsColumnCount)
        return {};
    static const std::array<QString, BestLapsColumnCount> headers{
        tr("Venue"), tr("Car"), tr("Best lap"), tr("Good laps"), tr("Name"), tr("Date Time"), tr("File")};
    return headers[static_cast<std::size_t>(section)];
}

bool SortTextProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return CompareSortText(left.data().toString(), right.data().toString()) < 0;
}

}  // namespace lw
