// The Logs menu's commands: each handler forwards to the module that holds its rule.
#include "form1.h"

#include "bestlaps.h"
#include "bestlapsdialog.h"
#include "busycursor.h"
#include "lapchartdata.h"
#include "lapchartwindow.h"
#include "logtablemodel.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <optional>
#include <numeric>

namespace lw {

// Connects the menu's actions and ties the lap chart to the highlight. It must run after the list
// has its model, because a view gets a new selection model with each model set, and the connection
// below holds only for the present one.
void Form1::connectLogsCommands()
{
    connect(logsMenu_.bestLaps, &QAction::triggered, this, &Form1::BestLaps_Click);
    connect(logsMenu_.selectAllButBest, &QAction::triggered, this, &Form1::SelectAllButBest_Click);
    connect(logsMenu_.lapChart, &QAction::triggered, this, &Form1::LapChart_Click);
    // "Lap chart…" acts on the highlighted row, and an open lap chart follows it.
    const auto followHighlight = [this] {
        // The index is asked of the view instead of taken from the signal, so that one handler
        // serves both signals, whose arguments differ.
        const QModelIndex current = controls_.ListView1->currentIndex();
        logsMenu_.lapChart->setEnabled(current.isValid());
        // showLapChart uses lapChart_ unchecked, so a chart must exist before the highlight can
        // fill it.
        if (current.isValid() && lapChart_)
            showLapChart(current.row());
    };
    connect(controls_.ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, followHighlight);
    // A reset clears the current index without currentRowChanged; without this connection the
    // action would stay enabled with no row highlighted.
    connect(logs_, &QAbstractItemModel::modelReset, this, followHighlight);
}

// The model rows that the list shows.
std::vector<std::size_t> Form1::shownRows() const
{
    std::vector<std::size_t> rows(logs_->rows().size());
    // No row is left out: three rows give 0, 1, 2.
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    return rows;
}

// Highlights a model row and fills the panes with it.
void Form1::highlightRow(std::size_t row)
{
    const QModelIndex index = logs_->index(static_cast<int>(row), FileColumn);
    controls_.ListView1->scrollTo(index);
    // Setting the index that is already current signals no change, so the panes have to be filled
    // directly here.
    if (controls_.ListView1->currentIndex() == index)
        showPanes(index.row());
    else
        controls_.ListView1->setCurrentIndex(index);
}

// Reads the lap tables of the rows shown off the window's thread, then hands what it read to use.
void Form1::readShownLaps(const std::function<void(const LapsOfRows& looked)>& use)
{
    // Both callbacks below share ownership of this and of laps, so neither depends on a local of
    // this call.
    auto looked = std::make_shared<LapsOfRows>(LapsOfRows{shownRows(), {}});
    std::vector<std::filesystem::path> names;
    names.reserve(looked->which.size());
    for (const std::size_t row : looked->which)
        names.push_back(logs_->rows()[row].fileName);
    auto laps = std::make_shared<std::optional<std::vector<LogLaps>>>();
    // The folder and names are handed over as copies, so the reading does not touch the model. The
    // indexes in looked stay meaningful only while the model keeps its rows and their order.
    runReading([folder = listedFolder_, names = std::move(names), laps](auto& control) {
                   *laps = ReadLogLaps(folder, names, control);
               },
               [looked, laps, use] {
                   // Without a result the command ends here: use is not called and the list stays
                   // as it was.
                   if (!*laps)
                       return;
                   looked->laps = std::move(**laps);
                   use(*looked);
               });
}

void Form1::BestLaps_Click()
{
    readShownLaps([this](const LapsOfRows& looked) {
        BestLapsDialog dialog(logs_->rows(), FindBestLaps(logs_->rows(), looked), this);
        if (dialog.exec() == QDialog::Accepted && dialog.chosenRow())
            highlightRow(*dialog.chosenRow());
    });
}

void Form1::LapChart_Click()
{
    const QModelIndex current = controls_.ListView1->currentIndex();
    if (!current.isValid())
        return;
    // The window is made on first use and reused afterwards; as its parent, the main window
    // deletes it.
    if (!lapChart_)
        lapChart_ = new LapChartWindow(this);
    // The chart is filled before it is shown; raise and activateWindow then bring forward a window
    // that was already open behind others.
    showLapChart(current.row());
    lapChart_->show();
    lapChart_->raise();
    lapChart_->activateWindow();
}

// Needs lapChart_ to exist and row to be a valid model row. The busy cursor lasts until the chart
// has its data.
void Form1::showLapChart(int row)
{
    const BusyCursor busy;
    lapChart_->showLog(BuildLapChartData(logs_->rows()[static_cast<std::size_t>(row)], listedFolder_));
}

void Form1::SelectAllButBest_Click()
{
    readShownLaps([this](const LapsOfRows& looked) {
        const std::vector<bool> marks = AllButBestMarks(logs_->rows(), looked);
        logs_->setCheckMarks(marks);
        // The button follows the new marks both ways: with none set it is disabled, even if it was
        // enabled before.
        controls_.deleteButton->setEnabled(std::find(marks.begin(), marks.end(), true) != marks.end());
    });
}

}  // namespace lw
