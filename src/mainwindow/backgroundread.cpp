#include "mainwindow/backgroundread.h"

#include "mainwindow/inputblocker.h"
#include "mainwindow/readprogress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QStatusBar>
#include <QtConcurrent/QtConcurrentRun>

namespace lw {

namespace {

constexpr int ProgressPollMs = 50;

}  // namespace

BackgroundRead::BackgroundRead(QMainWindow& window)
    : QObject(&window), window_(window), progress_(new ReadProgress(&window))
{
    window.statusBar()->addWidget(progress_);
    poll_.setInterval(ProgressPollMs);
    connect(&poll_, &QTimer::timeout, this, &BackgroundRead::showProgress);
    connect(&watcher_, &QFutureWatcher<void>::finished, this, &BackgroundRead::complete);
}

// The window is going: its parts may be gone already, so the work is stopped without finishing.
BackgroundRead::~BackgroundRead()
{
    if (!running_)
        return;
    control_->cancel();
    watcher_.waitForFinished();
    QCoreApplication::instance()->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

void BackgroundRead::start(Work work, Finish finish)
{
    if (running_)
        return;
    running_ = true;
    finish_ = std::move(finish);
    control_ = std::make_shared<parallel::MapControl>();
    QCoreApplication::instance()->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    progress_->begin();
    poll_.start();
    // The work holds the control itself, so that it outlives nothing it uses.
    watcher_.setFuture(QtConcurrent::run([work = std::move(work), control = control_] { work(*control); }));
}

void BackgroundRead::stop()
{
    if (!running_)
        return;
    control_->cancel();
    watcher_.waitForFinished();
    complete();
}

void BackgroundRead::showProgress()
{
    progress_->setProgress(control_->done.load(), control_->total.load());
}

void BackgroundRead::complete()
{
    if (!running_)
        return;
    emit handedBack();
    running_ = false;
    poll_.stop();
    progress_->end();
    QCoreApplication::instance()->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    const Finish finish = std::move(finish_);
    finish_ = {};
    finish();
    emit finished();
}

bool BackgroundRead::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        control_->cancel();
        return true;
    }
    // The close goes on once the work has stopped.
    if (event->type() == QEvent::Close && watched == &window_) {
        stop();
        return false;
    }
    if (IsUserInput(event->type()))
        return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace lw
