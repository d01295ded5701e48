#pragma once

#include "logentry.h"

#include <QSortFilterProxyModel>
#include <QString>

#include <vector>

namespace lw {

class LogTableModel;

// What the quick search compares of a row: every column's text in folded letter case, the
// columns apart by a line break, which no typed text holds. Prepared once per row, not per key,
// as UTF-8: half the memory of UTF-16 to walk through on every key, and a text holds a needle in
// UTF-8 exactly when it does in UTF-16.
QByteArray SearchText(const LogEntry& row);
QByteArray SearchNeedle(const QString& typed);

bool HoldsText(const QByteArray& text, const QByteArray& needle);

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
    void gatherTexts();
    void findRows();

    QByteArray needle_;
    // The rows' search texts one after another, each row's starting at rowStart_[row] (a last
    // entry marks the end), gathered at the first key after the rows changed: a keystroke is then
    // one scan through one block of memory instead of a visit to every row.
    QByteArray texts_;
    std::vector<qsizetype> rowStart_;
    // Whether each row holds the search text. Both are valid while the model's rows stay as they
    // are; after a change the rows are compared one by one until the next key.
    std::vector<char> held_;
    bool gathered_ = false;
};

}  // namespace lw
