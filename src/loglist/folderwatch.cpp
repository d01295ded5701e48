#include "loglist/folderwatch.h"

#include "common/nativepath.h"
#include "loglist/folderlisting.h"
#include "operations/fileoperations.h"
#include "platform/platform.h"

#include <QFileSystemWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <system_error>

namespace lw {

namespace {

bool IsFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

}  // namespace

// One look at the folder, made off the window's thread on a listing no one else touches meanwhile.
struct FolderWatch::Look {
    unsigned generation = 0;
    bool whole = true;   // the whole folder, else only the logs still being written
    bool folderThere = true;
    bool settling = false;
    FolderChanges changes;
};

FolderWatch::FolderWatch(QObject* parent)
    : QObject(parent),
      watcher_(new QFileSystemWatcher(this)),
      watchRequest_([](QFileSystemWatcher& watcher, const QString& folder) { return watcher.addPath(folder); }),
      quiet_(new QTimer(this)),
      presenceCheck_(new QTimer(this))
{
    quiet_->setSingleShot(true);
    quiet_->setInterval(QuietTime);
    presenceCheck_->setInterval(PresenceCheckTime);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::notified);
    connect(quiet_, &QTimer::timeout, this, &FolderWatch::startLook);
    connect(presenceCheck_, &QTimer::timeout, this, &FolderWatch::checkPresence);
    connect(&look_, &QFutureWatcherBase::finished, this, &FolderWatch::lookDone);
}

FolderWatch::~FolderWatch()
{
    look_.waitForFinished();
}

void FolderWatch::follow(const std::filesystem::path& folder, std::vector<std::filesystem::path> names)
{
    stop();
    // A folder that cannot be watched is said once, not at every Load/Refresh.
    if (folder != folder_)
        unavailableSaid_ = false;
    folder_ = folder;
    listing_ = std::make_shared<FolderListing>();
    listing_->reset(std::move(names));
    following_ = true;
    // The first look takes the stamps of the listed logs and finds what came since the load listed them.
    notifiedSinceLook_ = true;
    presenceCheck_->start();
    if (!IsFolder(folder_)) {
        lose();
        return;
    }
    if (watchFolder())
        schedule();
}

void FolderWatch::stop()
{
    ++generation_;
    if (!watcher_->directories().isEmpty())
        watcher_->removePaths(watcher_->directories());
    quiet_->stop();
    presenceCheck_->stop();
    following_ = false;
    settling_ = false;
    awaitingApply_ = false;
    lost_ = false;
    listing_.reset();
}

bool FolderWatch::watchFolder()
{
    if (watchRequest_(*watcher_, FromNativePath(folder_)))
        return true;
    following_ = false;
    presenceCheck_->stop();
    if (!unavailableSaid_) {
        unavailableSaid_ = true;
        emit watchUnavailable();
    }
    return false;
}

void FolderWatch::setHeld(bool held)
{
    if (held_ == held)
        return;
    held_ = held;
    if (held_)
        quiet_->stop();
    else
        schedule();
}

void FolderWatch::changesApplied()
{
    awaitingApply_ = false;
    schedule();
}

void FolderWatch::notified()
{
    notifiedSinceLook_ = true;
    // Each notification of a burst puts the look off again.
    if (!held_ && !looking_ && !awaitingApply_ && following_ && !lost_)
        quiet_->start();
}

void FolderWatch::schedule()
{
    if (!following_ || lost_ || held_ || looking_ || awaitingApply_)
        return;
    if (notifiedSinceLook_ || settling_)
        quiet_->start();
}

void FolderWatch::startLook()
{
    if (!following_ || lost_ || held_ || looking_ || awaitingApply_)
        return;
    looking_ = true;
    const bool whole = notifiedSinceLook_;
    notifiedSinceLook_ = false;
    look_.setFuture(QtConcurrent::run([folder = folder_, listing = listing_, generation = generation_, whole] {
        auto look = std::make_shared<Look>();
        look->generation = generation;
        look->whole = whole;
        const auto now = FolderListing::Clock::now();
        if (whole) {
            auto files = platform::ListLogFiles(folder);
            FolderListing::WithSidecarStamps(folder, files);
            // An empty listing of a folder that went away meanwhile is no removal of its logs.
            look->folderThere = IsFolder(folder);
            if (look->folderThere)
                look->changes = listing->take(std::move(files), now);
        } else {
            std::vector<std::pair<std::filesystem::path, std::optional<platform::FileStamp>>> stamps;
            for (auto& name : listing->settlingNames())
                stamps.emplace_back(name, FolderListing::StampWithSidecar(operations::LogPath(folder, name)));
            look->changes = listing->takeStamps(stamps, now);
        }
        look->settling = listing->settling();
        return look;
    }));
}

void FolderWatch::lookDone()
{
    looking_ = false;
    const std::shared_ptr<Look> look = look_.result();
    if (!look || look->generation != generation_) {
        schedule();
        return;
    }
    if (!look->folderThere) {
        lose();
        return;
    }
    settling_ = look->settling;
    emit looked();
    if (!look->changes.empty()) {
        awaitingApply_ = true;
        emit changesFound(look->changes);
        return;
    }
    schedule();
}

// The list stays as it was; the folder is looked for until it is back.
void FolderWatch::lose()
{
    quiet_->stop();
    if (!watcher_->directories().isEmpty())
        watcher_->removePaths(watcher_->directories());
    if (!lost_) {
        lost_ = true;
        emit folderLost();
    }
}

void FolderWatch::checkPresence()
{
    const bool there = IsFolder(folder_);
    if (!lost_ && !there)
        lose();
    if (!lost_ || !there)
        return;
    lost_ = false;
    notifiedSinceLook_ = true;
    emit folderBack();
    if (watchFolder())
        schedule();
}

}  // namespace lw
