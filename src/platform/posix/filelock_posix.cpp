#include "platform/filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lw::platform {

FileLock FileLock::TryLock(const std::filesystem::path& lockFile)
{
    // flock belongs to the open file: a second open of the same file in this process is refused
    // as another process would be.
    const int descriptor = open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return {};
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        close(descriptor);
        return {};
    }
    return FileLock(descriptor, lockFile);
}

void FileLock::Release()
{
    if (handle_ != kNone)
        close(static_cast<int>(handle_));
    handle_ = kNone;
}

void FileLock::RemoveAndRelease()
{
    if (handle_ != kNone)
        unlink(file_.c_str());
    Release();
}

}  // namespace lw::platform
