#pragma once

#include <cstdint>
#include <filesystem>

// A lock that lives as long as its holder: the system lets it go when the process ends, however it
// ends (flock on Linux, a file opened without sharing on Windows). No Qt here.
namespace lw::platform {

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock of lockFile, making the file when it is missing. Not held (held() false)
    // when another process, or another FileLock of this one, holds it, or the file cannot be made.
    static FileLock TryLock(const std::filesystem::path& lockFile);

    bool held() const { return handle_ != kNone; }
    // Removes the lock file and lets the lock go.
    void RemoveAndRelease();

private:
    static constexpr std::intptr_t kNone = -1;
    explicit FileLock(std::intptr_t handle, std::filesystem::path file) : handle_(handle), file_(std::move(file)) {}
    void Release();

    std::intptr_t handle_ = kNone;
    std::filesystem::path file_;
};

}  // namespace lw::platform
