#include "floors.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace lw::bench {

namespace {

constexpr std::size_t HeaderSize = 1800;
constexpr std::size_t EventTextWidth = 63;
constexpr std::size_t SignatureWindow = 101;
constexpr std::size_t LapBlockSize = 9;

std::uint32_t Pointer24(const unsigned char* bytes)
{
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16);
}

std::uint32_t UInt32(const unsigned char* bytes)
{
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t{bytes[3]} << 24);
}

}  // namespace

std::uint64_t ReadHeaderAndEvent(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    unsigned char header[HeaderSize] = {};
    unsigned char text[EventTextWidth] = {};
    std::uint64_t sum = pread(fd, header, sizeof header, 0) > 0 ? header[0] : 0;
    const std::uint32_t event = Pointer24(header + 36);
    for (std::uint32_t offset : {0u, 64u, 128u}) {
        if (event != 0 && pread(fd, text, sizeof text, event + offset) > 0)
            sum += text[0];
    }
    close(fd);
    return sum;
}

std::uint64_t ReadLapTable(const std::string& path, bool signatureWindow)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    unsigned char header[HeaderSize] = {};
    unsigned char block[SignatureWindow] = {};
    unsigned char table[4096] = {};
    std::uint64_t sum = 0;
    if (pread(fd, header, sizeof header, 0) > 0) {
        const std::uint32_t p = Pointer24(header + 20);
        const std::size_t blockOffset = signatureWindow ? 1 : 0;
        if (p != 0 && pread(fd, block, signatureWindow ? SignatureWindow : LapBlockSize, p - blockOffset) > 0) {
            const std::uint32_t first = UInt32(block + blockOffset);
            const std::uint32_t last = UInt32(block + blockOffset + 4);
            const std::size_t bytes = last >= first ? std::min<std::size_t>(last - first + 4, sizeof table) : 0;
            if (bytes > 0 && pread(fd, table, bytes, first) > 0)
                sum += UInt32(table);
        }
    }
    close(fd);
    return sum;
}

std::uint64_t LoadFloor(const std::filesystem::path& folder)
{
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return 0;
    std::uint64_t sum = 0;
    std::string path = folder.native();
    const auto folderLength = path.size();
    while (const dirent* entry = readdir(directory)) {
        const std::size_t length = std::strlen(entry->d_name);
        if (length < 3 || std::strcmp(entry->d_name + length - 3, ".ld") != 0)
            continue;
        path.resize(folderLength);
        path += entry->d_name;
        struct stat status {};
        lstat(path.c_str(), &status);
        removexattr(path.c_str(), "user.DOSATTRIB");
        sum += ReadHeaderAndEvent(path);
    }
    closedir(directory);
    return sum;
}

std::uint64_t LapTableFloor(const std::filesystem::path& logFolder, const std::vector<std::filesystem::path>& names,
                            bool signatureWindow)
{
    std::uint64_t sum = 0;
    std::string path = logFolder.native();
    const auto folderLength = path.size();
    for (const auto& name : names) {
        path.resize(folderLength);
        path += name.native();
        sum += ReadLapTable(path, signatureWindow);
    }
    return sum;
}

std::uint64_t FilterFloor(const std::vector<LogEntry>& rows, int column, const QString& value)
{
    std::uint64_t sum = 0;
    for (const auto& row : rows)
        sum += row.text[column] == value;
    return sum;
}

}  // namespace lw::bench
