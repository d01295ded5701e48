// Durable small files on Windows: write a temporary file, FlushFileBuffers it, and move it into
// place with MOVEFILE_WRITE_THROUGH, which returns only once the move is on the disk.
#include "platform/durablefile.h"

#include "platform/windows/win32.h"

#include <algorithm>

namespace lw::platform {

namespace {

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
    const std::filesystem::path temporary = file.native() + L".new";
    HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool written = WriteAll(handle, bytes) && FlushFileBuffers(handle);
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
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace lw::platform
