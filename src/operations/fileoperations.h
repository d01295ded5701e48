#pragma once

#include "platform/logpath.h"

#include <filesystem>

namespace lw::operations {

using Path = std::filesystem::path;

// The path of a log and of its sidecar, the names that stay within their folder, and deleting a
// log for good are the system's rules (see platform/logpath.h).
using platform::DeleteLog;
using platform::FindSidecar;
using platform::IsPlainFileName;
using platform::LogPath;
using platform::SidecarName;


// The name a log is renamed to: a plain name that does not end in ".ld" (in any letter case) gets
// it, so that the log stays a log to the folder's listing and to the Interpreter. Any other name
// is returned as it is, for RenameLog to refuse or leave alone.
Path WithLogExtension(const Path& typed);

enum class RenameResult {
    Unchanged,   // the new name is empty or equal to the old one: nothing was done
    Renamed,
    Failed,      // the name is taken, not a plain file name, or the file could not be renamed
};

// Renames a log within its folder, and its sidecar to the new base name. Never replaces another
// file and never moves a file out of the folder: a new name with a path separator, "." or ".."
// fails.
RenameResult RenameLog(const Path& logFolder, const Path& oldName, const Path& newName);

}  // namespace lw::operations
