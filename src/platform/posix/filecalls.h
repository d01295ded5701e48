#pragma once

// The system calls of the Linux file layer whose outcome depends on the file system beneath:
// renaming, the hidden mark and the trash. The tests put their own in their place to act out file systems
// that cannot be mounted there (FUSE, NFS and 9p without RENAME_NOREPLACE, the case-insensitive
// vfat and exFAT, a file system that drops user attributes).
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace lw::platform::posix {

struct FileCalls {
    // Each returns what the system call returns and leaves its error in errno.
    std::function<int(const char* from, const char* to)> renameNoReplace;  // renameat2(RENAME_NOREPLACE)
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> createExclusive;  // open(O_CREAT | O_EXCL): a descriptor
    std::function<int(const char* path)> unlink;
    std::function<int(const char* path, struct stat* status)> lstat;
    // fsetxattr on descriptor, an open file that path named; the path says which file it is.
    std::function<int(const char* path, int descriptor, const char* name, const void* value, std::size_t size)>
        setAttribute;
    // fremovexattr on descriptor, as setAttribute.
    std::function<int(const char* path, int descriptor, const char* name)> removeAttribute;
    std::function<ssize_t(const char* path, const char* name, void* value, std::size_t size)> getAttribute;
    // The freedesktop trash through GIO's g_file_trash: 0, or -1 with GIO's reason as an errno.
    std::function<int(const char* path)> trash;
};

// The calls in use: the system's own unless a test has replaced them.
FileCalls& Calls();
FileCalls SystemFileCalls();

}  // namespace lw::platform::posix
