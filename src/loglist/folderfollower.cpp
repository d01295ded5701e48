/*
 * Carries what FolderWatch finds into the log list and reports the counts. Control runs from take,
 * which applies renames and removals, through a background read to readDone, then applyNext part
 * by part, and ends in finish, which tells the watch that the changes are applied. The worker gets
 * copies and a shared Read, while the members are touched by the object's own methods and slots.
 * generation_ ties reads and timers to the folder being followed: stop raises it, and whatever
 * carries an older number is dropped.
 */
#include "loglist/folderfollower.h"

#include "loglist/folderwatch.h"
#include "loglist/lapcommands.h"
#include "loglist/loglist.h"
#include "loglist/loglistloader.h"
#include "parallel/logreads.h"

#include <QStringList>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <set>

namespace lw {

namespace {

// The progress of a read shows once it has lasted this many ticks of the progress timer.
constexpr int QuietProgressTicks = 2;
constexpr int ProgressTickMilliseconds = 125;
// While a command runs, a read that ended looks again this often whether the list is free.
constexpr int BusyRetryMilliseconds = 100;

}  // namespace

// The new and changed logs of one report, read as a load reads them.
struct FolderFollower::Read {
    unsigned generation = 0;
    std::vector<LogEntry> rows;
    bool withBestLaps = false;
    std::size_t newCount = 0;
    int changedCount = 0;
};

namespace {

// The texts are matched to the rows by position, in the order of FileNamesOf. Without a result,
// withBestLaps stays false and the rows remain as they were, which applyNext checks before it puts
// them in the list.
void ReadBestLapsInto(FolderFollower::Read& read, const std::filesystem::path& folder, parallel::MapControl& control)
{
    const auto bestLaps = BestLapTexts(folder, FileNamesOf(read.rows), control);
    if (!bestLaps)
        return;
    for (std::size_t k = 0; k < read.rows.size() && k < bestLaps->size(); ++k)
        read.rows[k].bestLap = (*bestLaps)[k];
    read.withBestLaps = true;
}

}  // namespace

FolderFollower::FolderFollower(LogList& list, QObject* parent)
    : QObject(parent), list_(list), watch_(new FolderWatch(this)), progress_(new QTimer(this))
{
    progress_->setInterval(ProgressTickMilliseconds);
    connect(watch_, &FolderWatch::changesFound, this, &FolderFollower::take);
    connect(&read_, &QFutureWatcherBase::finished, this, &FolderFollower::readDone);
    connect(&list_, &LogList::stateChanged, this, &FolderFollower::holdWhileBusy);
    connect(watch_, &FolderWatch::folderLost, this,
            [this] { emit noted(tr("The log folder is gone; the list stays as it is until the folder is back")); });
    connect(watch_, &FolderWatch::folderBack, this, [this] { emit reported(tr("The log folder is back")); });
    connect(watch_, &FolderWatch::watchUnavailable, this, [this] {
        emit noted(tr("The log folder cannot be followed on this system; Load/Refresh reads it again"));
    });
    connect(progress_, &QTimer::timeout, this, [this, ticks = 0]() mutable {
        if (!reading_ || !control_)
            return;
        if (++ticks >= QuietProgressTicks)
            emit readProgress(control_->done.load(), control_->total.load());
    });
    // The list may already be busy when the follower is made, and stateChanged tells only of later
    // changes, so the hold is set once here.
    holdWhileBusy();
}

FolderFollower::~FolderFollower()
{
    // Cancelling comes before the wait, so that closing need not sit through the rest of a long
    // read.
    if (control_)
        control_->cancel();
    read_.waitForFinished();
}

void FolderFollower::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (enabled_)
        followListed();
    else
        stop();
}

void FolderFollower::followListed()
{
    // Rows, counts and reads left from the folder followed before are dropped first, even when
    // nothing is to be followed afterwards.
    stop();
    if (!enabled_ || list_.listedFolder().empty())
        return;
    // The logs that the filter steps removed are listed too: they are no new logs.
    watch_->follow(list_.listedFolder(), list_.loadedNames());
}

void FolderFollower::stop()
{
    // Cancelling does not wait for the worker, so its result may still arrive. The new number
    // makes readDone and pending retry timers ignore it, and the members can be cleared right
    // away.
    ++generation_;
    watch_->stop();
    if (control_)
        control_->cancel();
    reading_ = false;
    applying_ = false;
    progress_->stop();
    toApply_.clear();
    broughtIn_ = partsTotal_ = 0;
    newCount_ = 0;
    changedCount_ = goneCount_ = renamedCount_ = 0;
}

bool FolderFollower::busy() const
{
    return reading_ || applying_ || watch_->busy();
}

void FolderFollower::holdWhileBusy()
{
    watch_->setHeld(list_.busy());
}

void FolderFollower::take(const FolderChanges& changes)
{
    // Both counts stay in members until finish, since reading the other logs may take a while and
    // one message covers the whole report.
    renamedCount_ = list_.renameLogs(changes.renamed);
    goneCount_ = list_.removeLogs(changes.removed);
    std::vector<std::filesystem::path> names = changes.added;
    names.insert(names.end(), changes.changed.begin(), changes.changed.end());
    if (names.empty()) {
        finish();
        return;
    }
    reading_ = true;
    control_ = std::make_shared<parallel::MapControl>();
    progress_->start();
    // New and changed names are read as one list; this set tells them apart again when the rows
    // are counted.
    const std::set<std::filesystem::path> added(changes.added.begin(), changes.added.end());
    // The lambda captures values and the shared control, not this, so the worker never reaches
    // into the follower or the list. The folder, the date order and whether best laps are wanted
    // are fixed as they stand now.
    read_.setFuture(QtConcurrent::run([folder = list_.listedFolder(), names = std::move(names), added,
                                       withBestLaps = list_.bestLapsFilled(), dateOrder = dateOrder_,
                                       control = control_, generation = generation_] {
        auto read = std::make_shared<Read>();
        read->generation = generation;
        std::vector<platform::ListedFile> candidates;
        for (const auto& name : names)
            candidates.push_back({name});
        // Without facts the Read goes back with no rows and zero counts, but with its generation
        // set, so readDone can still judge it.
        const auto facts = parallel::ReadListedLogs(folder, candidates, *control);
        if (!facts)
            return read;
        read->rows = BuildLogEntries(std::move(candidates), *facts, dateOrder);
        if (withBestLaps)
            ReadBestLapsInto(*read, folder, *control);
        for (const LogEntry& row : read->rows) {
            if (added.count(row.fileName))
                ++read->newCount;
            else
                ++read->changedCount;
        }
        return read;
    }));
}

void FolderFollower::readDone()
{
    const std::shared_ptr<Read> read = read_.result();
    if (!read || read->generation != generation_)
        return;
    reading_ = false;
    progress_->stop();
    newCount_ = read->newCount;
    changedCount_ = read->changedCount;
    toApply_ = std::move(read->rows);
    toApplyHasBestLaps_ = read->withBestLaps;
    applying_ = true;
    applyNext();
}

// The Best lap column was filled while the rows were read without it (a command read it
// meanwhile): their best laps are read before they go in, so that they sort and pass the
// lap-time range by them as every other row does.
void FolderFollower::readBestLapsFirst()
{
    applying_ = false;
    reading_ = true;
    // The rows and their counts travel in a fresh Read, so that readDone can take them back just
    // as after a first read. In the middle of a burst these are only the rows still waiting.
    auto read = std::make_shared<Read>();
    read->generation = generation_;
    read->rows = std::move(toApply_);
    toApply_.clear();
    read->newCount = newCount_;
    read->changedCount = changedCount_;
    control_ = std::make_shared<parallel::MapControl>();
    read_.setFuture(QtConcurrent::run([folder = list_.listedFolder(), read, control = control_] {
        ReadBestLapsInto(*read, folder, *control);
        return read;
    }));
}

// A part of the rows at a time, the window answering in between.
void FolderFollower::applyNext()
{
    if (!applying_)
        return;
    // The generation is captured when the timer is set, so a retry that fires after stop does
    // nothing, even if another folder is being followed by then.
    const auto again = [this, generation = generation_](int milliseconds) {
        QTimer::singleShot(milliseconds, this, [this, generation] {
            if (generation == generation_)
                applyNext();
        });
    };
    // The list is tested before every part, as a command may have started while the window was
    // answering between two parts.
    if (list_.busy()) {
        again(BusyRetryMilliseconds);
        return;
    }
    if (list_.bestLapsFilled() && !toApplyHasBestLaps_) {
        readBestLapsFirst();
        return;
    }
    // The total is taken before the first part, because toApply_ shrinks as parts go in. With 600
    // rows the parts are 250, 250 and 100, and progress reads 250, 500 and 600 of 600.
    if (broughtIn_ == 0)
        partsTotal_ = toApply_.size();
    const std::size_t count = std::min(RowsAtOnce, toApply_.size());
    std::vector<LogEntry> part(std::make_move_iterator(toApply_.begin()),
                               std::make_move_iterator(toApply_.begin() + static_cast<std::ptrdiff_t>(count)));
    toApply_.erase(toApply_.begin(), toApply_.begin() + static_cast<std::ptrdiff_t>(count));
    list_.putLogs(std::move(part));
    broughtIn_ += count;
    // A burst goes in a part at a time: how far it is shows until the last part is in.
    if (partsTotal_ > RowsAtOnce)
        emit readProgress(broughtIn_, partsTotal_);
    if (!toApply_.empty()) {
        // A timer of 0 ms goes back through the event loop, which lets waiting input and painting
        // run before the next part.
        again(0);
        return;
    }
    applying_ = false;
    broughtIn_ = partsTotal_ = 0;
    emit readEnded();
    finish();
}

void FolderFollower::finish()
{
    QStringList parts;
    if (newCount_ > 0)
        parts << tr("%n new log(s)", nullptr, static_cast<int>(newCount_));
    if (changedCount_ > 0)
        parts << tr("%n log(s) changed", nullptr, changedCount_);
    if (renamedCount_ > 0)
        parts << tr("%n log(s) renamed", nullptr, renamedCount_);
    if (goneCount_ > 0)
        parts << tr("%n log(s) gone", nullptr, goneCount_);
    // The counts are cleared before the signals go out, so the next report starts from zero. The
    // joined text is already built.
    newCount_ = 0;
    changedCount_ = goneCount_ = renamedCount_ = 0;
    if (!parts.isEmpty())
        emit reported(parts.join(QStringLiteral(", ")));
    // The watch is told even when there was nothing to report, since this ends the handling of its
    // changes.
    watch_->changesApplied();
}

}  // namespace lw
