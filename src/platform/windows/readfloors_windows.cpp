// The floors on Windows, through the calls the Windows layer and the log reader make:
// FindFirstFileExW, SetFileAttributesW where the listing shows an attribute to clear, CreateFileW
// shared for read, write and delete, and ReadFile at an offset.
#include "platform/readfloors.h"

#include "platform/readfloors_layout.h"
#include "platform/windows/win32.h"

#include <string>
#include <string_view>

namespace lw::platform::floors {

namespace {

// Any one of these bits in a listing makes MakeNormal rewrite the attributes; a log without them
// costs no extra call.
constexpr DWORD ClearedAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// The handle is opened without FILE_FLAG_OVERLAPPED, so ReadFile takes the position from the
// structure and still waits for the data. Offset 0x100000010 is split into OffsetHigh 1 and Offset
// 0x10. A short read counts as success: true promises at least one byte, not count bytes.
bool ReadAt(HANDLE file, std::uint64_t offset, void* buffer, std::size_t count)
{
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    return ReadFile(file, buffer, static_cast<DWORD>(count), &got, &position) && got > 0;
}

// Lends sum a reader bound to the open handle and closes the handle once sum returns, so the
// reader must not be kept beyond that call. A file that cannot be opened adds 0 to the total.
template <typename Sum>
std::uint64_t WithOpenFile(const std::wstring& path, Sum sum)
{
    // All three share modes are given so that a log another program holds open for writing can
    // still be read, and so that this handle does not block a rename or delete.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    const std::uint64_t value = sum([file](std::uint64_t offset, void* buffer, std::size_t count) {
        return ReadAt(file, offset, buffer, count);
    });
    CloseHandle(file);
    return value;
}

// "C:\logs" becomes "C:\logs\", while a folder ending in either separator stays as it is. An empty
// folder stays empty, which keeps the names relative to the current directory.
std::wstring FolderText(const Path& folder)
{
    std::wstring text = folder.native();
    if (!text.empty() && text.back() != L'\\' && text.back() != L'/')
        text += L'\\';
    return text;
}

// The ending is compared by exact case: "a.ld" passes, "a.LD" does not. The length test comes
// first because substr would otherwise start from a wrapped, huge position.
bool IsLog(const WIN32_FIND_DATAW& entry)
{
    if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM))
        return false;
    const std::wstring_view name(entry.cFileName);
    return name.size() >= 3 && name.substr(name.size() - 3) == L".ld";
}

// The attributes come from the directory listing, which saves asking the system for them again.
void MakeNormal(const std::wstring& path, DWORD attributes)
{
    if (attributes & ClearedAttributes)
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

std::uint64_t ReadHeaderAndEvent(const std::wstring& path)
{
    return WithOpenFile(path, [](auto read) { return HeaderAndEventSum(read); });
}

std::uint64_t ReadLapTable(const std::wstring& path, bool signatureWindow)
{
    return WithOpenFile(path, [signatureWindow](auto read) { return LapTableSum(read, signatureWindow); });
}

struct ListedLog {
    std::wstring path;
    DWORD attributes;
};

// Gathers the logs before any is read, because SumOnThreads works from a count and an index. A
// folder that cannot be listed gives an empty list.
std::vector<ListedLog> ListLogs(const Path& logFolder)
{
    std::vector<ListedLog> logs;
    const std::wstring folder = FolderText(logFolder);
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileExW((folder + L'*').c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                     nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return logs;
    do {
        if (IsLog(entry))
            logs.push_back({folder + entry.cFileName, entry.dwFileAttributes});
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return logs;
}

}  // namespace

// With 0 or 1 threads the logs are read while the folder is still being listed, in one reused path
// buffer; with more, the listing is finished first.
std::uint64_t LoadFloor(const Path& logFolder, unsigned threads)
{
    if (threads > 1) {
        const auto logs = ListLogs(logFolder);
        return SumOnThreads(logs.size(), threads, [&logs](std::size_t i) {
            MakeNormal(logs[i].path, logs[i].attributes);
            return ReadHeaderAndEvent(logs[i].path);
        });
    }
    std::wstring path = FolderText(logFolder);
    const auto folderLength = path.size();
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileExW((path + L'*').c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                     nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    std::uint64_t sum = 0;
    do {
        // In a do-while loop, continue goes on to the FindNextFileW condition, so a skipped entry
        // still moves the search forward.
        if (!IsLog(entry))
            continue;
        path.resize(folderLength);
        path += entry.cFileName;
        MakeNormal(path, entry.dwFileAttributes);
        sum += ReadHeaderAndEvent(path);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return sum;
}

// The names come from the caller, so nothing is listed and no attribute is touched. Threads build
// a path of their own for each name; the single-threaded loop cuts one buffer back to the folder
// each time.
std::uint64_t LapTableFloor(const Path& logFolder, const std::vector<Path>& names, bool signatureWindow,
                            unsigned threads)
{
    if (threads > 1) {
        const std::wstring folder = FolderText(logFolder);
        return SumOnThreads(names.size(), threads, [&](std::size_t i) {
            return ReadLapTable(folder + names[i].native(), signatureWindow);
        });
    }
    std::uint64_t sum = 0;
    std::wstring path = FolderText(logFolder);
    const auto folderLength = path.size();
    for (const auto& name : names) {
        path.resize(folderLength);
        path += name.native();
        sum += ReadLapTable(path, signatureWindow);
    }
    return sum;
}

}  // namespace lw::platform::floors
