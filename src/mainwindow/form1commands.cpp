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
#include "safekeeping/journalfile.h"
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

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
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

namespace lw {

namespace {

void KeepPainting()
{
    QCoreApplication::processEvents();
}

void FillPane(QStandardItemModel* pane, const QStringList& rows)
{
    pane->setRowCount(0);
    for (const QString& text : rows) {
        auto* item = new QStandardItem(text);
        item->setEditable(false);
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
    connect(actions_->open, &QAction::triggered, this, &Form1::motec_Click);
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
                follower_->setDateOrder(static_cast<DateOrder>(folders.DatesInLogs));
                follower_->followListed();
            } else {
                reads_->progress()->showCancelledLoad();
            }
            RefreshFilters();
        });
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
    if (FillingFilters)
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
    setPanes(panes.logInfo, panes.setup, panes.laps);
}

void Form1::setPanes(const QStringList& logInfo, const QStringList& setup, const QStringList& laps)
{
    FillPane(logInfo_, logInfo);
    FillPane(setup_, setup);
    FillPane(lapTimes_, laps);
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

// Reads every row's best lap, then sorts again after then() has chosen the order; a cancelled
// read changes nothing.
void Form1::fillBestLaps(const std::function<void()>& then)
{
    runReading<std::vector<QString>>(
        [folder = list_->listedFolder(), names = FileNamesOf(logs_->rows())](auto& control) {
            return BestLapTexts(folder, names, control);
        },
        [this, then](std::optional<std::vector<QString>> bestLaps) {
            if (!bestLaps)
                return;
            list_->fillBestLaps(*bestLaps, then);
            showSortIndicator();
        });
}

std::function<void()> Form1::holdCommandsForReading()
{
    const QPointer<QWidget> focused = QApplication::focusWidget();
    setCommandsEnabled(false);
    return [this, focused] {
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
    {
        const BusyCursor busy;
        undeletable = list_->deleteRows(checked, mode, trash_);
    }
    if (!undeletable.empty())
        reportUndeletable(undeletable, mode);
    RefreshFilters();
}

// A delete for good cannot be taken back: No is its default, so that Enter keeps the logs.
bool Form1::confirmDelete(const std::vector<std::filesystem::path>& names, DeleteMode mode)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Warning"),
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
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok, this);
    box.exec();
}

std::optional<std::filesystem::path> Form1::renameLog(int row, const QString& newName)
{
    const std::filesystem::path oldName = logs_->rows()[static_cast<size_t>(row)].fileName;
    const std::filesystem::path taken = operations::WithLogExtension(ToNativePath(newName));
    const auto result = operations::RenameLog(list_->listedFolder(), oldName, taken);
    if (result == operations::RenameResult::Renamed)
        return taken;
    if (result == operations::RenameResult::Failed) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Warning"), QStringLiteral("Error during file renaming"),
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
        runBlocked([this, &problem] {
            problem = operations::StartInterpreter(ToNativePath(folders.Motecname), KeepPainting);
        });
        reportStartProblem(problem);
        return;
    }
    openInInterpreter(names);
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
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"),
                    InterpreterMessages::couldNotStart(folders.Motecname, problem), QMessageBox::Ok, this);
    box.exec();
}

void Form1::reportUnhidden(std::size_t count)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), InterpreterMessages::stillOffered(count),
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
}

void Form1::setCommandsEnabled(bool enabled)
{
    list_->setBusy(!enabled);
    updateActions();
    search_->setEnabled(enabled);
    centralWidget()->setEnabled(enabled);
    controls_.Settings->setEnabled(enabled);
    controls_.About->setEnabled(enabled);
}

void Form1::Settings_Click()
{
    frmOptions dialog(folders, StandardPickers(), this);
    connect(&dialog, &frmOptions::logFolderBrowsed, this, &Form1::emptyLists);
    dialog.exec();
    takeAbsolutePaths();
    follower_->setDateOrder(static_cast<DateOrder>(folders.DatesInLogs));
    follower_->setEnabled(folders.FollowLogFolder != 0);
}

void Form1::About_Click()
{
    frmAbout dialog(this);
    dialog.exec();
}

}  // namespace lw
