#pragma once

#include <QByteArray>
#include <QSortFilterProxyModel>
#include <QString>

#include "loglist/searchtexts.h"

#include <vector>

namespace lw {

class LogTableModel;

// The layer between the log list and its model: the rows whose text holds every word of the search
// text, in any letter case and in any columns, are shown, the others hidden, never removed. The
// rows keep the model's order; the model sorts.
class LogSearchModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit LogSearchModel(LogTableModel* logs, QObject* parent = nullptr);

    void setSearchText(const QString& text);
    bool searching() const { return !needles_.empty(); }

    // The model's rows that are shown, in the order shown.
    std::vector<int> shownRows() const;
    // How many of the rows shown are checked.
    int checkedShown() const;
    // Without a look at the row: the view asks for every row's each time it lays the rows out.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool holdsEvery(const SearchTexts& texts, int id) const;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // Finds the needle in the model's texts, which the model prepares when first asked.
    void findNeedle();
    // The rows changed while a search is on: their texts are prepared before the rows are
    // filtered, so that the filter only reads.
    void prepareChangedRows();

    LogTableModel* logs_;
    // The words of the search text, folded; empty while nothing is searched.
    std::vector<QByteArray> needles_;
    // Whether each of the model's search texts holds every needle, by id, found at the last key;
    // a text prepared since (a rename) is compared on its own.
    std::vector<char> held_;
    unsigned heldGeneration_ = 0;
};

}  // namespace lw
