// The comparisons of several logs: each handler picks the logs and opens the window that compares them.
#include "mainwindow/form1.h"

#include "charts/comparedrows.h"
#include "charts/lapcomparewindow.h"
#include "charts/setupcomparewindow.h"
#include "loglist/loglist.h"
#include "loglist/logtablemodel.h"
#include "mainwindow/busycursor.h"
#include "mainwindow/logactions.h"

#include <QAction>
#include <QMessageBox>

namespace lw {

// Both handlers work out the chosen rows anew each time their action fires. Call this once only: a
// second call would connect the actions again, and one trigger would then open two windows.
void Form1::connectCompareCommands()
{
    connect(actions_->compareSetups, &QAction::triggered, this, &Form1::CompareSetups_Click);
    connect(actions_->compareLaps, &QAction::triggered, this, &Form1::CompareLaps_Click);
}

void Form1::CompareLaps_Click()
{
    const std::vector<int> rows = ComparedRows(list_->checkedShownRows(), highlightedRow());
    if (rows.size() > MostComparedLogs) {
        QMessageBox::information(this, tr("Compare laps"),
                                 tr("Compare laps draws at most %1 logs, and %n log(s) are checked. Uncheck some "
                                    "and try again.",
                                    "", static_cast<int>(rows.size()))
                                     .arg(MostComparedLogs));
        return;
    }
    // Catches zero and one row, so the code below has at least two rows and at most
    // MostComparedLogs.
    if (rows.size() < 2) {
        QMessageBox::information(this, tr("Compare laps"),
                                 tr("Compare laps takes two to %1 logs: check them, or check one and highlight "
                                    "another.")
                                     .arg(MostComparedLogs));
        return;
    }
    // Created after both checks so that no message box runs while it exists; it lasts until the
    // handler returns, through the reading of the logs and the showing of the window.
    const BusyCursor busy;
    std::vector<ComparedLog> logs;
    // Each row indexes logs_->rows() directly, so it must be a valid index: the cast would turn a
    // negative row into a huge one.
    for (const int row : rows)
        logs.push_back(ReadComparedLog(logs_->rows()[static_cast<std::size_t>(row)], list_->listedFolder()));
    auto* window = new LapCompareWindow(BuildLapComparison(std::move(logs)), this);
    window->placeBeside(*this);
    window->show();
    window->raise();
    window->activateWindow();
}

void Form1::CompareSetups_Click()
{
    const std::vector<int> rows = ComparedRows(list_->checkedShownRows(), highlightedRow());
    if (rows.size() != 2) {
        QMessageBox::information(this, tr("Compare setups"),
                                 tr("Compare setups takes exactly two logs: check two, or check one and highlight "
                                    "the other. %n log(s) are chosen now.",
                                    "", static_cast<int>(rows.size())));
        return;
    }
    const BusyCursor busy;
    const auto setupOf = [this](int row) {
        return ReadSetupOfLog(logs_->rows()[static_cast<std::size_t>(row)], list_->listedFolder());
    };
    // C++ may evaluate the two setupOf calls in either order, so neither read may depend on the
    // other. The check above guarantees that rows[0] and rows[1] exist.
    auto* window = new SetupCompareWindow(setupOf(rows[0]), setupOf(rows[1]), this);
    window->placeBeside(*this);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace lw
