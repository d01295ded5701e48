#pragma once

#include "loglist/bestlaps.h"

#include <QDialog>

#include <optional>
#include <vector>

class QCheckBox;
class QModelIndex;
class QPushButton;
class QTreeView;

namespace lw {

class BestLapsModel;
class SortTextProxyModel;

// "Best laps": the best log of every venue and car, or of every venue, car and weather with
// "Separate by weather". A double click or Enter on a row chooses that log and closes the dialog;
// Esc closes it without a choice. "Progress" asks for the progress chart of the selected row's
// group (progressAsked), which the opener shows as a child of the dialog, so that it closes with it.
class BestLapsDialog : public QDialog {
    Q_OBJECT
public:
    // looked indexes into rows, which must outlive the dialog.
    BestLapsDialog(const std::vector<LogEntry>& rows, LapsOfRows looked, BestGrouping grouping,
                   QWidget* parent = nullptr);

    // The index into the rows of the log chosen, if any.
    std::optional<std::size_t> chosenRow() const { return chosenRow_; }
    // The grouping shown when the dialog closed, for "Select all but best" and the clean-up.
    BestGrouping grouping() const;

signals:
    void progressAsked(const BestLapGroup& group);

private:
    void showGroups();
    void choose(const QModelIndex& index);
    void openProgress();
    void exportTable();
    int fittingWidth() const;

    BestLapsModel* model_ = nullptr;
    SortTextProxyModel* sorted_ = nullptr;
    QTreeView* table_ = nullptr;
    QPushButton* progress_ = nullptr;
    QCheckBox* byWeather_ = nullptr;
    const std::vector<LogEntry>& rows_;
    const LapsOfRows looked_;
    std::optional<std::size_t> chosenRow_;
};

}  // namespace lw
