#include "operations/fileoperations.h"

#include "platform/platform.h"

#include <system_error>

namespace lw::operations {

Path SidecarName(const Path& logName)
{
    Path name = logName;
    return name.replace_extension(".ldx");
}

Path FindSidecar(const Path& logPath)
{
    for (const char* extension : {".ldx", ".LDX"}) {
        Path candidate = logPath;
        candidate.replace_extension(extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return {};
}

RenameResult RenameLog(const Path& logFolder, const Path& oldName, const Path& newName)
{
    if (newName.empty() || newName.native() == oldName.native())
        return RenameResult::Unchanged;
    if (oldName.empty() || !IsPlainFileName(newName))
        return RenameResult::Failed;
    if (!platform::RenameNoReplace(LogPath(logFolder, oldName), LogPath(logFolder, newName)))
        return RenameResult::Failed;
    return RenameResult::Renamed;
}

}  // namespace lw::operations
