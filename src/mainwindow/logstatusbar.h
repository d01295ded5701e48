#pragma once

#include <QObject>

class QLabel;
class QMainWindow;
class QStatusBar;

namespace lw {

// The window's status bar: the counts of the log list on its left. Progress and messages of
// longer commands join them on the same bar (bar()).
class LogStatusBar : public QObject {
    Q_OBJECT
public:
    explicit LogStatusBar(QMainWindow& window);

    // shown of total rows are shown (the search hides the others); checked counts the shown ones.
    void setCounts(int shown, int total, int checked);

    QStatusBar* bar() const { return bar_; }
    QString countsText() const;

private:
    QStatusBar* bar_;
    QLabel* counts_;
};

}  // namespace lw
