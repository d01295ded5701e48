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
