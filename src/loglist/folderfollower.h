#pragma once

#include "loglist/folderchanges.h"
#include "loglist/logentry.h"
#include "loglist/storeddate.h"
#include "parallel/parallelmap.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

class QTimer;

namespace lw {

class FolderWatch;
class LogList;

// The log list follows its folder: what the watch finds is brought into the rows. Renamed and
// removed logs change their rows at once; new and changed logs are read off the window's thread
// (as a load reads them, with their best laps when the Best lap column was filled) and go into the
// list RowsAtOnce at a time, so that a burst of many new logs never holds the window up for long.
// Nothing is applied while a command runs or the Interpreter is open: the watch is held, and a
// read that ends meanwhile waits for the list to be free.
class FolderFollower : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t RowsAtOnce = 250;

    explicit FolderFollower(LogList& list, QObject* parent = nullptr);
    ~FolderFollower() override;

    // Whether the folder is followed at all ("Follow the log folder" in Options).
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    void setDateOrder(DateOrder order) { dateOrder_ = order; }
    // A load listed the list's folder: it is followed from its rows on.
    void followListed();
    void stop();
    FolderWatch& watch() const { return *watch_; }
    // Whether changes found are still being read or brought in.
    bool busy() const;

    // What one look found and read, handed over from the reads off the window's thread.
    struct Read;

signals:
    // What came and went, for the status bar: "1 new log", "2 logs gone".
    void reported(const QString& text);
    // A note that stays until the next: the folder went away, came back, cannot be watched.
    void noted(const QString& text);
    // done of total new or changed logs read, then, for a burst that goes in part by part, done
    // of total in the list.
    void readProgress(std::size_t done, std::size_t total);
    // The logs read are in the list.
    void readEnded();

private:
    void take(const FolderChanges& changes);
    void readDone();
    void readBestLapsFirst();
    void applyNext();
    void finish();
    void holdWhileBusy();

    LogList& list_;
    FolderWatch* watch_;
    QFutureWatcher<std::shared_ptr<Read>> read_;
    QTimer* progress_;
    std::shared_ptr<parallel::MapControl> control_;
    std::vector<LogEntry> toApply_;
    std::size_t broughtIn_ = 0;
    std::size_t partsTotal_ = 0;
    std::size_t newCount_ = 0;
    int changedCount_ = 0;
    int goneCount_ = 0;
    int renamedCount_ = 0;
    bool enabled_ = true;
    bool reading_ = false;
    bool applying_ = false;
    // Whether the rows to apply carry their best laps.
    bool toApplyHasBestLaps_ = false;
    DateOrder dateOrder_ = DateOrder::Automatic;
    unsigned generation_ = 0;
};

}  // namespace lw
