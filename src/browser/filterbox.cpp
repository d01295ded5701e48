#include "filterbox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace lw {

namespace {

// The keys by which a combo box changes its value or opens its list.
bool ChangesValue(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        return true;
    default:
        return false;
    }
}

}  // namespace

FilterBox::FilterBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // A completer would fill in another entry's text while the user types, case-insensitively.
    setCompleter(nullptr);
    // Keys sent to the text field reach it before this box sees them.
    lineEdit()->installEventFilter(this);
}

void FilterBox::setLocked(bool locked)
{
    locked_ = locked;
    lineEdit()->setReadOnly(locked);
    if (locked)
        hidePopup();
}

void FilterBox::reset()
{
    const QSignalBlocker blocker(this);
    clear();
    clearEditText();
    setLocked(false);
}

void FilterBox::setEntries(const QStringList& entries)
{
    const QSignalBlocker blocker(this);
    clear();
    addItems(entries);
    setCurrentIndex(-1);
    clearEditText();
}

void FilterBox::showPopup()
{
    if (locked_)
        return;
    QComboBox::showPopup();
}

void FilterBox::keyPressEvent(QKeyEvent* event)
{
    if (locked_ && ChangesValue(*event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void FilterBox::wheelEvent(QWheelEvent* event)
{
    if (locked_) {
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}

bool FilterBox::eventFilter(QObject* watched, QEvent* event)
{
    if (locked_ && watched == lineEdit() && event->type() == QEvent::KeyPress &&
        ChangesValue(*static_cast<QKeyEvent*>(event)))
        return true;
    return QComboBox::eventFilter(watched, event);
}

}  // namespace lw
