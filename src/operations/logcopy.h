#pragma once

#include <filesystem>
#include <string>

namespace lw::operations {

using Path = std::filesystem::path;

enum class CopyOutcome {
    Copied,         // the log (and its sidecar) now lie in the target folder under copiedAs
    AlreadyThere,   // a file of the same name, or of a name numbered for it, holds the same bytes
    Failed,         // nothing new is left in the target folder; reason says why
};

struct CopyResult {
    CopyOutcome outcome = CopyOutcome::Failed;
    Path copiedAs;          // the log's name in the target folder
    std::string reason;     // the system's words for a failure
};

// Copies logFolder/fileName, and the sidecar of the same base name when one lies beside it, into
// targetFolder without ever replacing a file there. A same-named file with the same bytes counts
// as already there; a different one makes the copy take the name with " (2)", " (3)" … before the
// extension. Each file is written under a temporary name and renamed once whole, so that a full
// disk or an unwritable folder leaves no half-written file; a copy keeps the modification time of
// its original.
CopyResult CopyLogInto(const Path& logFolder, const Path& fileName, const Path& targetFolder);

}  // namespace lw::operations
