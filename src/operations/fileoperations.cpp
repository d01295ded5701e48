#include "operations/fileoperations.h"

#include "platform/platform.h"

#include <string_view>
#include <system_error>

namespace lw::operations {

namespace {

#ifdef _WIN32
// A colon would name a drive or a stream of the file: either way not a file of this folder.
constexpr std::wstring_view kForbiddenInName{L"/\\:\0", 4};
#else
constexpr std::string_view kForbiddenInName{"/\0", 2};
#endif

bool EndsWithSeparator(const Path::string_type& text)
{
    if (text.empty())
        return false;
    const auto last = text.back();
#ifdef _WIN32
    return last == L'\\' || last == L'/';
#else
    return last == '/';
#endif
}

}  // namespace

bool IsPlainFileName(const Path& name)
{
    const auto& text = name.native();
    if (text.empty() || text.find_first_of(kForbiddenInName.data(), 0, kForbiddenInName.size()) != text.npos)
        return false;
    return name != "." && name != "..";
}

// A folder typed without its trailing separator gets one, so that the path names the file in it
// rather than a sibling of the folder.
Path LogPath(const Path& logFolder, const Path& fileName)
{
    auto text = logFolder.native();
    if (!text.empty() && !EndsWithSeparator(text))
        text += Path::preferred_separator;
    text += fileName.native();
    return Path(text);
}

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
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(candidate, error)))
            return candidate;
    }
    return {};
}

bool DeleteLog(const Path& logFolder, const Path& fileName)
{
    if (fileName.empty())
        return false;
    const Path log = LogPath(logFolder, fileName);
    const Path sidecar = FindSidecar(log);
    if (!platform::DeleteFile(log))
        return false;
    if (!sidecar.empty())
        platform::DeleteFile(sidecar);
    return true;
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
