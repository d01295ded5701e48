// The Recycle Bin through the shell, as Explorer's own delete uses it.
#include "platform/trash.h"

#include "platform/windows/recyclebin.h"
#include "platform/windows/win32.h"

#include <shellapi.h>

#include <string>

namespace lw::platform {

namespace {

// The system's own full path: it keeps a share's UNC name, which the compiler's library may take
// for a path on the current drive.
std::optional<Path> FullPath(const Path& file)
{
    const DWORD size = GetFullPathNameW(file.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return std::nullopt;
    std::wstring full(size, L'\0');
    const DWORD written = GetFullPathNameW(file.c_str(), size, full.data(), nullptr);
    if (written == 0 || written >= size)
        return std::nullopt;
    full.resize(written);
    return Path(full);
}

}  // namespace

std::optional<TrashedFile> MoveToTrash(const Path& file)
{
    const std::optional<Path> full = FullPath(file);
    if (!full)
        return std::nullopt;
    const Path& original = *full;
    const DWORD attributes = GetFileAttributesW(original.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return std::nullopt;
    // The shell takes a list of names, each ended by a NUL, the list by a second one.
    std::wstring names = original.native();
    names.push_back(L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = names.c_str();
    // A drive without a Recycle Bin would lose the file for good: the shell asks first.
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_WANTNUKEWARNING | FOF_NOERRORUI | FOF_SILENT;
    if (SHFileOperationW(&operation) != 0 || operation.fAnyOperationsAborted)
        return std::nullopt;
    if (GetFileAttributesW(original.c_str()) != INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    return TrashedFile{original, {}, {}};
}

// The Recycle Bin keeps where its files came from to itself: the shell finds the item by its
// original path and gives it back as Explorer's Restore does.
bool RestoreFromTrash(const TrashedFile& file)
{
    return RestoreRecycled(file.original) == RecycleBinRestore::Restored;
}

}  // namespace lw::platform
