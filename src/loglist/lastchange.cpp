/*
 * Keeps a single undoable change: recording a rename or a non-empty delete replaces whatever was
 * held. undo() empties that slot before it works on the files, then reports through Undone what
 * came back and how many files did not.
 */
#include "loglist/lastchange.h"

#include "operations/fileoperations.h"

#include <system_error>
#include <utility>

namespace lw {

namespace {

// A trashed file whose name fails this test is still restored by undo(), only not listed in
// restoredLogs.
bool IsLogName(const std::filesystem::path& name)
{
    return operations::WithLogExtension(name) == name;
}

}  // namespace

void LastChange::recordRename(const Path& folder, const Path& oldName, const Path& newName)
{
    kind_ = Kind::Rename;
    folder_ = folder;
    oldName_ = oldName;
    newName_ = newName;
    trashed_.clear();
}

void LastChange::recordTrashed(const Path& folder, std::vector<platform::TrashedFile> files)
{
    // A delete that trashed nothing leaves the earlier change available to undo.
    if (files.empty())
        return;
    kind_ = Kind::Trash;
    folder_ = folder;
    trashed_ = std::move(files);
}

std::optional<LastChange::Undone> LastChange::undo()
{
    // Cleared before any file is touched, so a failed undo cannot be repeated.
    const Kind kind = std::exchange(kind_, Kind::None);
    if (kind == Kind::None)
        return std::nullopt;
    Undone undone;
    undone.folder = folder_;
    if (kind == Kind::Rename) {
        if (operations::RenameLog(folder_, newName_, oldName_) != operations::RenameResult::Renamed) {
            undone.notUndone = 1;
            return undone;
        }
        undone.renamedFrom = newName_;
        undone.renamedTo = oldName_;
        return undone;
    }
    // Each file goes back only where its name is free; the others stay in the trash.
    for (const platform::TrashedFile& file : std::exchange(trashed_, {})) {
        if (!platform::RestoreFromTrash(file)) {
            ++undone.notUndone;
            continue;
        }
        const Path name = file.original.filename();
        if (IsLogName(name))
            undone.restoredLogs.push_back(name);
    }
    return undone;
}

}  // namespace lw
