#pragma once

#include <QObject>
#include <QPointer>

class QMainWindow;
class QWidget;

namespace lw {

// Shows a field of the window at the right end of its menu bar's row. The menu bar tells assistive
// tools only of its menus, never of a widget in its corner, so the field stays a child of the
// window itself, where the window's accessible tree reaches it, and an empty stand-in in the
// corner keeps its place: the bar sizes and lays itself out around the stand-in, and the field
// follows the stand-in's every move.
class MenuBarField : public QObject {
    Q_OBJECT
public:
    // The field becomes a child of window.
    MenuBarField(QMainWindow& window, QWidget& field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QMainWindow& window_;
    // Either may go first while the window is taken down.
    QPointer<QWidget> field_;
    QPointer<QWidget> standIn_;
};

}  // namespace lw
