#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// Small files that must survive a crash or a power cut: written whole or not at all, and on the
// disk before the call returns. No Qt here.
namespace lw::platform {

// Writes bytes into a new file beside file, flushes it to the disk (fsync, FlushFileBuffers) and
// puts it in file's place, replacing what was there. False, with file untouched, when any step
// fails.
bool WriteFileDurably(const std::filesystem::path& file, std::string_view bytes);

// Removes file and makes the removal reach the disk. True when the file is gone (or never was).
bool RemoveFileDurably(const std::filesystem::path& file);

// The first `largest` bytes of a regular file, opened without following a link and without
// waiting: a FIFO, a device or a folder in its place gives nothing, at once.
std::string ReadRegularFile(const std::filesystem::path& file, std::size_t largest);

}  // namespace lw::platform
