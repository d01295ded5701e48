#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QMainWindow;
class QStatusBar;

namespace lw {

class ElidedLabel;

// The window's status bar: the counts of the log list on its left, then what is to be said of
// the folder or of a command that runs, and the folder listed on its right. Progress and
// messages of longer commands join them on the window's status bar.
class LogStatusBar : public QObject {
    Q_OBJECT
public:
    explicit LogStatusBar(QMainWindow& window);

    // shown of total rows are shown (the search and the filter steps leave shown of the total
    // loaded); checked counts the shown ones.
    void setCounts(int shown, int total, int checked);
    // The folder listed, cut in the middle where the bar is short; the whole path is its tool tip.
    void setFolder(const QString& folder);
    // What the last listing found of the folder (no logs in it, not there); empty says nothing.
    void setFolderNote(const QString& note);
    // Said while a command runs, in place of the folder's note; empty when it ends.
    void setNotice(const QString& notice);
    // The range of best laps that a filter step keeps, beside the counts (no box shows it);
    // empty hides it.
    void setLapTimeRange(const QString& range);

private:
    void makeRoomForMessage(const QString& message);
    void showNotice();

    QStatusBar* bar_;
    QLabel* counts_;
    QLabel* lapTimeRange_;
    QLabel* notice_;
    ElidedLabel* folder_;
    QString folderNote_;
    QString runningNotice_;
};

}  // namespace lw
