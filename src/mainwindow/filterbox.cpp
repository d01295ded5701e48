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
    // With a placeholder (which an editable box never shows) the first entry added to an empty
    // box does not become the current one by itself: filling the box then changes neither its
    // text nor its choice, and tells assistive tools of no change either.
    setPlaceholderText(QStringLiteral(" "));
}

// The combo box also reports typed text that equals an entry, on Enter or when focus leaves it.
void FilterBox::onActivated(int index)
{
    if (typed_)
        return;
    emit picked(index);
}

// A box that a filter step holds shows its key in bold: it is in use, not open for a pick.
void FilterBox::setLocked(bool locked)
{
    if (locked_ == locked)
        return;
    locked_ = locked;
    lineEdit()->setReadOnly(locked);
    QFont font = lineEdit()->font();
    font.setBold(locked);
    lineEdit()->setFont(font);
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
    if (count() > 0)
        clear();
    addItems(entries);
    setCurrentIndex(-1);
    setEditText(typed);
    setLocked(false);
}

void FilterBox::addEntries(const QStringList& entries)
{
    const QSignalBlocker blocker(this);
    const QString text = currentText();
    const bool wasEmpty = count() == 0;
    for (const QString& entry : entries) {
        if (findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            addItem(entry);
    }
    // A first entry becomes the current one by itself: the field keeps what it showed.
    if (wasEmpty && count() > 0) {
        setCurrentIndex(-1);
        setEditText(text);
    }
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

// Enter on typed text that is one of the entries, exactly, picks that entry as a click on it does.
bool FilterBox::pickTyped(const QKeyEvent& event)
{
    if (locked_ || !typed_ || (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter))
        return false;
    const int index = findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    typed_ = false;
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    emit picked(index);
    return true;
}

void FilterBox::keyPressEvent(QKeyEvent* event)
{
    if (pickTyped(*event)) {
        event->accept();
        return;
    }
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
    if (watched == lineEdit() && event->type() == QEvent::KeyPress && pickTyped(*static_cast<QKeyEvent*>(event)))
        return true;
    if (locked_ && watched == lineEdit() && event->type() == QEvent::KeyPress &&
        ChangesValue(*static_cast<QKeyEvent*>(event)))
        return true;
    return QComboBox::eventFilter(watched, event);
}

}  // namespace lw
