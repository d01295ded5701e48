#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace lw::platform {

// A file opened for reading only and never locked (on Windows shared for read, write and
// delete), so that the program writing it may go on. Only a regular file opens: a FIFO, a device
// or a reserved Windows name (nul, con) in its place would make the reads wait without end.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::filesystem::path& file);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return handle_ != NoHandle; }
    // The size when it was opened; 0 when it is not open.
    std::uint64_t size() const { return size_; }

    // Reads up to count bytes from offset into buffer and gives how many came: fewer at the end
    // of the file or after a read error, 0 when it is not open.
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const;

private:
    // A file descriptor, or a Windows HANDLE (whose invalid value is also -1).
    static constexpr std::intptr_t NoHandle = -1;
    std::intptr_t handle_ = NoHandle;
    std::uint64_t size_ = 0;
};

}  // namespace lw::platform
