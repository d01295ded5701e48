#pragma once

#include <filesystem>
#include <functional>

namespace lw {

// Moves one file to a trash. False when the file stays where it is.
using TrashStep = std::function<bool(const std::filesystem::path& file)>;

// The system's trash through QFile::moveToTrash: the freedesktop trash on Linux, the Recycle Bin
// on Windows. Only a regular file goes; a folder or a link that has taken a log's place stays,
// and so does a file whose name Qt's text would not give back byte for byte.
bool MoveToSystemTrash(const std::filesystem::path& file);

enum class DeleteMode {
    ToTrash,
    Permanently,
};

// DeletePermanently is 1: for good; any other value keeps a delete undoable.
DeleteMode DeleteModeOf(int deletePermanently);

// Removes one log from its folder, into the trash or for good, and its sidecar with it. False when
// the log is still there.
bool RemoveLog(const std::filesystem::path& logFolder, const std::filesystem::path& fileName, DeleteMode mode,
               const TrashStep& trash);

}  // namespace lw
