#include "platform/filelock.h"

#include "platform/windows/win32.h"

namespace lw::platform {

FileLock FileLock::TryLock(const std::filesystem::path& lockFile)
{
    // Opened without sharing: every other open of the file fails until this handle is closed.
    const HANDLE handle = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    return FileLock(reinterpret_cast<std::intptr_t>(handle), lockFile);
}

void FileLock::Release()
{
    if (handle_ != kNone)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = kNone;
}

void FileLock::RemoveAndRelease()
{
    if (handle_ == kNone)
        return;
    // A file is removed once its last handle closes; the lock's own handle may delete it.
    FILE_DISPOSITION_INFO disposition{TRUE};
    SetFileInformationByHandle(reinterpret_cast<HANDLE>(handle_), FileDispositionInfo, &disposition,
                               sizeof disposition);
    Release();
}

}  // namespace lw::platform
