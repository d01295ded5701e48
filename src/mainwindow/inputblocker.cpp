/*
 * Holds back the user's input across the whole application for as long as an InputBlocker object
 * lives. The constructor installs it as an event filter on the application and the destructor
 * removes it. Input and close events stop there, while painting, timers and the like go on. A
 * modal dialog opened during that time still gets its events.
 */
#include "mainwindow/inputblocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace lw {

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

namespace {

// Events reach a window's QWindow first and then its widgets.
bool IsFor(QObject* watched, QWidget* window)
{
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return widget->window() == window;
    return watched == window->windowHandle();
}

}  // namespace

// A dialog already open at this point is remembered, so that it is blocked like the other windows.
InputBlocker::InputBlocker() : modalBefore_(QApplication::activeModalWidget())
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputBlocker::~InputBlocker()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* modal = QApplication::activeModalWidget();
    // Has to come before the checks below, or a new dialog could be neither answered nor closed.
    if (modal && modal != modalBefore_ && IsFor(watched, modal))
        return QObject::eventFilter(watched, event);
    // A close event that is merely swallowed still counts as accepted: it must be refused.
    if (event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    if (IsUserInput(event->type()))
        return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace lw
