/*
 * Fills a table of callables with the real system calls and hands out one shared, mutable copy of
 * it, created on first use. An entry assigned in that copy takes effect for everyone who goes
 * through it, from the next call on. Failures keep the convention of a C call, a negative result
 * with the reason in errno; the trash, which reports through a GError, is translated to it.
 */
#include "platform/posix/filecalls.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace lw::platform::posix {

namespace {

int ErrnoOf(const GError* error)
{
    // Codes are numbered per domain, so one from another domain could match a case below by
    // accident.
    if (error->domain != G_IO_ERROR)
        return EIO;
    switch (error->code) {
    case G_IO_ERROR_NO_SPACE: return ENOSPC;
    case G_IO_ERROR_PERMISSION_DENIED: return EACCES;
    case G_IO_ERROR_FILENAME_TOO_LONG: return ENAMETOOLONG;
    case G_IO_ERROR_NOT_FOUND: return ENOENT;
    case G_IO_ERROR_NOT_SUPPORTED: return ENOTSUP;
    default: return EIO;
    }
}

int TrashThroughGio(const char* path)
{
    GFile* file = g_file_new_for_path(path);
    GError* error = nullptr;
    const bool trashed = g_file_trash(file, nullptr, &error);
    g_object_unref(file);
    if (trashed)
        return 0;
    // A full disk, for instance, comes back as -1 with ENOSPC.
    errno = error ? ErrnoOf(error) : EIO;
    if (error)
        g_error_free(error);
    return -1;
}

}  // namespace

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
    // The flag 0 creates the attribute or replaces its old value.
    calls.setAttribute = [](const char*, int descriptor, const char* name, const void* value, std::size_t size) {
        return ::fsetxattr(descriptor, name, value, size, 0);
    };
    calls.removeAttribute = [](const char*, int descriptor, const char* name) {
        return ::fremovexattr(descriptor, name);
    };
    // lgetxattr reads a symbolic link itself, not its target.
    calls.getAttribute = [](const char* path, const char* name, void* value, std::size_t size) {
        return ::lgetxattr(path, name, value, size);
    };
    calls.trash = TrashThroughGio;
    return calls;
}

FileCalls& Calls()
{
    static FileCalls calls = SystemFileCalls();
    return calls;
}

}  // namespace lw::platform::posix
