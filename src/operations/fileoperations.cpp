#include "operations/fileoperations.h"

#include "platform/platform.h"

#include <system_error>

namespace lw::operations {

Path WithLogExtension(const Path& typed)
{
    if (!IsPlainFileName(typed))
        return typed;
    const auto& text = typed.native();
    const auto lowered = [](auto character) {
        return character >= 'A' && character <= 'Z' ? static_cast<decltype(character)>(character - 'A' + 'a') : character;
    };
    const std::size_t size = text.size();
    if (size >= 3 && text[size - 3] == '.' && lowered(text[size - 2]) == 'l' && lowered(text[size - 1]) == 'd')
        return typed;
    return Path(text + Path(".ld").native());
}

// The sidecar keeps the letter case of its own extension; a name taken by another file makes the
// whole rename fail, and a sidecar that cannot follow takes the log back to its old name.
RenameResult RenameLog(const Path& logFolder, const Path& oldName, const Path& newName)
{
    if (newName.empty() || newName.native() == oldName.native())
        return RenameResult::Unchanged;
    if (oldName.empty() || !IsPlainFileName(newName))
        return RenameResult::Failed;
    const Path oldLog = LogPath(logFolder, oldName);
    const Path newLog = LogPath(logFolder, newName);
    const Path oldSidecar = FindSidecar(oldLog);
    Path newSidecar;
    if (!oldSidecar.empty()) {
        newSidecar = newLog;
        newSidecar.replace_extension(oldSidecar.extension());
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(newSidecar, error)))
            return RenameResult::Failed;
    }
    if (!platform::RenameNoReplace(oldLog, newLog))
        return RenameResult::Failed;
    if (!oldSidecar.empty() && !platform::RenameNoReplace(oldSidecar, newSidecar)) {
        platform::RenameNoReplace(newLog, oldLog);
        return RenameResult::Failed;
    }
    return RenameResult::Renamed;
}

}  // namespace lw::operations
