/*
 * Carries one background read at a time from start to end. A 50 ms timer turns the shared
 * control's counters into progress signals while the work runs. Both ways to the end, the
 * watcher's finished signal and stop(), meet in complete(), which runs the finish step.
 */
#include "loglist/readrunner.h"

#include <utility>

namespace lw {

namespace {

constexpr int ProgressPollMs = 50;

}  // namespace

ReadRunner::ReadRunner(QObject* parent) : QObject(parent)
{
    poll_.setInterval(ProgressPollMs);
    connect(&poll_, &QTimer::timeout, this, &ReadRunner::showProgress);
}

ReadRunner::~ReadRunner()
{
    if (!running_)
        return;
    control_->cancel();
    watcher_->waitForFinished();
}

void ReadRunner::begin(QFutureWatcherBase* watcher, std::function<void()> finish)
{
    running_ = true;
    watcher_ = watcher;
    finish_ = std::move(finish);
    connect(watcher, &QFutureWatcherBase::finished, this, &ReadRunner::complete);
    emit started();
    poll_.start();
}

void ReadRunner::cancel()
{
    if (running_)
        control_->cancel();
}

void ReadRunner::stop()
{
    if (!running_)
        return;
    control_->cancel();
    watcher_->waitForFinished();
    complete();
}

void ReadRunner::showProgress()
{
    emit progressed(control_->done.load(), control_->total.load());
}

void ReadRunner::complete()
{
    if (!running_)
        return;
    emit handedBack();
    // Cleared before finish() runs, since start() refuses while it is set.
    running_ = false;
    poll_.stop();
    // The finish step may start the next read, which brings a watcher of its own.
    QFutureWatcherBase* const watcher = std::exchange(watcher_, nullptr);
    // After stop() the watcher's own finished signal may still be due; left connected, it could
    // complete a read that finish() has just started.
    watcher->disconnect(this);
    const std::function<void()> finish = std::move(finish_);
    finish_ = {};
    finish();
    watcher->deleteLater();
    emit finished();
}

}  // namespace lw
