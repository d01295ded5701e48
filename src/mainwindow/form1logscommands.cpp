// The Logs menu's commands: each handler forwards to the module that holds its rule.
#include "mainwindow/form1.h"

#include "loglist/bestlaps.h"
#include "bests/bestlapsdialog.h"
#include "mainwindow/busycursor.h"
#include "charts/lapchartdata.h"
#include "charts/lapchartwindow.h"
#include "charts/progresswindow.h"
#include "loglist/lapcommands.h"
#include "mainwindow/logactions.h"
#include "loglist/loglist.h"
#include "loglist/logsearch.h"
#include "loglist/logtablemodel.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <optional>

namespace lw {

// The view must already have its final model: setModel gives a view a new selection model, and a
// connection to the old one would no longer follow the highlighted row.
void Form1::connectLogsCommands()
{
    connect(actions_->bestLaps, &QAction::triggered, this, &Form1::BestLaps_Click);
    connect(actions_->selectAllButBest, &QAction::triggered, this, &Form1::SelectAllButBest_Click);
    connect(actions_->lapChart, &QAction::triggered, this, &Form1::LapChart_Click);
    connectKeepCommands();
    connectCompareCommands();
    // An open lap chart follows the highlighted row.
    const auto followHighlight = [this] {
        const int highlighted = highlightedRow();
        // With no row highlighted, an open chart keeps the log it shows.
        if (highlighted >= 0 && lapChart_)
            showLapChart(highlighted);
    };
    connect(controls_.ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, followHighlight);
    // A reset clears the current row without sending currentRowChanged, so it needs a connection
    // of its own.
    connect(shown_, &QAbstractItemModel::modelReset, this, followHighlight);
}

// Highlights a model row and fills the panes with it.
void Form1::highlightRow(std::size_t row)
{
    const QModelIndex index = shown_->mapFromSource(logs_->index(static_cast<int>(row), FileColumn));
    // A row the search hides has no place in the view; the highlight then stays where it is.
    if (!index.isValid())
        return;
    controls_.ListView1->scrollTo(index);
    // Setting the index that is already current sends no signal, so in that case the panes are
    // filled directly.
    if (controls_.ListView1->currentIndex() == index)
        showPanes(static_cast<int>(row));
    else
        controls_.ListView1->setCurrentIndex(index);
}

// Reads the lap tables of the rows shown off the window's thread, then hands what it read to use.
void Form1::readShownLaps(const std::function<void(const LapsOfRows& looked)>& use)
{
    const std::vector<int> shown = shownRows();
    // which holds model rows in the order shown, and the names read below come from the same list,
    // so laps[i] belongs to which[i]. The numbers hold only while the rows of logs_ stay as they
    // are.
    LapsOfRows looked{{shown.begin(), shown.end()}, {}};
    runReading<std::vector<LogLaps>>(
        [folder = list_->listedFolder(), names = FileNamesOf(logs_->rows(), shown)](auto& control) {
            return ReadLogLaps(folder, names, control);
        },
        [looked = std::move(looked), use](std::optional<std::vector<LogLaps>> laps) mutable {
            // Without a result use is not called at all, so callers need no check of their own.
            if (!laps)
                return;
            looked.laps = std::move(*laps);
            use(looked);
        });
}

void Form1::BestLaps_Click()
{
    readShownLaps([this](const LapsOfRows& looked) {
        BestLapsDialog dialog(logs_->rows(), looked, bestGrouping_, this);
        // The progress windows are children of the dialog, which lives on the stack: they go with
        // it when this function ends.
        connect(&dialog, &BestLapsDialog::progressAsked, this, [this, &dialog](const BestLapGroup& group) {
            auto* window = new ProgressWindow(BuildProgressData(logs_->rows(), group), &dialog);
            window->placeBeside(*this);
            window->show();
        });
        const int outcome = dialog.exec();
        // The grouping is kept however the dialog ends, since the clean-up and
        // SelectAllButBest_Click work with it too.
        bestGrouping_ = dialog.grouping();
        if (outcome == QDialog::Accepted && dialog.chosenRow())
            highlightRow(*dialog.chosenRow());
    });
}

void Form1::LapChart_Click()
{
    const int highlighted = highlightedRow();
    if (highlighted < 0)
        return;
    // The window is placed only when it is created, so later calls leave it where the user moved
    // it.
    if (!lapChart_) {
        lapChart_ = new LapChartWindow(this);
        lapChart_->placeBeside(*this);
    }
    showLapChart(highlighted);
    lapChart_->show();
    lapChart_->raise();
    lapChart_->activateWindow();
}

// Callers make sure that lapChart_ exists and that row is a valid model row; neither is checked
// here.
void Form1::showLapChart(int row)
{
    const BusyCursor busy;
    lapChart_->showLog(BuildLapChartData(logs_->rows()[static_cast<std::size_t>(row)], list_->listedFolder()));
}

void Form1::SelectAllButBest_Click()
{
    readShownLaps([this](const LapsOfRows& looked) {
        // Only the rows shown take marks; a row the search hides keeps its own.
        const std::vector<bool> marks = AllButBestMarks(logs_->rows(), looked, bestGrouping_);
        std::vector<int> shown;
        std::vector<bool> shownMarks;
        for (const std::size_t row : looked.which) {
            shown.push_back(static_cast<int>(row));
            // marks is indexed by model row, shownMarks by position: for which {5, 2} it becomes
            // {marks[5], marks[2]}.
            shownMarks.push_back(marks[row]);
        }
        list_->setMarks(shown, shownMarks);
    });
}

}  // namespace lw
