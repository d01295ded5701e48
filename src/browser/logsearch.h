#pragma once

#include "logentry.h"

#include <QSortFilterProxyModel>
#include <QString>

namespace lw {

class LogTableModel;

// What the quick search compares of a row: every column's text in folded letter case, the
// columns apart by a line break, which no typed text holds. Prepared once per row, not per key.
QString SearchText(const LogEntry& row);

// The layer between the log list and its model: the rows whose text holds the search text, in
// any letter case, are shown, the others hidden, never removed. The rows keep the model's order;
// the model sorts.
class LogSearchModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit LogSearchModel(LogTableModel* logs, QObject* parent = nullptr);

    void setSearchText(const QString& text);
    bool searching() const { return !needle_.isEmpty(); }

    // The model's rows that are shown, in the order shown.
    std::vector<int> shownRows() const;
    // How many of the rows shown are checked.
    int checkedShown() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const LogTableModel* logs_;
    QString needle_;
};

}  // namespace lw
