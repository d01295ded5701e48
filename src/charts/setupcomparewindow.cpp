/*
 * Shows two setups in a table of three columns, a row for each setting, with the differing rows
 * coloured. The constructor compares the setups once and keeps the result. shownRows filters that
 * result by the check box, and both the table and the copied text are made from it, so they hold
 * the same rows. Toggling the box runs showRows, which fills the table anew.
 */
#include "charts/setupcomparewindow.h"

#include "charts/chartwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace lw {

namespace {

QString SideText(const std::optional<QStringList>& values)
{
    // Two blanks keep neighbouring values apart within one cell, even where a value holds a blank
    // itself. A missing side gives an empty cell.
    return values ? values->join(QStringLiteral("  ")) : QString();
}

QList<QStandardItem*> RowItems(const SetupComparisonRow& row)
{
    // The items have no owner yet; the model takes them over when showRows appends the row.
    QList<QStandardItem*> items{new QStandardItem(row.name), new QStandardItem(SideText(row.left)),
                                new QStandardItem(SideText(row.right))};
    for (QStandardItem* item : items) {
        item->setEditable(false);
        if (!row.differs())
            continue;
        item->setBackground(DifferingRowColour());
        // The colour alone tells nothing to a screen reader or to eyes that miss it.
        item->setData(QApplication::translate("SetupCompareWindow", "differs"), Qt::AccessibleDescriptionRole);
        // A setting without values leaves its cell as empty as a missing setting does; the tool
        // tip tells the two apart.
        item->setToolTip(!row.left || !row.right ? QApplication::translate("SetupCompareWindow", "Only in one setup")
                                                 : QApplication::translate("SetupCompareWindow", "The values differ"));
    }
    if (row.differs()) {
        QFont bold = items.first()->font();
        bold.setBold(true);
        items.first()->setFont(bold);
    }
    return items;
}

}  // namespace

QColor DifferingRowColour()
{
    return {255, 224, 150};
}

// Members are initialised in the order of their declaration, so left_ and right_ must stay
// declared before rows_, which is computed from them. The parameters are already moved from at
// that point.
SetupCompareWindow::SetupCompareWindow(SetupOfLog left, SetupOfLog right, QWidget* parent)
    : QDialog(parent),
      left_(std::move(left)),
      right_(std::move(right)),
      rows_(CompareSetups(left_.lines, right_.lines))
{
    setWindowTitle(tr("Compare setups"));
    // Closing deletes the window, also by way of reject(), so it must be created with new, and no
    // pointer to it may be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setSizeGripEnabled(true);

    model_ = new QStandardItemModel(0, 3, this);
    model_->setHorizontalHeaderLabels({tr("Setting"), left_.label, right_.label});
    table_ = new QTreeView(this);
    table_->setObjectName(QStringLiteral("setupComparison"));
    table_->setAccessibleName(tr("Setups side by side"));
    table_->setRootIsDecorated(false);
    table_->setUniformRowHeights(true);
    table_->setItemsExpandable(false);
    table_->setAllColumnsShowFocus(true);
    table_->setAlternatingRowColors(false);
    table_->setModel(model_);
    table_->header()->setStretchLastSection(false);
    table_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A log's label starts with the venue and ends with the file; cutting the middle leaves both
    // ends readable in a narrow column.
    table_->header()->setTextElideMode(Qt::ElideMiddle);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("setupSummary"));

    onlyDifferences_ = new QCheckBox(tr("Only differences"), this);
    onlyDifferences_->setObjectName(QStringLiteral("onlyDifferences"));
    onlyDifferences_->setAccessibleName(onlyDifferences_->text());
    onlyDifferences_->setToolTip(tr("Hide the settings that both setups hold alike"));
    connect(onlyDifferences_, &QCheckBox::toggled, this, &SetupCompareWindow::showRows);

    auto* copy = new QPushButton(tr("Copy"), this);
    copy->setObjectName(QStringLiteral("copySetups"));
    copy->setAccessibleName(copy->text());
    copy->setToolTip(tr("Copy the rows shown as text; Ctrl+C does the same"));
    // Push buttons in a dialog are auto-default, so Enter pressed elsewhere in the window could
    // set one off. This is turned off here and for Close.
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, &SetupCompareWindow::copyText);
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this, &SetupCompareWindow::copyText);

    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("closeWindow"));
    close->setAccessibleName(close->text());
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Esc closes a dialog by itself; Ctrl+W closes it as it closes a document's window.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this), &QShortcut::activated, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(onlyDifferences_);
    buttons->addWidget(summary_, 1);
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    // Comes after all the widgets exist, since it reads the check box and writes the summary, and
    // before the width is measured, since it sets the column widths that the header's length adds
    // up.
    showRows();

    const int wanted = table_->header()->length() + 2 * table_->frameWidth() + 48;
    const QScreen* shown = screen();
    const QRect room = shown ? shown->availableGeometry() : QRect(0, 0, 1280, 800);
    // At least 640 wide and at most nine tenths of the screen: with 1280 available the limit is
    // 1152, so a wanted width of 1500 becomes 1152 and one of 400 becomes 640.
    resize(std::clamp(wanted, 640, room.width() * 9 / 10), std::min(560, room.height() * 9 / 10));
}

void SetupCompareWindow::placeBeside(const QWidget& anchor)
{
    PlaceWindowBeside(*this, anchor);
}

std::vector<SetupComparisonRow> SetupCompareWindow::shownRows() const
{
    std::vector<SetupComparisonRow> shown;
    for (const SetupComparisonRow& row : rows_) {
        if (!onlyDifferences_->isChecked() || row.differs())
            shown.push_back(row);
    }
    return shown;
}

QString SetupCompareWindow::comparisonText() const
{
    return SetupComparisonText(shownRows(), left_.label, right_.label);
}

void SetupCompareWindow::showRows()
{
    // Removes the rows alone; clear() would take the header labels with them.
    model_->removeRows(0, model_->rowCount());
    for (const SetupComparisonRow& row : shownRows())
        model_->appendRow(RowItems(row));
    // The widths follow the contents, so this has to wait until the new rows are in.
    for (int column = 0; column < model_->columnCount(); ++column)
        table_->resizeColumnToContents(column);
    // Counted over the whole comparison and not the rows shown, so the number stays the same when
    // the box is toggled.
    const auto differing = std::count_if(rows_.begin(), rows_.end(), [](const auto& row) { return row.differs(); });
    // No rows means that neither side gave a single line. Two equal setups do have rows and get a
    // count of 0 instead.
    if (rows_.empty())
        summary_->setText(tr("Neither log holds a setup text."));
    else
        summary_->setText(tr("%n setting(s) differ", "", static_cast<int>(differing)));
    summary_->setAccessibleName(summary_->text());
}

void SetupCompareWindow::copyText()
{
    QApplication::clipboard()->setText(comparisonText());
}

}  // namespace lw
