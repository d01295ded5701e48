// The floors on Linux: readdir, lstat and removexattr of making a log normal, open and pread.
#include "readfloors.h"

#include "readfloors_layout.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace lw::platform::floors {

namespace {

template <typename Sum>
std::uint64_t WithOpenFile(const std::string& path, Sum sum)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const std::uint64_t value = sum([fd](std::uint64_t offset, void* buffer, std::size_t count) {
        return pread(fd, buffer, count, static_cast<off_t>(offset)) > 0;
    });
    close(fd);
    return value;
}

std::string FolderText(const Path& folder)
{
    std::string text = folder.native();
    if (!text.empty() && text.back() != '/')
        text += '/';
    return text;
}

bool IsLogName(const char* name)
{
    const std::size_t length = std::strlen(name);
    return length >= 3 && std::strcmp(name + length - 3, ".ld") == 0;
}

}  // namespace

std::uint64_t LoadFloor(const Path& logFolder)
{
    DIR* directory = opendir(logFolder.c_str());
    if (!directory)
        return 0;
    std::uint64_t sum = 0;
    std::string path = FolderText(logFolder);
    const auto folderLength = path.size();
    while (const dirent* entry = readdir(directory)) {
        if (!IsLogName(entry->d_name))
            continue;
        path.resize(folderLength);
        path += entry->d_name;
        struct stat status {};
        lstat(path.c_str(), &status);
        removexattr(path.c_str(), "user.DOSATTRIB");
        sum += WithOpenFile(path, [](auto read) { return HeaderAndEventSum(read); });
    }
    closedir(directory);
    return sum;
}

std::uint64_t LapTableFloor(const Path& logFolder, const std::vector<Path>& names, bool signatureWindow)
{
    std::uint64_t sum = 0;
    std::string path = FolderText(logFolder);
    const auto folderLength = path.size();
    for (const auto& name : names) {
        path.resize(folderLength);
        path += name.native();
        sum += WithOpenFile(path, [signatureWindow](auto read) { return LapTableSum(read, signatureWindow); });
    }
    return sum;
}

}  // namespace lw::platform::floors
