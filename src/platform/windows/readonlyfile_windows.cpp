/*
 * Opens a disk file for shared reading and reads it at absolute offsets. A failed open or a device
 * leaves the object closed, and readAt then gives 0. The handle is kept as an integer, turned back
 * into a HANDLE for each use, and closed by the destructor.
 */
#include "platform/readonlyfile.h"

#include "platform/windows/win32.h"

#include <algorithm>

namespace lw::platform {

namespace {

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& file)
{
    HANDLE opened = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return;
    // A name such as nul.ld or con.ld opens a device, which may wait for input without end.
    if (GetFileType(opened) != FILE_TYPE_DISK) {
        CloseHandle(opened);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(opened);
    LARGE_INTEGER size{};
    // An empty file or a failed size query leaves size_ untouched, but the file stays open and
    // readable.
    if (GetFileSizeEx(opened, &size) && size.QuadPart > 0)
        size_ = static_cast<std::uint64_t>(size.QuadPart);
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (isOpen())
        CloseHandle(HandleOf(handle_));
}

std::size_t ReadOnlyFile::readAt(std::uint64_t offset, void* buffer, std::size_t count) const
{
    if (!isOpen())
        return 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        OVERLAPPED position{};
        const std::uint64_t at = offset + done;
        position.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
        position.OffsetHigh = static_cast<DWORD>(at >> 32);
        // ReadFile takes a 32-bit count, so a request is cut into pieces of at most 1 GiB; 3 GiB
        // needs at least three passes.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(HandleOf(handle_), bytes + done, chunk, &got, &position) || got == 0)
            break;
        done += got;
    }
    return done;
}

}  // namespace lw::platform
