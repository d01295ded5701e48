/*
 * Turns groups of best laps into a flat table of ready-made texts. setGroups, which the
 * constructor uses too, builds the texts of all cells at once, and data then only looks them up.
 * The log rows are held by reference and read again at each setGroups. The proxy sorts by
 * comparing those same texts.
 */
#include "bests/bestlapsmodel.h"

#include "logfile/lapanalysis.h"
#include "loglist/sorttext.h"

namespace lw {

namespace {

// The order must match BestLapsColumn and the headers in headerData. The weather comes last, so
// that leaving its column out shifts no other.
std::array<QString, BestLapsColumnCount + 1> GroupTexts(const std::vector<LogEntry>& rows, const BestLapGroup& group)
{
    const LogEntry& best = rows[group.bestRow];
    return {group.venue,
            group.car,
            QString::fromStdString(FormatLapTime(group.bestLapMs)),
            QString::number(group.goodLapCount),
            best.text(NameColumn),
            best.text(DateTimeColumn),
            best.text(FileColumn),
            group.weather};
}

}  // namespace

BestLapsModel::BestLapsModel(const std::vector<LogEntry>& rows, std::vector<BestLapGroup> groups, bool withWeather,
                             QObject* parent)
    : QAbstractTableModel(parent), rows_(rows)
{
    setGroups(std::move(groups), withWeather);
}

void BestLapsModel::setGroups(std::vector<BestLapGroup> groups, bool withWeather)
{
    beginResetModel();
    // The groups are stored before the loop, which reads them from the member; texts_ stays
    // parallel to groups_, one entry for each.
    groups_ = std::move(groups);
    withWeather_ = withWeather;
    texts_.clear();
    texts_.reserve(groups_.size());
    for (const BestLapGroup& group : groups_)
        texts_.push_back(GroupTexts(rows_, group));
    endResetModel();
}

int BestLapsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(groups_.size());
}

int BestLapsModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return withWeather_ ? BestLapsColumnCount + 1 : BestLapsColumnCount;
}

QVariant BestLapsModel::data(const QModelIndex& index, int role) const
{
    // checkIndex also refuses indexes of another model or out of range, so the lookup below needs
    // no bounds check.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return {};
    return texts_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
}

QVariant BestLapsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The limit follows the weather setting: without it there are 7 columns, and section 7,
    // Weather, gives nothing.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    // Built and translated once, at the first call that gets this far.
    static const std::array<QString, BestLapsColumnCount + 1> headers{
        tr("Venue"), tr("Car"), tr("Best lap"), tr("Good laps"), tr("Name"), tr("Date Time"), tr("File"), tr("Weather")};
    return headers[static_cast<std::size_t>(section)];
}

bool SortTextProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return CompareSortText(left.data().toString(), right.data().toString()) < 0;
}

}  // namespace lw
