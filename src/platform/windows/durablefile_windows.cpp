// Durable small files on Windows: write a temporary file, FlushFileBuffers it, and move it into
// place with MOVEFILE_WRITE_THROUGH, which returns only once the move is on the disk.
#include "platform/durablefile.h"

#include "platform/windows/win32.h"

#include <algorithm>

namespace lw::platform {

namespace {

// Chunks of at most 1 MiB keep the length within a DWORD. WriteFile may take less than asked, so
// the loop sends the rest; a write of zero bytes counts as failure, or the loop might never end.
// Empty bytes succeed without a write.
bool WriteAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

bool WriteFileDurably(const std::filesystem::path& file, std::string_view bytes)
{
    // The temporary file lies in the target's own folder, and the target keeps its old contents
    // until the move. CREATE_ALWAYS overwrites a temporary file left behind earlier.
    const std::filesystem::path temporary = file.native() + L".new";
    HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool written = WriteAll(handle, bytes) && FlushFileBuffers(handle);
    // The handle shares nothing, so it must be closed before the file can be moved or deleted.
    const bool closed = CloseHandle(handle) != 0;
    if (!written || !closed ||
        !MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

bool RemoveFileDurably(const std::filesystem::path& file)
{
    if (DeleteFileW(file.c_str()))
        return true;
    const DWORD error = GetLastError();
    // A file that is already gone counts as removed.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::string ReadRegularFile(const std::filesystem::path& file, std::size_t largest)
{
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, not its target, so the attribute test
    // below sees the link and the answer is empty.
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    std::string bytes;
    BY_HANDLE_FILE_INFORMATION information{};
    LARGE_INTEGER size{};
    if (GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information) &&
        !(information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
        GetFileSizeEx(handle, &size)) {
        // A file longer than largest is cut to its first largest bytes, not refused.
        bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(size.QuadPart), largest));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
            DWORD got = 0;
            if (!ReadFile(handle, bytes.data() + done, chunk, &got, nullptr) || got == 0)
                break;
            done += got;
        }
        // Drops the zero bytes that resize left behind when reading stopped early.
        bytes.resize(done);
    }
    CloseHandle(handle);
    return bytes;
}

}  // namespace lw::platform
