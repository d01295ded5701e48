#pragma once

#include <filesystem>

namespace lw::operations {

// Whether the path names its file without a current directory or drive: a rooted path with its
// drive, or one that starts with two separators, a share's UNC name (\\server\share\...) or a
// device path (\\?\C:\...), which not every standard library counts as absolute.
bool IsAbsolutePath(const std::filesystem::path& path);

// The path made absolute against the current directory, and on Windows against the current
// drive as well (a rooted path without a drive, a drive without a root). A trailing separator
// stays; an empty path, an absolute one, or one that cannot be made absolute, stays as it is.
std::filesystem::path AbsolutePath(const std::filesystem::path& path);

}  // namespace lw::operations
