#pragma once

#include "bests/bestlaps.h"

#include <QDialog>

#include <optional>
#include <vector>

class QModelIndex;
class QPushButton;
class QTreeView;

namespace lw {

class BestLapsModel;
class SortTextProxyModel;

// "Best laps": the best log of every venue and car. A double click or Enter on a row chooses that
// log and closes the dialog; Esc closes it without a choice. "Progress" opens the progress chart
// of the selected row's venue and car, which closes with the dialog.
class BestLapsDialog : public QDialog {
    Q_OBJECT
public:
    // groups index into rows, which must outlive the dialog.
    BestLapsDialog(const std::vector<LogEntry>& rows, std::vector<BestLapGroup> groups, QWidget* parent = nullptr);

    // The index into the rows of the log chosen, if any.
    std::optional<std::size_t> chosenRow() const { return chosenRow_; }

private:
    void choose(const QModelIndex& index);
    void openProgress();
    void exportTable();
    int fittingWidth() const;

    BestLapsModel* model_ = nullptr;
    SortTextProxyModel* sorted_ = nullptr;
    QTreeView* table_ = nullptr;
    QPushButton* progress_ = nullptr;
    const std::vector<LogEntry>& rows_;
    std::optional<std::size_t> chosenRow_;
};

}  // namespace lw
