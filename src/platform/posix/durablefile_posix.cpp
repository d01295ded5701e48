// Durable small files on Linux: write a temporary file, fsync it, rename it into place, then
// fsync the folder, so that the new name itself is on the disk.
#include "platform/durablefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace lw::platform {

namespace {

bool WriteAll(int fd, std::string_view bytes)
{
    // One write may take only part of the bytes: if 60 of 100 are taken, the next round offers the
    // other 40. A call interrupted by a signal is repeated.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncFolderOf(const std::filesystem::path& file)
{
    // A bare file name has no parent path, and its folder is then the current one.
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

bool WriteFileDurably(const std::filesystem::path& file, std::string_view bytes)
{
    // The temporary lies in the same folder because rename cannot cross file systems.
    const std::filesystem::path temporary = file.native() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // The fsync must come before the rename, or a crash could leave the final name on incomplete
    // contents.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncFolderOf(file);
}

bool RemoveFileDurably(const std::filesystem::path& file)
{
    // A missing file counts as removed, and the folder is still synced, since an earlier removal
    // may not have reached the disk.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT)
        return false;
    return SyncFolderOf(file);
}

std::string ReadRegularFile(const std::filesystem::path& file, std::size_t largest)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string bytes;
    struct stat status {};
    // The type is checked on the open descriptor, not on the path, so the file checked is the very
    // one read.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        // With largest 4096, a file of 5000 bytes gives 4096 and one of 300 gives 300.
        bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(status.st_size), largest));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        // If the file shrank after fstat or a read failed, this cuts off the unfilled tail and
        // keeps what was read.
        bytes.resize(done);
    }
    ::close(fd);
    return bytes;
}

}  // namespace lw::platform
