// The commands of the main window: each handler forwards to the module that holds its rule.
#include "mainwindow/form1.h"

#include "mainwindow/backgroundread.h"
#include "mainwindow/busycursor.h"
#include "mainwindow/deletemessages.h"
#include "operations/fileoperations.h"
#include "mainwindow/filterbox.h"
#include "loglist/folderfollower.h"
#include "loglist/filters.h"
#include "about/frmabout.h"
#include "settings/frmoptions.h"
#include "mainwindow/inputblocker.h"
#include "operations/interpreter.h"
#include "mainwindow/interpretermessages.h"
#include "mainwindow/journalfile.h"
#include "mainwindow/logstatusbar.h"
#include "loglist/lapcommands.h"
#include "mainwindow/logactions.h"
#include "loglist/loglist.h"
#include "loglist/loglistloader.h"
#include "loglist/logsearch.h"
#include "loglist/logtablemodel.h"
#include "common/nativepath.h"
#include "loglist/panerows.h"
#include "settings/pickers.h"
#include "mainwindow/readprogress.h"
#include "parallel/logreads.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace lw {

namespace {

// The title of every warning and notice of the window's commands.
QString WarningTitle()
{
    return QStringLiteral("Warning");
}

void KeepPainting()
{
    QCoreApplication::processEvents();
}

// The row marked stands out in bold (the best lap in the Laps pane).
void FillPane(QStandardItemModel* pane, const QStringList& rows, int markedRow = -1)
{
    pane->setRowCount(0);
    for (const QString& text : rows) {
        auto* item = new QStandardItem(text);
        item->setEditable(false);
        if (pane->rowCount() == markedRow) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        pane->appendRow(item);
    }
}

}  // namespace

void Form1::connectCommands()
{
    connect(actions_->load, &QAction::triggered, this, &Form1::loadfile_Click);
    for (int box = 0; box < FilterBoxCount; ++box)
        connect(controls_.Combo1[static_cast<size_t>(box)], &FilterBox::picked, this,
                [this, box](int index) { Combo1_Click(box, index); });
    connect(controls_.ListView1, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { showPanes(sourceRow(index)); });
    // The highlighted row moved by keyboard; a click fills the panes through clicked() as well.
    connect(controls_.ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    showPanes(sourceRow(current));
            });
    // A double click anywhere in the list opens the highlighted row, also below the last row.
    controls_.ListView1->viewport()->installEventFilter(this);
    connect(list_, &LogList::stateChanged, this, &Form1::updateActions);
    logs_->setRenameHandler([this](int row, const QString& newName) { return renameLog(row, newName); });
    connect(actions_->selectAll, &QAction::triggered, this, &Form1::CheckAll_Click);
    connect(actions_->unselectAll, &QAction::triggered, this, &Form1::uncheckall_Click);
    connect(actions_->selectEmpty, &QAction::triggered, this, &Form1::MarkEmpty_Click);
    connect(actions_->sortLap, &QAction::triggered, this, &Form1::SortLap_Click);
    connect(actions_->deleteChecked, &QAction::triggered, this, &Form1::delete_Click);
    connect(actions_->undo, &QAction::triggered, this, &Form1::Undo_Click);
    connect(actions_->undoFilterStep, &QAction::triggered, this, [this] {
        if (list_->undoFilterStep())
            RefreshFilters();
    });
    connect(actions_->lapTimeRange, &QAction::triggered, this, &Form1::LapTimeRange_Click);
    connect(actions_->showAllLogs, &QAction::triggered, this, [this] {
        if (list_->showAllLogs())
            RefreshFilters();
    });
    connect(list_, &LogList::filterStepsChanged, this, &Form1::updateActions);
    connect(list_, &LogList::filterStepsChanged, this, [this] {
        const std::optional<LapTimeRange> range = list_->lapTimeRange();
        status_->setLapTimeRange(range ? LapTimeRangeText(*range) : QString());
    });
    connect(actions_->open, &QAction::triggered, this, &Form1::openChosen);
    connect(controls_.motec, &QPushButton::clicked, this, &Form1::motec_Click);
    connect(controls_.Settings, &QAction::triggered, this, &Form1::Settings_Click);
    connect(controls_.About, &QAction::triggered, this, &Form1::About_Click);
    connectListCommands();
}

void Form1::loadfile_Click()
{
    if (folders.filename.isEmpty())
        return;
    follower_->stop();
    list_->beginListing(logFolder());
    setPanes({}, {}, {});
    for (FilterBox* box : controls_.Combo1)
        box->reset();
    const auto dateOrder = static_cast<DateOrder>(folders.DatesInLogs);
    runReading<std::vector<LogEntry>>(
        [folder = list_->listedFolder(), dateOrder](auto& control) { return LoadLogEntries(folder, control, dateOrder); },
        [this](std::optional<std::vector<LogEntry>> loaded) {
            // A cancelled load leaves the list and the filter boxes as after a load of an empty folder.
            if (loaded) {
                list_->showListed(std::move(*loaded));
                showSortIndicator();
                updateActions();
                sizeColumnsToContents();
                follower_->setDateOrder(static_cast<DateOrder>(folders.DatesInLogs));
                follower_->followListed();
            } else {
                reads_->progress()->showCancelledLoad();
            }
            showListedFolder(loaded.has_value());
            RefreshFilters();
        });
}

// What the listing found is said beside the folder: a folder without a log, or none at all.
void Form1::showListedFolder(bool listed)
{
    const std::filesystem::path& folder = list_->listedFolder();
    status_->setFolder(FromNativePath(folder));
    if (!listed || logs_->rowCount() > 0) {
        status_->setFolderNote({});
        return;
    }
    std::error_code error;
    status_->setFolderNote(std::filesystem::is_directory(folder, error) ? tr("No .ld logs in this folder")
                                                                         : tr("This folder does not exist"));
}

void Form1::sizeColumnsToContents()
{
    if (!columnsToContents_ || logs_->rowCount() == 0)
        return;
    columnsToContents_ = false;
    // The Best lap column is empty until it is read; it keeps its room for a time.
    for (int column = 0; column < LogColumnCount; ++column) {
        if (column != BestLapColumn)
            controls_.ListView1->resizeColumnToContents(column);
    }
}

void Form1::showBestLapColumn()
{
    QTreeView* list = controls_.ListView1;
    const QModelIndex current = list->currentIndex();
    const QModelIndex bestLap = shown_->index(current.isValid() ? current.row() : 0, BestLapColumn);
    if (bestLap.isValid())
        list->scrollTo(bestLap);
}

void Form1::RefreshFilters()
{
    drawFilterBoxes();
    setPanes({}, {}, {});
}

void Form1::drawFilterBoxes()
{
    FillingFilters = true;
    // The boxes are drawn from the filter steps: a box that a step holds shows its key, locked;
    // the open ones offer the keys of the rows left.
    for (int box = 0; box < FilterBoxCount; ++box) {
        FilterBox* combo = controls_.Combo1[static_cast<size_t>(box)];
        if (const auto key = list_->filterKeyOf(box))
            combo->hold(*key);
        else
            combo->setEntries(list_->filterEntries(box));
    }
    FillingFilters = false;
}

void Form1::Combo1_Click(int box, int index)
{
    if (FillingFilters || list_->busy())
        return;
    FilterBox* combo = controls_.Combo1[static_cast<size_t>(box)];
    if (!list_->applyFilterStep(box, combo->itemText(index)))
        return;
    RefreshFilters();
}

void Form1::showPanes(int row)
{
    if (row < 0 || row >= logs_->rowCount())
        return;
    const PaneRows panes = BuildPaneRows(logs_->rows()[static_cast<size_t>(row)], list_->listedFolder());
    setPanes(panes.logInfo, panes.setup, panes.laps, panes.bestLapRow);
}

void Form1::setPanes(const QStringList& logInfo, const QStringList& setup, const QStringList& laps, int bestLapRow)
{
    FillPane(logInfo_, logInfo);
    FillPane(setup_, setup);
    FillPane(lapTimes_, laps, bestLapRow);
}

void Form1::emptyLists()
{
    follower_->stop();
    list_->clearRows();
    setPanes({}, {}, {});
}

// The marks commands act on the rows shown; a row the search hides keeps its mark.
void Form1::CheckAll_Click()
{
    list_->checkShown(true);
}

void Form1::uncheckall_Click()
{
    list_->checkShown(false);
}

// "Select empty log" reads the rows shown; a row the search hides keeps its mark.
void Form1::MarkEmpty_Click()
{
    const std::vector<int> shown = shownRows();
    runReading<std::vector<char>>(
        [folder = list_->listedFolder(), names = FileNamesOf(logs_->rows(), shown)](auto& control) {
            return FindEmptyLogs(folder, names, control);
        },
        [this, shown](std::optional<std::vector<char>> empty) {
            if (empty)
                list_->setMarks(shown, {empty->begin(), empty->end()});
        });
}

void Form1::SortLap_Click()
{
    if (logs_->sortColumn() != DateTimeColumn) {
        logs_->setSorting(false);
        actions_->sortLap->setText(tr("Sort lap by time"));
        logs_->setSortColumn(DateTimeColumn, Qt::DescendingOrder);
        logs_->setSorting(true);
        showSortIndicator();
        return;
    }
    fillBestLaps([this] {
        actions_->sortLap->setText(tr("Sort lap by date"));
        logs_->setSortColumn(BestLapColumn, Qt::AscendingOrder);
    });
}

// Reads the best lap of every row of the load, those the filter steps took away among them, then
// sorts again after chooseOrder() has chosen the order, and goes on with then(); a cancelled read
// changes nothing.
void Form1::fillBestLaps(const std::function<void()>& chooseOrder, const std::function<void()>& then)
{
    runReading<std::vector<QString>>(
        [folder = list_->listedFolder(), names = list_->loadedNames()](auto& control) {
            return BestLapTexts(folder, names, control);
        },
        [this, chooseOrder, then](std::optional<std::vector<QString>> bestLaps) {
            if (!bestLaps)
                return;
            list_->fillBestLaps(*bestLaps, chooseOrder);
            // The column just read may lie right of what the list shows.
            showBestLapColumn();
            showSortIndicator();
            if (then)
                then();
        });
}

// The commands go at once; the controls go grey only once the read has lasted as long as the
// progress takes to appear. A quick read thus neither flickers nor sends assistive tools a state
// change for every control and every part of it (a combo box's list, its scroll bars) twice;
// meanwhile the user's input is swallowed and the controls that start something without a
// command (a filter box's pick, a header click) ask whether the list is busy.
std::function<void()> Form1::holdCommandsForReading()
{
    const QPointer<QWidget> focused = QApplication::focusWidget();
    list_->setBusy(true);
    updateActions();
    controls_.Settings->setEnabled(false);
    controls_.About->setEnabled(false);
    greyOutDelay_->start();
    return [this, focused] {
        greyOutDelay_->stop();
        setCommandsEnabled(true);
        if (focused)
            focused->setFocus();
    };
}

// With nothing checked among the rows shown there is nothing to delete, and nothing is asked.
void Form1::delete_Click()
{
    const std::vector<int> checked = list_->checkedShownRows();
    if (!list_->deleteAsks(checked))
        return;
    const DeleteMode mode = DeleteModeOf(folders.DeletePermanently);
    if (!confirmDelete(list_->checkedShownNames(), mode))
        return;
    std::vector<std::filesystem::path> undeletable;
    trashedNow_.clear();
    {
        const BusyCursor busy;
        undeletable = list_->deleteRows(checked, mode, trash_);
    }
    if (mode == DeleteMode::ToTrash && !trashedNow_.empty())
        lastChange_.recordTrashed(list_->listedFolder(), std::exchange(trashedNow_, {}));
    updateActions();
    if (!undeletable.empty())
        reportUndeletable(undeletable, mode);
    RefreshFilters();
}

// The logs come back from the trash under their names, or the renamed log takes its name again;
// a file that has taken a name meanwhile is never replaced, and the message says what stayed.
void Form1::Undo_Click()
{
    const std::optional<LastChange::Undone> undone = lastChange_.undo();
    updateActions();
    if (!undone)
        return;
    if (undone->folder == list_->listedFolder())
        showUndone(*undone);
    if (undone->notUndone == 0)
        return;
    QMessageBox box(QMessageBox::Warning, WarningTitle(),
                    tr("%n file(s) could not be given back: a file of the same name is in the folder, or the "
                       "trash no longer holds it.", nullptr, undone->notUndone),
                    QMessageBox::Ok, this);
    box.exec();
}

// The list shows the logs as the undo left them: a renamed row takes its old name again, logs
// back from the trash join the list where the filter steps would have kept them.
void Form1::showUndone(const LastChange::Undone& undone)
{
    if (!undone.renamedFrom.empty()) {
        const auto& rows = logs_->rows();
        for (size_t row = 0; row < rows.size(); ++row) {
            if (rows[row].fileName == undone.renamedFrom) {
                logs_->setFileName(static_cast<int>(row), undone.renamedTo);
                break;
            }
        }
        return;
    }
    std::vector<platform::ListedFile> candidates;
    std::vector<parallel::LogFacts> facts;
    for (const auto& name : undone.restoredLogs) {
        candidates.push_back({name, 0, {}});
        facts.push_back(parallel::ReadListedLog(undone.folder, candidates.back()));
    }
    std::vector<LogEntry> entries = BuildLogEntries(std::move(candidates), facts,
                                                    static_cast<DateOrder>(folders.DatesInLogs));
    // Back in a list whose best laps were read, the logs show theirs, and a range step keeps them by it.
    if (list_->bestLapsFilled()) {
        const std::vector<QString> bestLaps = BestLapTexts(undone.folder, entries);
        for (std::size_t k = 0; k < entries.size() && k < bestLaps.size(); ++k)
            entries[k].bestLap = bestLaps[k];
    }
    std::vector<LogEntry> kept;
    for (LogEntry& entry : entries) {
        if (list_->passesFilterSteps(entry))
            kept.push_back(std::move(entry));
    }
    if (!kept.empty())
        logs_->insertEntries(std::move(kept));
    RefreshFilters();
}

// A delete for good cannot be taken back: No is its default, so that Enter keeps the logs.
bool Form1::confirmDelete(const std::vector<std::filesystem::path>& names, DeleteMode mode)
{
    QMessageBox box(QMessageBox::Information, WarningTitle(),
                    QStringLiteral("Selected logs will be deleted, are You sure?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setInformativeText(DeleteMessages::whatGoes(names, mode));
    box.setDefaultButton(mode == DeleteMode::Permanently ? QMessageBox::No : QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

// The files that stay keep their rows and check marks; one message names them all.
void Form1::reportUndeletable(const std::vector<std::filesystem::path>& names, DeleteMode mode)
{
    QStringList lines;
    for (const auto& name : names)
        lines.append(FromNativePath(name));
    const QString text =
        mode == DeleteMode::ToTrash
            ? tr("These log files could not be moved to the trash:\n%1\n\n"
                 "\"Delete permanently\" in Settings deletes them for good.")
                  .arg(lines.join(QLatin1Char('\n')))
            : QStringLiteral("These log files could not be deleted:\n") + lines.join(QLatin1Char('\n'));
    QMessageBox box(QMessageBox::Warning, WarningTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

std::optional<std::filesystem::path> Form1::renameLog(int row, const QString& newName)
{
    const std::filesystem::path oldName = logs_->rows()[static_cast<size_t>(row)].fileName;
    const std::filesystem::path taken = operations::WithLogExtension(ToNativePath(newName));
    const auto result = operations::RenameLog(list_->listedFolder(), oldName, taken);
    if (result == operations::RenameResult::Renamed) {
        lastChange_.recordRename(list_->listedFolder(), oldName, taken);
        QMetaObject::invokeMethod(this, &Form1::updateActions, Qt::QueuedConnection);
        return taken;
    }
    if (result == operations::RenameResult::Failed) {
        QMessageBox box(QMessageBox::NoIcon, WarningTitle(), QStringLiteral("Error during file renaming"),
                        QMessageBox::Ok, this);
        box.exec();
    }
    return std::nullopt;
}

void Form1::motec_Click()
{
    if (folders.Motecname.isEmpty())
        return;
    const auto names = list_->checkedShownNames();
    if (names.empty()) {
        auto problem = platform::StartProblem::None;
        status_->setNotice(tr("Starting the MoTeC Interpreter…"));
        runBlocked([this, &problem] {
            problem = operations::StartInterpreter(ToNativePath(folders.Motecname), KeepPainting);
        });
        reportStartProblem(problem);
        return;
    }
    openInInterpreter(names);
}

// Enter and the Logs menu's command: the checked logs shown, else the highlighted one alone.
void Form1::openChosen()
{
    if (list_->checkedShownRows().empty() && highlightedRow() >= 0) {
        ListView1_DblClick();
        return;
    }
    motec_Click();
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == controls_.ListView1->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        ListView1_DblClick();
    return QMainWindow::eventFilter(watched, event);
}

void Form1::ListView1_DblClick()
{
    const int highlighted = highlightedRow();
    if (folders.Motecname.isEmpty() || highlighted < 0)
        return;
    openInInterpreter({logs_->rows()[static_cast<size_t>(highlighted)].fileName});
}

void Form1::openInInterpreter(const std::vector<std::filesystem::path>& chosenNames)
{
    auto problem = platform::StartProblem::None;
    status_->setNotice(tr("The other logs of the folder are hidden until the MoTeC Interpreter closes"));
    runBlocked([this, &chosenNames, &problem] {
        problem = operations::OpenInInterpreter(ToNativePath(folders.Motecname), list_->listedFolder(), chosenNames,
                                                journal_.file(), KeepPainting,
                                                [this](std::size_t count) { reportUnhidden(count); });
    });
    reportStartProblem(problem);
}

void Form1::reportStartProblem(platform::StartProblem problem)
{
    if (problem == platform::StartProblem::None)
        return;
    QMessageBox box(QMessageBox::Warning, WarningTitle(),
                    InterpreterMessages::couldNotStart(folders.Motecname, problem), QMessageBox::Ok, this);
    box.exec();
}

void Form1::reportUnhidden(std::size_t count)
{
    QMessageBox box(QMessageBox::Warning, WarningTitle(), InterpreterMessages::stillOffered(count),
                    QMessageBox::Ok, this);
    box.exec();
}

// The window keeps painting while the Interpreter runs (or, on a plain start, while its window is
// awaited), but takes no input and runs no command: the user's input is swallowed, and the
// controls and menu commands are disabled as well, so that nothing else (an assistive tool
// pressing a button) can start one meanwhile.
void Form1::runBlocked(const std::function<void()>& work)
{
    const InputBlocker blocker;
    setCommandsEnabled(false);
    work();
    setCommandsEnabled(true);
    status_->setNotice({});
}

void Form1::setCommandsEnabled(bool enabled)
{
    list_->setBusy(!enabled);
    updateActions();
    setControlsEnabled(enabled);
    controls_.Settings->setEnabled(enabled);
    controls_.About->setEnabled(enabled);
}

void Form1::setControlsEnabled(bool enabled)
{
    search_->setEnabled(enabled);
    centralWidget()->setEnabled(enabled);
}

void Form1::Settings_Click()
{
    frmOptions dialog(folders, StandardPickers(), this);
    connect(&dialog, &frmOptions::logFolderBrowsed, this, &Form1::emptyLists);
    dialog.exec();
    takeAbsolutePaths();
    // Until a folder is listed, the bar names the one Load/Refresh will read.
    if (list_->listedFolder().empty())
        status_->setFolder(folders.filename);
    follower_->setDateOrder(static_cast<DateOrder>(folders.DatesInLogs));
    follower_->setEnabled(folders.FollowLogFolder != 0);
}

void Form1::About_Click()
{
    frmAbout dialog(this);
    dialog.exec();
}

}  // namespace lw
