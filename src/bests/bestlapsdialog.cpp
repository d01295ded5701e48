#include "bestlapsdialog.h"

#include "bestlapsmodel.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace lw {

// Wide enough for every column's text, within the screen.
int BestLapsDialog::fittingWidth() const
{
    const int wanted = table_->header()->length() + 2 * table_->frameWidth() +
                       table_->verticalScrollBar()->sizeHint().width() + 24;
    const QScreen* shown = screen();
    return shown ? std::min(wanted, shown->availableGeometry().width() * 9 / 10) : wanted;
}

BestLapsDialog::BestLapsDialog(const std::vector<LogEntry>& rows, std::vector<BestLapGroup> groups, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Best laps"));
    model_ = new BestLapsModel(rows, std::move(groups), this);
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
    table_->setSortingEnabled(true);
    table_->header()->resizeSections(QHeaderView::ResizeToContents);
    connect(table_, &QTreeView::activated, this, &BestLapsDialog::choose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    resize(fittingWidth(), 420);
}

void BestLapsDialog::choose(const QModelIndex& index)
{
    const QModelIndex source = sorted_->mapToSource(index);
    if (!source.isValid())
        return;
    chosenRow_ = model_->group(source.row()).bestRow;
    accept();
}

}  // namespace lw
