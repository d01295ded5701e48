#include "mainwindow/logstatusbar.h"

#include "mainwindow/elidedlabel.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace lw {

LogStatusBar::LogStatusBar(QMainWindow& window) : QObject(&window), bar_(window.statusBar())
{
    bar_->setObjectName(QStringLiteral("statusBar"));
    bar_->setSizeGripEnabled(false);
    counts_ = new QLabel(bar_);
    counts_->setObjectName(QStringLiteral("countsLabel"));
    bar_->addWidget(counts_);
    lapTimeRange_ = new QLabel(bar_);
    lapTimeRange_->setObjectName(QStringLiteral("lapTimeRangeLabel"));
    bar_->addWidget(lapTimeRange_);
    lapTimeRange_->hide();
    notice_ = new QLabel(bar_);
    notice_->setObjectName(QStringLiteral("noticeLabel"));
    bar_->addWidget(notice_, 1);
    folder_ = new ElidedLabel(bar_);
    folder_->setObjectName(QStringLiteral("folderLabel"));
    bar_->addPermanentWidget(folder_, 1);
    connect(bar_, &QStatusBar::messageChanged, this, &LogStatusBar::makeRoomForMessage);
    setCounts(0, 0, 0);
}

void LogStatusBar::setCounts(int shown, int total, int checked)
{
    const QString text = shown == total ? tr("%n log(s), %1 checked", nullptr, total).arg(checked)
                                        : tr("%1 of %n log(s), %2 checked", nullptr, total).arg(shown).arg(checked);
    counts_->setText(text);
}

void LogStatusBar::setFolder(const QString& folder)
{
    folder_->setFullText(folder);
}

void LogStatusBar::setFolderNote(const QString& note)
{
    folderNote_ = note;
    showNotice();
}

void LogStatusBar::setNotice(const QString& notice)
{
    runningNotice_ = notice;
    showNotice();
    // The window may be waiting for another program: the bar paints before the wait begins.
    notice_->repaint();
}

// A message hides the counts and the notice and is painted left of the folder, which stretches
// over the room they leave: while one shows, the folder keeps at most two fifths of the bar.
void LogStatusBar::makeRoomForMessage(const QString& message)
{
    folder_->setMaximumWidth(message.isEmpty() ? QWIDGETSIZE_MAX : bar_->width() * 2 / 5);
}

void LogStatusBar::setLapTimeRange(const QString& range)
{
    lapTimeRange_->setText(range);
    lapTimeRange_->setAccessibleName(range);
    lapTimeRange_->setVisible(!range.isEmpty());
}

void LogStatusBar::showNotice()
{
    notice_->setText(runningNotice_.isEmpty() ? folderNote_ : runningNotice_);
}

}  // namespace lw
