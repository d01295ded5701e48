#pragma once

#include "platform/trash.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

// Deleting logs into the system's trash or for good. No Qt here.
namespace lw {

using Path = std::filesystem::path;

// Moves files to a trash together (a log and what belongs to it): every one goes, or none does.
// False when they are all still where they were.
using TrashStep = std::function<bool(const std::vector<Path>& files)>;

// The system's trash (see trash.h), every file made normal first, so that a log given back by the
// trash is never a hidden one. When one of the files cannot go, those already in the trash come
// back. Only regular files go: a folder or a link that has taken a log's place stays. Nothing
// when they all stay; otherwise where each went, in the order given.
std::optional<std::vector<platform::TrashedFile>> TrashTogether(const std::vector<Path>& files);
bool MoveToSystemTrash(const std::vector<Path>& files);

// Gives trashed files back their original places, each only where no file has taken its name
// meanwhile. False when one of them stays in the trash.
bool RestoreFromTrash(const std::vector<platform::TrashedFile>& files);

enum class DeleteMode {
    ToTrash,
    Permanently,
};

// DeletePermanently is 1: for good; any other value keeps a delete undoable.
DeleteMode DeleteModeOf(int deletePermanently);

// Removes one log from its folder, into the trash or for good, and its sidecar with it (the two
// trashed together). False when the log is still there.
bool RemoveLog(const Path& logFolder, const Path& fileName, DeleteMode mode, const TrashStep& trash);

}  // namespace lw
