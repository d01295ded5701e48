#pragma once

#include <cstddef>
#include <filesystem>

// The Recycle Bin as the shell shows it to Explorer: its items, where each one was deleted from,
// and its own Restore. No Qt here.
namespace lw::platform {

enum class RecycleBinRestore {
    Restored,   // the file is back at its original path and gone from the Recycle Bin
    NotFound,   // no item of the Recycle Bin was deleted from that path
    Ambiguous,  // several were, and the shell gives no deletion times to tell the last one
    NameTaken,  // a file has the original path now: it is kept, the item stays in the bin
    Refused,    // the shell did not give the file back
};

// How many items of the Recycle Bin were deleted from `original` (an absolute path).
std::size_t CountRecycledFrom(const std::filesystem::path& original);

// Gives back the item last deleted from `original` through the shell's "undelete" verb, the
// Restore of Explorer's menu; never while a file has that path.
RecycleBinRestore RestoreRecycled(const std::filesystem::path& original);

}  // namespace lw::platform
