/*
 * Shuts the user's input out of the application while a ReadRunner works, and shows its progress.
 * The runner's started signal leads to block(), which installs an application-wide event filter,
 * sets the busy cursor and begins the progress display; handedBack leads to unblock(), which
 * undoes all three. blocking_ records that they are in place, so that unblock() and the destructor
 * do not take them away twice.
 */
#include "mainwindow/backgroundread.h"

#include "loglist/readrunner.h"
#include "mainwindow/inputblocker.h"
#include "mainwindow/readprogress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QStatusBar>

namespace lw {

BackgroundRead::BackgroundRead(QMainWindow& window, ReadRunner& runner)
    : QObject(&window), window_(window), runner_(&runner), progress_(new ReadProgress(&window))
{
    window.statusBar()->addWidget(progress_);
    connect(&runner, &ReadRunner::started, this, &BackgroundRead::block);
    connect(&runner, &ReadRunner::progressed, progress_, &ReadProgress::setProgress);
    connect(&runner, &ReadRunner::handedBack, this, [this] {
        // Emitted before unblock(), so that directly connected receivers run while input is still
        // held back.
        emit handedBack();
        unblock();
    });
    connect(&runner, &ReadRunner::finished, this, &BackgroundRead::finished);
}

// The window is going: its parts may be gone already, and the runner, which goes with the log
// list, stops the work without finishing it.
BackgroundRead::~BackgroundRead()
{
    if (!blocking_)
        return;
    // The filter and the cursor belong to the application, not the window, so the cursor would
    // stay busy after this object is gone. progress_ is left untouched here.
    QCoreApplication::instance()->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool BackgroundRead::isRunning() const
{
    return runner_ && runner_->isRunning();
}

void BackgroundRead::block()
{
    blocking_ = true;
    QCoreApplication::instance()->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    progress_->begin();
}

void BackgroundRead::unblock()
{
    if (!blocking_)
        return;
    blocking_ = false;
    progress_->end();
    QCoreApplication::instance()->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool BackgroundRead::eventFilter(QObject* watched, QEvent* event)
{
    if (!runner_)
        return QObject::eventFilter(watched, event);
    // Tested ahead of the general rule below and without a look at watched, so Esc cancels
    // whichever object it was sent to.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        runner_->cancel();
        return true;
    }
    // The close goes on once the work has stopped.
    if (event->type() == QEvent::Close && watched == &window_) {
        runner_->stop();
        return false;
    }
    if (IsUserInput(event->type()))
        return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace lw
