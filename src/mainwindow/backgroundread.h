#pragma once

#include "parallel/parallelmap.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QMainWindow;

namespace lw {

class ReadProgress;

// Runs a read of many logs off the window's thread, one at a time, while the window keeps
// painting: the user's input is swallowed, Esc cancels, and closing the window cancels and waits
// for the work to stop. Progress shows in the window's status bar. The work gets the map's
// control and must touch no widget or model; what it produces is applied by the finish step,
// which runs on the window's thread.
class BackgroundRead : public QObject {
    Q_OBJECT
public:
    explicit BackgroundRead(QMainWindow& window);
    ~BackgroundRead() override;

    using Work = std::function<void(parallel::MapControl&)>;
    using Finish = std::function<void()>;

    // Starts work unless a read runs already; finish runs once work has ended, cancelled or not.
    void start(Work work, Finish finish);
    bool isRunning() const { return running_; }
    // Cancels the read and waits for its threads, then finishes it.
    void stop();

    ReadProgress* progress() const { return progress_; }

signals:
    // The work has ended; its finish step follows at once.
    void handedBack();
    // After the finish step of a read.
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showProgress();
    void complete();

    QMainWindow& window_;
    ReadProgress* progress_;
    QFutureWatcher<void> watcher_;
    QTimer poll_;
    std::shared_ptr<parallel::MapControl> control_;
    Finish finish_;
    bool running_ = false;
};

}  // namespace lw
