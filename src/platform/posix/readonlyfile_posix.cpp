/*
 * Opens a regular file once in the constructor and serves positioned reads from that descriptor
 * until the destructor closes it. A failed open leaves handle_ at NoHandle, which readAt and the
 * destructor test first.
 */
#include "platform/readonlyfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lw::platform {

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& file)
{
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; it does nothing to a
    // regular file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat status {};
    // The type is checked on the open descriptor, so it holds for the very file that later reads
    // use.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return;
    }
    handle_ = fd;
    if (status.st_size > 0)
        size_ = static_cast<std::uint64_t>(status.st_size);
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (isOpen())
        ::close(static_cast<int>(handle_));
}

std::size_t ReadOnlyFile::readAt(std::uint64_t offset, void* buffer, std::size_t count) const
{
    if (!isOpen())
        return 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        // pread may give fewer bytes than asked, so the loop goes on from offset + done.
        const ssize_t got =
            ::pread(static_cast<int>(handle_), bytes + done, count - done, static_cast<off_t>(offset + done));
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace lw::platform
