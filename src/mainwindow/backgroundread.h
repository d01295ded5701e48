#pragma once

#include <QObject>
#include <QPointer>

class QMainWindow;

namespace lw {

class ReadProgress;
class ReadRunner;

// The window's side of a read of many logs off its thread: while the runner reads, the window
// keeps painting, the user's input is swallowed, Esc cancels, and closing the window cancels and
// waits for the work to stop. Progress shows in the window's status bar.
class BackgroundRead : public QObject {
    Q_OBJECT
public:
    BackgroundRead(QMainWindow& window, ReadRunner& runner);
    ~BackgroundRead() override;

    bool isRunning() const;

    ReadProgress* progress() const { return progress_; }

signals:
    // The work has ended; its finish step follows at once.
    void handedBack();
    // After the finish step of a read.
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void block();
    void unblock();

    QMainWindow& window_;
    // Goes with the log list, which may go before this.
    QPointer<ReadRunner> runner_;
    ReadProgress* progress_;
    bool blocking_ = false;
};

}  // namespace lw
