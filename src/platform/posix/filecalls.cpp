#include "platform/posix/filecalls.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>

namespace lw::platform::posix {

FileCalls SystemFileCalls()
{
    FileCalls calls;
    calls.renameNoReplace = [](const char* from, const char* to) {
        return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
    };
    calls.rename = [](const char* from, const char* to) { return std::rename(from, to); };
    calls.createExclusive = [](const char* path) {
        return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    };
    calls.unlink = [](const char* path) { return ::unlink(path); };
    calls.lstat = [](const char* path, struct stat* status) { return ::lstat(path, status); };
    calls.setAttribute = [](const char* path, const char* name, const void* value, std::size_t size) {
        return ::setxattr(path, name, value, size, 0);
    };
    calls.getAttribute = [](const char* path, const char* name, void* value, std::size_t size) {
        return ::lgetxattr(path, name, value, size);
    };
    return calls;
}

FileCalls& Calls()
{
    static FileCalls calls = SystemFileCalls();
    return calls;
}

}  // namespace lw::platform::posix
