#include "mainwindow/menubarfield.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>

#include <algorithm>

namespace lw {

// The stand-in keeps to the bar's own height, so that the window's controls stay in place: the bar
// adds its margins around the corner, and the stand-in and the field give them up.
MenuBarField::MenuBarField(QMainWindow& window, QWidget& field) : QObject(&window), window_(window), field_(&field)
{
    QMenuBar* bar = window.menuBar();
    const int barHeight = bar->sizeHint().height();
    const int width = std::max(field.minimumWidth(), field.sizeHint().width());
    standIn_ = new QWidget(bar);
    standIn_->setObjectName(field.objectName() + QStringLiteral("Place"));
    // The bar places its corner by the corner's size hint, which a layout gives a plain widget.
    auto* keeper = new QHBoxLayout(standIn_);
    keeper->setContentsMargins(0, 0, 0, 0);
    auto* room = new QSpacerItem(width, barHeight, QSizePolicy::Fixed, QSizePolicy::Fixed);
    keeper->addSpacerItem(room);
    bar->setCornerWidget(standIn_, Qt::TopRightCorner);
    const int margins = bar->sizeHint().height() - barHeight;
    if (margins > 0) {
        room->changeSize(width, barHeight - margins, QSizePolicy::Fixed, QSizePolicy::Fixed);
        keeper->invalidate();
        standIn_->updateGeometry();
    }
    field.setMaximumHeight(barHeight - std::max(0, margins));
    field.setParent(&window);
    standIn_->installEventFilter(this);
    // The bar moves the corner only when the bar itself is resized; the window may move the bar.
    bar->installEventFilter(this);
    field.show();
    follow();
}

bool MenuBarField::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        follow();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The stand-in's place in the window's coordinates; a bar too narrow for it hides it, and the
// field with it.
void MenuBarField::follow()
{
    if (!standIn_ || !field_)
        return;
    const bool shown = standIn_->isVisibleTo(&window_);
    field_->setVisible(shown);
    if (!shown)
        return;
    field_->setGeometry(QRect(standIn_->mapTo(&window_, QPoint(0, 0)), standIn_->size()));
    field_->raise();
}

}  // namespace lw
