#pragma once

#include "parallel/parallelmap.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace lw {

// Runs one read of many logs at a time off the caller's thread and hands its typed result back on
// it. The work gets the map's control and must touch no widget or model; it gives nullopt when
// it was cancelled. Its result reaches finish on the caller's thread, cancelled or not. Deleting
// the runner cancels a read and waits for its threads, without finishing it.
class ReadRunner : public QObject {
    Q_OBJECT
public:
    template <typename T>
    using Work = std::function<std::optional<T>(parallel::MapControl&)>;
    template <typename T>
    using Finish = std::function<void(std::optional<T>)>;

    explicit ReadRunner(QObject* parent = nullptr);
    ~ReadRunner() override;

    // Starts work unless a read runs already; returns whether it started.
    template <typename T>
    bool start(Work<T> work, Finish<T> finish);
    bool isRunning() const { return running_; }
    // Asks the work to stop; its finish follows once it has.
    void cancel();
    // Cancels the read and waits for its threads, then finishes it.
    void stop();

signals:
    // A read has started.
    void started();
    // done of total logs read so far, a few times a second; a total of 0 is not known yet.
    void progressed(std::size_t done, std::size_t total);
    // The work has ended; its finish step follows at once.
    void handedBack();
    // After the finish step of a read.
    void finished();

private:
    void begin(QFutureWatcherBase* watcher, std::function<void()> finish);
    void showProgress();
    void complete();

    QTimer poll_;
    std::shared_ptr<parallel::MapControl> control_;
    QFutureWatcherBase* watcher_ = nullptr;
    std::function<void()> finish_;
    bool running_ = false;
};

template <typename T>
bool ReadRunner::start(Work<T> work, Finish<T> finish)
{
    if (running_)
        return false;
    control_ = std::make_shared<parallel::MapControl>();
    auto* watcher = new QFutureWatcher<std::optional<T>>(this);
    // The result is moved out, not copied: a load's rows are many.
    begin(watcher, [watcher, finish = std::move(finish)] { finish(watcher->future().takeResult()); });
    // The work holds the control itself, so that it outlives nothing it uses.
    watcher->setFuture(QtConcurrent::run([work = std::move(work), control = control_] { return work(*control); }));
    return true;
}

}  // namespace lw
