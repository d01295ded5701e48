/*
 * Holds back the user's input and close requests for as long as an InputBlocker lives. The
 * constructor installs it as an event filter on the application, where it sees events before their
 * receivers do, and the destructor removes it. Both need the application object, so a blocker must
 * be created after it and destroyed before it.
 */
#include "inputblocker.h"

#include <QCoreApplication>
#include <QEvent>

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
    // A shortcut reaches its target as an event of its own, so stopping key presses alone does not
    // cover it.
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
        // Other events, such as paints and timers, pass, so the windows keep redrawing meanwhile.
        return false;
    }
}

InputBlocker::InputBlocker()
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputBlocker::~InputBlocker()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event)
{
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
