#include "mainwindow/filterbox.h"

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

// The keys that step to another entry of the list.
bool ChoosesFromList(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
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
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
    connect(this, &QComboBox::activated, this, &FilterBox::onActivated);
}

// The combo box also reports typed text that equals an entry, on Enter or when focus leaves it.
void FilterBox::onActivated(int index)
{
    if (typed_)
        return;
    emit picked(index);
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
    typed_ = false;
    setLocked(false);
}

void FilterBox::setEntries(const QStringList& entries)
{
    const QSignalBlocker blocker(this);
    const QString typed = typed_ ? currentText() : QString();
    clear();
    addItems(entries);
    setCurrentIndex(-1);
    setEditText(typed);
    setLocked(false);
}

void FilterBox::hold(const QString& key)
{
    const QSignalBlocker blocker(this);
    setEditText(key);
    typed_ = false;
    setLocked(true);
}

void FilterBox::showPopup()
{
    if (locked_)
        return;
    typed_ = false;
    QComboBox::showPopup();
}

void FilterBox::keyPressEvent(QKeyEvent* event)
{
    if (locked_ && ChangesValue(*event)) {
        event->accept();
        return;
    }
    if (ChoosesFromList(*event))
        typed_ = false;
    QComboBox::keyPressEvent(event);
}

void FilterBox::wheelEvent(QWheelEvent* event)
{
    if (locked_) {
        event->accept();
        return;
    }
    typed_ = false;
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
