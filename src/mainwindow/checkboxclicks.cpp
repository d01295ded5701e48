/*
 * Watches the mouse events of a tree view's viewport and toggles the check mark itself when a left
 * press lands on a check box. Such a press is kept from the view, and swallowRelease_ carries that
 * over to the next release, which is kept from it too. Presses elsewhere go on to the view.
 */
#include "mainwindow/checkboxclicks.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

namespace lw {

CheckBoxClicks::CheckBoxClicks(QTreeView* view) : QObject(view), view_(view)
{
    // An item view gets its mouse events through the viewport, whose coordinates are also those of
    // indexAt and visualRect.
    view->viewport()->installEventFilter(this);
}

bool CheckBoxClicks::onCheckBox(const QPoint& position) const
{
    const QModelIndex index = view_->indexAt(position);
    if (!index.isValid() || !index.flags().testFlag(Qt::ItemIsUserCheckable))
        return false;
    // The style decides where the box lies, so the option has to describe the item: its rectangle,
    // font, text and the presence of a check indicator.
    QStyleOptionViewItem option;
    option.initFrom(view_->viewport());
    option.rect = view_->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    option.font = view_->font();
    option.fontMetrics = view_->fontMetrics();
    const QRect box = view_->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view_);
    return box.contains(position);
}

bool CheckBoxClicks::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonRelease) {
        const bool swallow = swallowRelease_;
        // Cleared on a release of any button, so that one handled press swallows at most one
        // release.
        swallowRelease_ = false;
        return swallow;
    }
    const QPoint position = mouse->position().toPoint();
    if (mouse->button() != Qt::LeftButton || !onCheckBox(position))
        return QObject::eventFilter(watched, event);
    // The second press of a quick double click toggles again, as on any check box, and opens
    // nothing.
    const QModelIndex index = view_->indexAt(position);
    // Only Checked turns into Unchecked; a partly checked item becomes Checked.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    view_->model()->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    swallowRelease_ = true;
    return true;
}

}  // namespace lw
