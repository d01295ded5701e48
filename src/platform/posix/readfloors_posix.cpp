// The floors on Linux: readdir, lstat and removexattr of making a log normal, open and pread.
#include "platform/readfloors.h"

#include "platform/readfloors_layout.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace lw::platform::floors {

namespace {

// Lets sum read the file through a callback and closes it afterwards; a file that cannot be opened
// counts as 0 and so adds nothing to a total.
template <typename Sum>
std::uint64_t WithOpenFile(const std::string& path, Sum sum)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const std::uint64_t value = sum([fd](std::uint64_t offset, void* buffer, std::size_t count) {
        // One byte is enough for true, so a read cut short by the end of the file still succeeds;
        // at or past the end pread gives 0 and the answer is false.
        return pread(fd, buffer, count, static_cast<off_t>(offset)) > 0;
    });
    close(fd);
    return value;
}

// Gives a prefix that takes a name directly: "/logs" becomes "/logs/". An empty folder stays
// empty, since a lone slash would mean the root.
std::string FolderText(const Path& folder)
{
    std::string text = folder.native();
    if (!text.empty() && text.back() != '/')
        text += '/';
    return text;
}

// Case counts: "a.ld" passes, "a.LD" does not.
bool IsLogName(const char* name)
{
    const std::size_t length = std::strlen(name);
    return length >= 3 && std::strcmp(name + length - 3, ".ld") == 0;
}

// Both results are ignored, so a file without the attribute is no failure. The attribute is really
// removed: a run changes the files.
void MakeNormalAndStat(const std::string& path)
{
    struct stat status {};
    lstat(path.c_str(), &status);
    removexattr(path.c_str(), "user.DOSATTRIB");
}

std::uint64_t ReadHeaderAndEvent(const std::string& path)
{
    return WithOpenFile(path, [](auto read) { return HeaderAndEventSum(read); });
}

std::uint64_t ReadLapTable(const std::string& path, bool signatureWindow)
{
    return WithOpenFile(path, [signatureWindow](auto read) { return LapTableSum(read, signatureWindow); });
}

std::vector<std::string> LogPaths(const Path& logFolder)
{
    std::vector<std::string> paths;
    DIR* directory = opendir(logFolder.c_str());
    if (!directory)
        return paths;
    const std::string folder = FolderText(logFolder);
    while (const dirent* entry = readdir(directory)) {
        if (IsLogName(entry->d_name))
            paths.push_back(folder + entry->d_name);
    }
    closedir(directory);
    return paths;
}

}  // namespace

std::uint64_t LoadFloor(const Path& logFolder, unsigned threads)
{
    // With several threads the paths are gathered first, because the work is handed out by index;
    // otherwise each file is handled as readdir yields it.
    if (threads > 1) {
        const auto paths = LogPaths(logFolder);
        return SumOnThreads(paths.size(), threads, [&paths](std::size_t i) {
            MakeNormalAndStat(paths[i]);
            return ReadHeaderAndEvent(paths[i]);
        });
    }
    DIR* directory = opendir(logFolder.c_str());
    if (!directory)
        return 0;
    std::uint64_t sum = 0;
    std::string path = FolderText(logFolder);
    const auto folderLength = path.size();
    while (const dirent* entry = readdir(directory)) {
        if (!IsLogName(entry->d_name))
            continue;
        // With "/logs/" the length is 6, so "/logs/a.ld" is cut back to the slash before the next
        // name follows in the same buffer.
        path.resize(folderLength);
        path += entry->d_name;
        MakeNormalAndStat(path);
        sum += ReadHeaderAndEvent(path);
    }
    closedir(directory);
    return sum;
}

// Takes the names as given, without listing the folder or checking the extension.
std::uint64_t LapTableFloor(const Path& logFolder, const std::vector<Path>& names, bool signatureWindow,
                            unsigned threads)
{
    if (threads > 1) {
        const std::string folder = FolderText(logFolder);
        return SumOnThreads(names.size(), threads, [&](std::size_t i) {
            return ReadLapTable(folder + names[i].native(), signatureWindow);
        });
    }
    std::uint64_t sum = 0;
    std::string path = FolderText(logFolder);
    const auto folderLength = path.size();
    for (const auto& name : names) {
        path.resize(folderLength);
        path += name.native();
        sum += ReadLapTable(path, signatureWindow);
    }
    return sum;
}

}  // namespace lw::platform::floors
