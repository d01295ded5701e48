#pragma once

#include <QEvent>
#include <QObject>

class QWidget;

namespace lw {

// Mouse, keys, wheel, shortcuts, context menus, touch, tablet, drag and drop: what a user does.
bool IsUserInput(QEvent::Type type);

// While it lives, the user's input to every window of the program is swallowed: mouse, keys,
// wheel, shortcuts, context menus, and the closing of a window. Events keep being processed, so
// the windows go on painting during a long wait while no command can start. A message box that
// the blocked work opens itself takes the user's answer: being modal, it keeps the input from
// every other window anyway.
class InputBlocker : public QObject {
    Q_OBJECT
public:
    InputBlocker();
    ~InputBlocker() override;
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* const modalBefore_;
};

}  // namespace lw
