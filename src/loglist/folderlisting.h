#pragma once

#include "loglist/folderchanges.h"
#include "platform/platform.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace lw {

// What the list knows of its folder's logs (name, size, time of the last write), and the logs
// that are still being written. Each look at the folder is compared with it: a log that is gone
// is removed at once; a log that reappears under another name with the same size and time was
// renamed; a new or changed log is reported only once it has kept its size and time for
// StillTime (a log shorter than its header for LongStillTime, since a writer may have stopped
// for a moment between the name and the header), so that nothing is ever read half-written.
// Attributes are not compared: hiding and showing a log changes neither size nor time.
// A log's stamp includes its .ldx sidecar's (WithSidecarStamps): a sidecar that arrives, changes or
// goes makes its log a changed log, read again with the laps the sidecar gives.
class FolderListing {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds StillTime{1000};
    static constexpr std::chrono::milliseconds LongStillTime{5000};

    // The logs a load listed, their stamps not yet known: the first look takes their stamps
    // without reporting them, and reports every other log it finds as new. The names are only
    // kept here; the first look puts them in order, off the window's thread.
    void reset(std::vector<std::filesystem::path> names);
    // A whole listing of the folder (platform::ListLogFiles), taken at now.
    FolderChanges take(std::vector<platform::ListedFile> listing, Clock::time_point now);
    // A look at the logs still being written alone: each one's stamp now, nullopt when it is gone.
    FolderChanges takeStamps(const std::vector<std::pair<std::filesystem::path, std::optional<platform::FileStamp>>>& stamps,
                             Clock::time_point now);

    // Whether some log is still being written and has to be looked at again.
    bool settling() const { return !settling_.empty(); }
    std::vector<std::filesystem::path> settlingNames() const;
    std::size_t size() const { return known_.size() + listedNames_.size(); }

    // The stamp of a log whose sidecar has the stamp given: it differs from the log's own, and
    // from that with any other sidecar, in its time of the last write (the size stays the log's,
    // which tells a log shorter than its header).
    static platform::FileStamp WithSidecar(platform::FileStamp log, const std::optional<platform::FileStamp>& sidecar);
    // Each listed log's stamp with its sidecar's, from one more listing of folder (its sidecars
    // alone are looked at).
    static void WithSidecarStamps(const std::filesystem::path& folder, std::vector<platform::ListedFile>& listing);
    // One log's stamp with its sidecar's, nullopt when the log is gone.
    static std::optional<platform::FileStamp> StampWithSidecar(const std::filesystem::path& logPath);

private:
    struct KnownLog {
        std::filesystem::path name;
        platform::FileStamp stamp;
        bool stamped = false;
    };
    struct SettlingLog {
        platform::FileStamp stamp;
        Clock::time_point since;
        bool known = false;   // a changed log rather than a new one
    };
    // Keyed by the native name, the order the known logs are kept in.
    using NativeName = std::filesystem::path::string_type;

    // Whether the log has kept stamp long enough to be read; else it is (still) settling.
    bool settled(const std::filesystem::path& name, const platform::FileStamp& stamp, bool known, Clock::time_point now);
    void findRenames(FolderChanges& changes, std::vector<const platform::ListedFile*>& appeared,
                     std::vector<std::size_t>& vanished) const;
    void update(const FolderChanges& changes, const std::map<NativeName, platform::FileStamp>& stamps);
    void knowListedNames();

    std::vector<KnownLog> known_;   // by native name
    std::vector<std::filesystem::path> listedNames_;   // given by reset, not yet in known_
    std::map<NativeName, SettlingLog> settling_;
};

}  // namespace lw
