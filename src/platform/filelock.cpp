/*
 * Hands a lock from one FileLock to another, leaving the source at kNone so that the handle has
 * one owner.
 */
#include "platform/filelock.h"

#include <utility>

namespace lw::platform {

FileLock::~FileLock()
{
    Release();
}

FileLock::FileLock(FileLock&& other) noexcept
    : handle_(std::exchange(other.handle_, kNone)), file_(std::move(other.file_))
{
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    // Without this test, self-assignment would release the lock.
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, kNone);
        file_ = std::move(other.file_);
    }
    return *this;
}

}  // namespace lw::platform
