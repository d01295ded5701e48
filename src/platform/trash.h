#pragma once

#include <filesystem>
#include <optional>

// The system's trash: the freedesktop trash on Linux (the one the file managers write and read),
// the Recycle Bin on Windows. No Qt here.
namespace lw::platform {

using Path = std::filesystem::path;

// Where a trashed file went, enough to give it back.
struct TrashedFile {
    Path original;  // the absolute path the file had
    Path trashed;   // the file itself inside the trash; empty where the system keeps that apart
    Path info;      // the info file that names original; empty where the system keeps that apart
};

// Moves one regular file to the trash. The move counts only when the trash can give the file
// back: on Linux its info file must name the file's original path, or the file is put back where
// it was. Nothing (the file where it was) when the file is no regular file, the trash refuses it
// (no room, a name too long for an info file, a trash that cannot be written), or it could not be
// checked.
std::optional<TrashedFile> MoveToTrash(const Path& file);

// Puts a trashed file back at its original path and drops its info file. Never replaces a file
// that has taken the original name meanwhile: then, and whenever the move fails, the file stays
// in the trash and the answer is false.
bool RestoreFromTrash(const TrashedFile& file);

}  // namespace lw::platform
