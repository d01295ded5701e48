/*
 * Turns a journal of hidden logs into bytes and back, and replays one found on disk. Formatting
 * builds the whole text in memory from length-prefixed records before one durable write; parsing
 * peels records off the front until one is not whole. Replay matches the parsed names against the
 * folder's present listing, makes the matches normal, and removes the journal only if each of
 * those changes succeeded.
 */
#include "operations/hiddenjournal.h"

#include "operations/absolutepath.h"
#include "operations/fileoperations.h"
#include "platform/durablefile.h"
#include "platform/pathbytes.h"
#include "platform/platform.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <unordered_set>

namespace lw::operations {

namespace {

constexpr std::string_view kFirstLine = "Lapwarden hidden logs 1\n";
// A journal is a folder and some thousand names; more than this is no journal of ours, and
// only its beginning is read.
constexpr std::size_t kLargestJournal = 64u << 20;
// Nine digits reach 999,999,999, which fits even a 32-bit size, so a length plus one cannot
// overflow.
constexpr std::size_t kLongestLengthText = 9;

void AppendRecord(std::string& out, const Path& path)
{
    const std::string bytes = platform::NativePathBytes(path);
    out += std::to_string(bytes.size());
    out += ':';
    out += bytes;
    out += '\n';
}

// Takes one whole record off the front of rest; nothing when it is damaged or cut short.
std::optional<Path> TakeRecord(std::string_view& rest)
{
    const auto colon = rest.substr(0, kLongestLengthText + 1).find(':');
    if (colon == 0 || colon == std::string_view::npos)
        return std::nullopt;
    std::size_t length = 0;
    const auto* first = rest.data();
    const auto [end, error] = std::from_chars(first, first + colon, length);
    // The digits must run right up to the colon: "12x:" stops at the x and is refused.
    if (error != std::errc() || end != first + colon)
        return std::nullopt;
    const auto afterColon = rest.substr(colon + 1);
    // The length alone says where the bytes end, so a newline inside a name is plain data: in
    // "3:a\nb\n" the closing newline is looked for at index 3, not at the first one.
    if (afterColon.size() < length + 1 || afterColon[length] != '\n')
        return std::nullopt;
    auto path = platform::PathFromNativeBytes(afterColon.substr(0, length));
    if (path)
        rest = afterColon.substr(length + 1);
    return path;
}

std::string ReadJournal(const Path& journalFile)
{
    return platform::ReadRegularFile(journalFile, kLargestJournal);
}

// An empty folder, which a damaged journal yields, is not absolute and is turned down here.
bool IsExistingFolder(const Path& folder)
{
    std::error_code error;
    return IsAbsolutePath(folder) && std::filesystem::is_directory(folder, error);
}

}  // namespace

std::string FormatHiddenJournal(const HiddenJournal& journal)
{
    std::string out(kFirstLine);
    AppendRecord(out, journal.folder);
    for (const auto& name : journal.names)
        AppendRecord(out, name);
    return out;
}

HiddenJournal ParseHiddenJournal(std::string_view bytes)
{
    HiddenJournal journal;
    if (!bytes.starts_with(kFirstLine))
        return journal;
    bytes.remove_prefix(kFirstLine.size());
    const auto folder = TakeRecord(bytes);
    if (!folder)
        return journal;
    journal.folder = *folder;
    while (const auto name = TakeRecord(bytes))
        journal.names.push_back(*name);
    return journal;
}

bool WriteHiddenJournal(const Path& journalFile, const HiddenJournal& journal)
{
    return platform::WriteFileDurably(journalFile, FormatHiddenJournal(journal));
}

HiddenJournal ReadHiddenJournal(const Path& journalFile)
{
    return ParseHiddenJournal(ReadJournal(journalFile));
}

bool RemoveHiddenJournal(const Path& journalFile)
{
    return platform::RemoveFileDurably(journalFile);
}

bool ReplayHiddenJournal(const Path& journalFile)
{
    std::error_code error;
    // The link itself is looked at, so a dangling symbolic link still counts as a journal to be
    // dealt with.
    if (journalFile.empty() || !std::filesystem::exists(std::filesystem::symlink_status(journalFile, error)))
        return true;
    const HiddenJournal journal = ParseHiddenJournal(ReadJournal(journalFile));
    bool allNormal = true;
    if (IsExistingFolder(journal.folder)) {
        std::unordered_set<Path::string_type> named;
        for (const auto& name : journal.names) {
            if (IsPlainFileName(name))
                named.insert(name.native());
        }
        // Only what the folder itself lists is touched: no symbolic link, no folder, nothing
        // reached through a name that the listing would not give.
        for (const auto& file : platform::ListLogFiles(journal.folder)) {
            if (!named.contains(file.name.native()))
                continue;
            const Path log = LogPath(journal.folder, file.name);
            // SetNormal stands before the && so that one failure does not keep the remaining logs
            // from being tried.
            allNormal = platform::SetNormal(log) && allNormal;
            // A sidecar's failure is not counted and does not keep the journal.
            if (const Path sidecar = FindSidecar(log); !sidecar.empty())
                platform::SetNormal(sidecar);
        }
    }
    // With no usable folder nothing was tried and allNormal is still true, so an unreadable
    // journal is removed here instead of being replayed at each start.
    return allNormal && RemoveHiddenJournal(journalFile);
}

}  // namespace lw::operations
