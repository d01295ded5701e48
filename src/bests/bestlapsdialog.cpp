/*
 * Shows the best laps as a sortable table over two models: BestLapsModel holds one row per group,
 * and a sorting proxy stands between it and the view. Indexes from the view therefore belong to
 * the proxy and are mapped back to the source before a group is looked up. Ticking the weather box
 * computes the groups again from the same rows and laps and replaces those in the model. The
 * results leave either as a signal with the selected group, as a CSV file, or as the chosen row
 * that is read after the dialog closes.
 */
#include "bests/bestlapsdialog.h"

#include "bests/bestlapsmodel.h"
#include "loglist/tableexport.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace lw {

// Wide enough for every column's text, within the screen.
int BestLapsDialog::fittingWidth() const
{
    // The header's length counts the columns as they are now, so they must be resized to their
    // contents before this is called. The rest is the frame on both sides, the scroll bar and a
    // little spare room.
    const int wanted = table_->header()->length() + 2 * table_->frameWidth() +
                       table_->verticalScrollBar()->sizeHint().width() + 24;
    const QScreen* shown = screen();
    // At most nine tenths of the screen: 1728 pixels where 1920 are available.
    return shown ? std::min(wanted, shown->availableGeometry().width() * 9 / 10) : wanted;
}

BestLapsDialog::BestLapsDialog(const std::vector<LogEntry>& rows, LapsOfRows looked, BestGrouping grouping,
                               QWidget* parent)
    : QDialog(parent), rows_(rows), looked_(std::move(looked))
{
    setWindowTitle(tr("Best laps"));
    // Inside the constructor, grouping is the parameter and hides the method of that name, which
    // reads a check box that does not exist yet.
    const bool byWeather = grouping == BestGrouping::VenueCarAndWeather;
    model_ = new BestLapsModel(rows, FindBestLaps(rows_, looked_, grouping), byWeather, this);
    sorted_ = new SortTextProxyModel(this);
    sorted_->setSourceModel(model_);

    table_ = new QTreeView(this);
    table_->setObjectName(QStringLiteral("bestLapsTable"));
    table_->setAccessibleName(tr("Best laps"));
    table_->setRootIsDecorated(false);
    table_->setUniformRowHeights(true);
    table_->setItemsExpandable(false);
    table_->setAllColumnsShowFocus(true);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setModel(sorted_);
    // The groups come in venue and car order; the first header click sorts by Venue as well.
    table_->header()->setSortIndicator(BestVenueColumn, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the header's current indicator, which is why the
    // indicator is set first.
    table_->setSortingEnabled(true);
    table_->header()->resizeSections(QHeaderView::ResizeToContents);
    connect(table_, &QTreeView::activated, this, &BestLapsDialog::choose);

    progress_ = new QPushButton(tr("Progress"), this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setAccessibleName(progress_->text());
    progress_->setToolTip(tr("Draw the best lap of every log of this venue and car over the season"));
    // Enter on a row chooses it; it never presses the button.
    progress_->setAutoDefault(false);
    progress_->setEnabled(false);
    connect(progress_, &QPushButton::clicked, this, &BestLapsDialog::openProgress);
    // The selection model comes into being with setModel, so this connection has to follow it.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { progress_->setEnabled(table_->selectionModel()->hasSelection()); });

    auto* exportTable = new QPushButton(tr("Export…"), this);
    exportTable->setObjectName(QStringLiteral("exportBestLaps"));
    exportTable->setAccessibleName(exportTable->text());
    exportTable->setToolTip(tr("Save this table as a CSV file"));
    exportTable->setAutoDefault(false);
    connect(exportTable, &QPushButton::clicked, this, &BestLapsDialog::exportTable);

    byWeather_ = new QCheckBox(tr("Separate by weather"), this);
    byWeather_->setObjectName(QStringLiteral("separateByWeather"));
    byWeather_->setAccessibleName(byWeather_->text());
    byWeather_->setToolTip(tr("Keep one best of each venue and car for every weather, a wet one beside the dry"));
    // Ticked before toggled is connected; otherwise opening the dialog with weather would compute
    // the groups twice.
    byWeather_->setChecked(byWeather);
    connect(byWeather_, &QCheckBox::toggled, this, &BestLapsDialog::showGroups);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_);
    buttons->addWidget(byWeather_);
    buttons->addStretch(1);
    buttons->addWidget(exportTable);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);
    resize(fittingWidth(), 420);
}

BestGrouping BestLapsDialog::grouping() const
{
    return byWeather_->isChecked() ? BestGrouping::VenueCarAndWeather : BestGrouping::VenueAndCar;
}

void BestLapsDialog::showGroups()
{
    model_->setGroups(FindBestLaps(rows_, looked_, grouping()), byWeather_->isChecked());
    // The new groups may have longer texts and a Weather column more or less, so the columns are
    // fitted again; the window keeps its width.
    table_->header()->resizeSections(QHeaderView::ResizeToContents);
}

void BestLapsDialog::openProgress()
{
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    // constFirst needs a selected row. A model reset clears the selection without a
    // selectionChanged signal, so the check does not rely on the button's state.
    if (selected.isEmpty())
        return;
    // The signal carries a reference into the model's groups, which lasts until the next
    // setGroups; a receiver that keeps the group longer needs a copy.
    emit progressAsked(model_->group(sorted_->mapToSource(selected.constFirst()).row()));
}

void BestLapsDialog::exportTable()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export best laps"),
                                                      QDir::home().filePath(u"best laps.csv"_qs),
                                                      CsvFileFilter());
    // An empty path means that the file dialog was cancelled.
    if (path.isEmpty())
        return;
    QString error;
    // The table is taken from the proxy, so that the rows are exported in the order shown.
    if (!WriteTextFile(path, CsvText(TableOf(*sorted_)), &error))
        QMessageBox::warning(this, tr("Export best laps"), tr("The table could not be saved to %1:\n%2").arg(path, error));
}

void BestLapsDialog::choose(const QModelIndex& index)
{
    const QModelIndex source = sorted_->mapToSource(index);
    if (!source.isValid())
        return;
    // bestRow indexes the log rows, not the table. It is stored before accept, so that whoever
    // reacts to the closing already finds it.
    chosenRow_ = model_->group(source.row()).bestRow;
    accept();
}

}  // namespace lw
