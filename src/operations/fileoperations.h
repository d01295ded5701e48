#pragma once

#include <filesystem>

namespace lw::operations {

using Path = std::filesystem::path;

// The path of a log: the folder text followed directly by the file name.
Path LogPath(const Path& logFolder, const Path& fileName);

// A name that stays within its folder: not empty, no path separator (nor, on Windows, a drive
// or stream colon), no NUL, neither "." nor "..".
bool IsPlainFileName(const Path& name);

// The name of a log's sidecar, the .ldx file of the same base name in which MoTeC's other writers
// keep its laps: "a.ld" -> "a.ldx".
Path SidecarName(const Path& logName);

// The sidecar of the log at logPath when one lies beside it (".ldx", or ".LDX"), a regular file and
// no link; empty otherwise.
Path FindSidecar(const Path& logPath);

// Deletes one log for good (no recycle bin), and its sidecar with it. False when the log could not
// be deleted.
bool DeleteLog(const Path& logFolder, const Path& fileName);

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
