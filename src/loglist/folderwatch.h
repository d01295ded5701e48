#pragma once

#include "loglist/folderchanges.h"

#include <QFutureWatcher>
#include <QObject>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QFileSystemWatcher;
class QTimer;

namespace lw {

class FolderListing;

// Follows one folder through the system's change notifications (QFileSystemWatcher). The
// notifications of a burst are gathered until the folder has been quiet for QuietTime, then the
// folder is listed once, off this thread, and compared with what is known of it (FolderListing).
// A log still being written is looked at again every QuietTime until it is still, since a write
// into a file does not notify its folder on every system. What was found is reported by
// changesFound; the next look waits until changesApplied(), so that the list never takes a
// second report before the first is in.
class FolderWatch : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds QuietTime{300};
    // How often the folder is looked for: a folder moved away notifies nothing on every system,
    // and one that went away notifies nothing when it returns.
    static constexpr std::chrono::milliseconds PresenceCheckTime{1000};

    // Asks the system to watch a folder through the watcher; false when the system refuses
    // (too many watches, a file system without notifications).
    using WatchRequest = std::function<bool(QFileSystemWatcher& watcher, const QString& folder)>;

    explicit FolderWatch(QObject* parent = nullptr);
    ~FolderWatch() override;

    // The request made of the system from now on; by default the watcher's addPath. Tests give
    // one that refuses, as a system may.
    void setWatchRequest(WatchRequest request) { watchRequest_ = std::move(request); }

    // Follows folder from now on, whose logs names were listed (by a load); any other log found
    // there is new. A look of the folder followed before is forgotten.
    void follow(const std::filesystem::path& folder, std::vector<std::filesystem::path> names);
    void stop();
    bool following() const { return following_; }
    const std::filesystem::path& folder() const { return folder_; }

    // While held, notifications are gathered and no look begins; the folder is looked at once
    // after it is released.
    void setHeld(bool held);
    // The changes last reported are in the list.
    void changesApplied();
    // Whether a look runs or its changes wait to be applied.
    bool busy() const { return looking_ || awaitingApply_; }

signals:
    void changesFound(const lw::FolderChanges& changes);
    // A look at the folder ended, whether it found anything or not.
    void looked();
    // The folder is gone (a drive unplugged, a share unreachable); folderBack when it returns.
    void folderLost();
    void folderBack();
    // The system refuses to watch the folder; said once a folder.
    void watchUnavailable();

private:
    struct Look;
    void notified();
    void schedule();
    void startLook();
    void lookDone();
    void lose();
    void checkPresence();
    bool watchFolder();

    QFileSystemWatcher* watcher_;
    WatchRequest watchRequest_;
    QTimer* quiet_;
    QTimer* presenceCheck_;
    QFutureWatcher<std::shared_ptr<Look>> look_;
    std::shared_ptr<FolderListing> listing_;
    std::filesystem::path folder_;
    bool following_ = false;
    bool held_ = false;
    bool notifiedSinceLook_ = false;
    bool settling_ = false;
    bool looking_ = false;
    bool awaitingApply_ = false;
    bool lost_ = false;
    bool unavailableSaid_ = false;
    unsigned generation_ = 0;
};

}  // namespace lw
