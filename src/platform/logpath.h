#pragma once

#include <filesystem>

// Where a log of a folder lies, which names stay within their folder, and deleting a log for
// good: the system's own rules for names and separators.
namespace lw::platform {

// The path of a log: the folder text followed directly by the file name.
std::filesystem::path LogPath(const std::filesystem::path& logFolder, const std::filesystem::path& fileName);

// A name that stays within its folder: not empty, no path separator (nor, on Windows, a drive
// or stream colon), no NUL, neither "." nor "..".
bool IsPlainFileName(const std::filesystem::path& name);

// The name of a log's sidecar, the .ldx file of the same base name in which MoTeC's other writers
// keep its laps: "a.ld" -> "a.ldx".
std::filesystem::path SidecarName(const std::filesystem::path& logName);

// The sidecar of the log at logPath when one lies beside it (".ldx", or ".LDX"), a regular file and
// no link; empty otherwise.
std::filesystem::path FindSidecar(const std::filesystem::path& logPath);

// Deletes one log for good (no recycle bin), and its sidecar with it. False when the log could not
// be deleted.
bool DeleteLog(const std::filesystem::path& logFolder, const std::filesystem::path& fileName);

}  // namespace lw::platform
