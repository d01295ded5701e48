#pragma once

#include <filesystem>
#include <utility>
#include <vector>

namespace lw {

// What changed in the listed folder since it was last looked at, by file name exactly as the
// listing gives it. Only files that have been still for a while are added or changed.
struct FolderChanges {
    std::vector<std::filesystem::path> added;
    std::vector<std::filesystem::path> changed;   // size or time of the last write differ
    std::vector<std::filesystem::path> removed;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> renamed;   // from, to

    bool empty() const { return added.empty() && changed.empty() && removed.empty() && renamed.empty(); }
};

}  // namespace lw
