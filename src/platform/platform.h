#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

// The operating-system layer: everything Lapwarden asks of the file system and of processes.
// One interface; posix/ and windows/ implement it. No Qt here.
namespace lw::platform {

using Path = std::filesystem::path;

// File attribute bits as Windows numbers them (and as Wine keeps them in user.DOSATTRIB).
enum Attribute : std::uint32_t {
    ReadOnly = 0x1,
    Hidden = 0x2,
    System = 0x4,
    Archive = 0x20,
};

// What tells whether a file changed since it was last looked at: its size and the time of its
// last write, in the system's own units. Neither changes when only its attributes do.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0;

    bool operator==(const FileStamp&) const = default;
};

struct ListedFile {
    Path name;                    // exactly as the directory gives it, without the folder
    std::uint32_t attributes = 0;
    FileStamp stamp{};            // given by ListLogFiles; ListLogCandidates may leave it empty
};

// The regular files of folder whose names end in ".ld" in any letter case, hidden ones included,
// system files and folders excluded, in the order the directory gives them. Empty when the
// folder does not exist or cannot be listed.
std::vector<ListedFile> ListLogFiles(const Path& folder);

// The size and last write of a regular file (no symbolic link), or nullopt when there is none.
std::optional<FileStamp> StampOf(const Path& file);

// ListLogFiles in two steps, so that the second may run on many threads at once: the entries of
// folder that may be logs, in directory order; then for each its attributes, or nullopt when it
// is no log to list after all (no regular file, a system file, gone meanwhile). Where the
// directory gives the attributes with the names (Windows), the second step makes no call.
std::vector<ListedFile> ListLogCandidates(const Path& folder);
std::optional<std::uint32_t> CheckLogCandidate(const Path& folder, const ListedFile& candidate);

// Clears read-only, hidden, system and archive. False when the attributes could not be changed.
bool SetNormal(const Path& file);
// Marks the file hidden. False when the attribute could not be set, or did not stay set.
bool SetHidden(const Path& file);

bool DeleteFile(const Path& file);

// Renames from to to (both in the same folder) without ever replacing an existing file.
bool RenameNoReplace(const Path& from, const Path& to);

// The current directory and drive. On Linux there are no drives: CurrentDrive() gives 0 and
// SetCurrentDrive does nothing.
Path CurrentDirectory();
bool SetCurrentDirectory(const Path& directory);
wchar_t CurrentDrive();
void SetCurrentDrive(wchar_t letter);

// What keeps a program from being started.
enum class StartProblem {
    None,
    Missing,      // no file of that name
    Unreachable,  // the file cannot be looked at (no permission on its folder)
    NotAFile,     // a folder or a device
    NotAProgram,  // neither executable nor a Windows program
    NoWine,       // a Windows program, and no wine on PATH to run it (Linux)
    NotStarted,   // the system refused to start it
    NoJournal,    // logs were to be hidden, and the journal that would bring them back could not be written
};

// Whether program can be started as RunAndWait and StartProcess start it: None, or what keeps
// it from starting. Looks at the file only.
StartProblem CheckProgram(const Path& program);

// Starts program (no shell, no arguments) with the current directory and environment, its window
// maximized, and returns when it has ended. A program that cannot be started returns false at
// once. While waiting, whileWaiting (when given) is called every few milliseconds, so that the
// caller's windows can keep painting.
bool RunAndWait(const Path& program, const std::function<void()>& whileWaiting = {});

// Starts program without waiting for it, maximized with focus. Returns its process id, or 0
// when it could not be started.
std::int64_t StartProcess(const Path& program);

// Activates the top-level window of the process (waiting a few seconds for it to appear) and
// sends it Alt+F, then Enter. False when no window was found or keys cannot be sent. While
// waiting, whileWaiting (when given) is called every few milliseconds.
bool SendAltFEnter(std::int64_t processId, const std::function<void()>& whileWaiting = {});

// Whether windows can be shown at all: on Linux an X display that answers, or a Wayland one; on
// Windows always.
bool HasDisplay();

}  // namespace lw::platform
