// The log list following its folder: what came and went is said in the status bar, and the
// filter boxes offer the keys of the rows as they are now.
#include "mainwindow/form1.h"

#include "loglist/folderfollower.h"
#include "loglist/filters.h"
#include "loglist/loglist.h"
#include "mainwindow/filterbox.h"

#include <QStatusBar>

namespace lw {

namespace {

// How long a report of new and removed logs stays in the status bar.
constexpr int ReportMilliseconds = 10000;

}  // namespace

void Form1::connectFolderFollower()
{
    // The highlighted row and its panes stay: only the boxes' entries are drawn again.
    connect(list_, &LogList::rowsFollowed, this, &Form1::drawFilterBoxes);
    connect(list_, &LogList::filterEntriesAdded, this, [this](const QList<QStringList>& keysByBox) {
        for (int box = 0; box < FilterBoxCount && box < keysByBox.size(); ++box) {
            FilterBox* combo = controls_.Combo1[static_cast<size_t>(box)];
            if (!combo->locked())
                combo->addEntries(keysByBox[box]);
        }
    });
    connect(follower_, &FolderFollower::reported, this,
            [this](const QString& text) { statusBar()->showMessage(text, ReportMilliseconds); });
    connect(follower_, &FolderFollower::noted, this, [this](const QString& text) { statusBar()->showMessage(text); });
    connect(follower_, &FolderFollower::readProgress, this, [this](std::size_t done, std::size_t total) {
        statusBar()->showMessage(tr("Reading new logs: %L1 of %L2").arg(done).arg(total));
    });
    connect(follower_, &FolderFollower::readEnded, this, [this] { statusBar()->clearMessage(); });
}

}  // namespace lw
