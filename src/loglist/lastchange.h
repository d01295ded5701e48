#pragma once

#include "platform/trash.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace lw {

// The one change to the logs that the user can take back: the last delete to the trash or the
// last rename. It names the files themselves, not rows, so that it outlives a Load/Refresh.
class LastChange {
public:
    using Path = std::filesystem::path;

    // What an undo did: the folder, the logs that are back under their names (a delete), or the
    // name a log had and the one it has again (a rename); and how many files could not go back
    // because their names were taken or the trash kept them.
    struct Undone {
        Path folder;
        std::vector<Path> restoredLogs;
        Path renamedFrom;
        Path renamedTo;
        int notUndone = 0;
    };

    void recordRename(const Path& folder, const Path& oldName, const Path& newName);
    // The files a delete moved to the trash, logs and what belongs to them.
    void recordTrashed(const Path& folder, std::vector<platform::TrashedFile> files);
    bool any() const { return kind_ != Kind::None; }

    // Takes the change back without ever replacing a file: a log whose name has been taken
    // meanwhile stays in the trash, and a rename back to a name taken is refused. The change is
    // forgotten either way; nullopt when there was none.
    std::optional<Undone> undo();

private:
    enum class Kind { None, Rename, Trash };

    Kind kind_ = Kind::None;
    Path folder_;
    Path oldName_;
    Path newName_;
    std::vector<platform::TrashedFile> trashed_;
};

}  // namespace lw
