#pragma once

#include <filesystem>

namespace lw::operations {

// The path made absolute against the current directory, and on Windows against the current
// drive as well (a rooted path without a drive, a drive without a root). A trailing separator
// stays; an empty path, or one that cannot be made absolute, stays as it is.
std::filesystem::path AbsolutePath(const std::filesystem::path& path);

}  // namespace lw::operations
