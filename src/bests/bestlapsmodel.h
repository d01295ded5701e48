#pragma once

#include "loglist/bestlaps.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <array>
#include <vector>

namespace lw {

// The columns of the "Best laps" table, by index.
enum BestLapsColumn {
    BestVenueColumn = 0,
    BestCarColumn,
    BestLapTimeColumn,
    BestGoodLapsColumn,
    BestNameColumn,
    BestDateTimeColumn,
    BestFileColumn,
    BestLapsColumnCount,
    // After the others, there only while the groups are separated by weather.
    BestWeatherColumn = BestLapsColumnCount
};

// The groups of the "Best laps" dialog, one row each, as the text the table shows.
class BestLapsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    BestLapsModel(const std::vector<LogEntry>& rows, std::vector<BestLapGroup> groups, bool withWeather = false,
                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const BestLapGroup& group(int row) const { return groups_[static_cast<std::size_t>(row)]; }
    // withWeather adds the Weather column.
    void setGroups(std::vector<BestLapGroup> groups, bool withWeather);

private:
    const std::vector<LogEntry>& rows_;
    std::vector<BestLapGroup> groups_;
    bool withWeather_ = false;
    std::vector<std::array<QString, BestLapsColumnCount + 1>> texts_;
};

// A header click sorts as the log list sorts: the column's text, digits by their value, equal
// texts in their order before.
class SortTextProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace lw
