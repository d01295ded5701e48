// Files on Linux. The hidden and system attributes live where Wine keeps them, in the extended
// attribute user.DOSATTRIB, so that a Windows program running under Wine sees them; read-only is
// the absence of every write permission, as Wine reads it.
#include "platform/platform.h"

#include "platform/posix/filecalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace lw::platform {

namespace {

constexpr const char* kDosAttributes = "user.DOSATTRIB";
// What Wine 8 writes for a file that is hidden and nothing else.
constexpr std::string_view kHiddenText = "0x2";

bool HasLogExtension(std::string_view name)
{
    if (name.size() < 3)
        return false;
    const auto ending = name.substr(name.size() - 3);
    return ending[0] == '.' && (ending[1] == 'l' || ending[1] == 'L') &&
           (ending[2] == 'd' || ending[2] == 'D');
}

// Wine's own reading: "0x" followed by hexadecimal digits; anything else holds no attributes.
std::uint32_t ParseDosAttributes(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    if (text.size() <= 2 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return 0;
    const std::string digits(text.substr(2));
    return static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
}

std::uint32_t ReadDosAttributes(const std::string& path)
{
    char buffer[64];
    const auto length = posix::Calls().getAttribute(path.c_str(), kDosAttributes, buffer, sizeof buffer);
    if (length <= 0)
        return 0;
    return ParseDosAttributes(std::string_view(buffer, static_cast<std::size_t>(length))) &
           (Hidden | System | Archive);
}

bool IsReadOnly(mode_t mode)
{
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

}  // namespace

std::vector<ListedFile> ListLogCandidates(const Path& folder)
{
    std::vector<ListedFile> candidates;
    std::unique_ptr<DIR, DirectoryCloser> directory(opendir(folder.c_str()));
    if (!directory)
        return candidates;
    while (const dirent* entry = readdir(directory.get())) {
        if (HasLogExtension(entry->d_name) && (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN))
            candidates.push_back({Path(entry->d_name), 0});
    }
    return candidates;
}

namespace {

FileStamp StampOfStatus(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// Symbolic links are left out even when they point to a log: the attributes would be set on the
// target, which may lie outside the folder.
std::optional<ListedFile> CheckedLogFile(const Path& folder, const ListedFile& candidate)
{
    std::string path = folder.native();
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += candidate.name.native();
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    std::uint32_t attributes = ReadDosAttributes(path);
    if (attributes & System)
        return std::nullopt;
    if (IsReadOnly(status.st_mode))
        attributes |= ReadOnly;
    return ListedFile{candidate.name, attributes, StampOfStatus(status)};
}

}  // namespace

std::optional<std::uint32_t> CheckLogCandidate(const Path& folder, const ListedFile& candidate)
{
    const auto checked = CheckedLogFile(folder, candidate);
    if (!checked)
        return std::nullopt;
    return checked->attributes;
}

std::vector<ListedFile> ListLogFiles(const Path& folder)
{
    std::vector<ListedFile> files;
    for (const ListedFile& candidate : ListLogCandidates(folder)) {
        if (auto checked = CheckedLogFile(folder, candidate))
            files.push_back(std::move(*checked));
    }
    return files;
}

std::optional<FileStamp> StampOf(const Path& file)
{
    struct stat status {};
    if (lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return StampOfStatus(status);
}

namespace {

// A log opened as itself: a name swapped for a symbolic link (or a FIFO) since it was listed
// opens nothing, so that a change reaches the listed file alone and never a link's target.
class OpenLog {
public:
    explicit OpenLog(const Path& file)
        : descriptor_(open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC))
    {
        if (descriptor_ >= 0 && (fstat(descriptor_, &status_) != 0 || !S_ISREG(status_.st_mode))) {
            close(descriptor_);
            descriptor_ = -1;
        }
    }
    ~OpenLog()
    {
        if (descriptor_ >= 0)
            close(descriptor_);
    }
    OpenLog(const OpenLog&) = delete;
    OpenLog& operator=(const OpenLog&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }
    const struct stat& status() const { return status_; }

private:
    int descriptor_ = -1;
    struct stat status_ {};
};

// Wine takes a file without its owner's write permission for read-only. The permission comes
// before the attribute: an ordinary user may change the attributes of a writable file only.
bool MakeWritable(const OpenLog& log)
{
    if (log.status().st_mode & S_IWUSR)
        return true;
    return fchmod(log.descriptor(), (log.status().st_mode & 07777) | S_IWUSR) == 0;
}

bool IsMarkedHidden(const OpenLog& log)
{
    char buffer[64];
    const auto length = fgetxattr(log.descriptor(), kDosAttributes, buffer, sizeof buffer);
    return length > 0 && (ParseDosAttributes(std::string_view(buffer, static_cast<std::size_t>(length))) & Hidden);
}

}  // namespace

bool SetNormal(const Path& file)
{
    const OpenLog log(file);
    if (!log.isOpen() || !MakeWritable(log))
        return false;
    // A file system without user attributes holds no hidden mark to remove.
    return posix::Calls().removeAttribute(file.c_str(), log.descriptor(), kDosAttributes) == 0 || errno == ENODATA ||
           errno == ENOTSUP;
}

// Hidden and nothing else, as on Windows, where a hidden file is no longer read-only. Where the
// mark cannot be set the file keeps its permissions as well.
bool SetHidden(const Path& file)
{
    const OpenLog log(file);
    if (!log.isOpen() || !MakeWritable(log))
        return false;
    // A file system may take the mark and keep nothing of it: only the mark read back counts.
    if (posix::Calls().setAttribute(file.c_str(), log.descriptor(), kDosAttributes, kHiddenText.data(),
                                    kHiddenText.size()) == 0 &&
        IsMarkedHidden(log))
        return true;
    fchmod(log.descriptor(), log.status().st_mode & 07777);
    return false;
}

bool DeleteFile(const Path& file)
{
    return unlink(file.c_str()) == 0;
}

namespace {

// FUSE file systems without it (ntfs-3g, exFAT), NFS and 9p refuse the flag itself.
bool RefusesNoReplace(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Without RENAME_NOREPLACE the new name is first taken by an empty file of our own: O_EXCL fails
// wherever the name is taken, on every file system (NFS from version 3 on), hard links or not.
// The rename then replaces that file alone; should it fail, the file goes again, unless it is no
// longer ours.
int RenameOverReservedName(const char* from, const char* to)
{
    const int reserved = posix::Calls().createExclusive(to);
    if (reserved < 0)
        return -1;
    struct stat placeholder {};
    const bool known = fstat(reserved, &placeholder) == 0;
    close(reserved);
    if (posix::Calls().rename(from, to) == 0)
        return 0;
    const int error = errno;
    struct stat now {};
    if (known && posix::Calls().lstat(to, &now) == 0 && SameFile(now, placeholder))
        posix::Calls().unlink(to);
    errno = error;
    return -1;
}

int RenameWithoutReplacing(const char* from, const char* to)
{
    if (posix::Calls().renameNoReplace(from, to) == 0)
        return 0;
    if (!RefusesNoReplace(errno))
        return -1;
    return RenameOverReservedName(from, to);
}

// On a case-insensitive file system (vfat, exFAT, ext4 with casefold) the new name of a case-only
// rename finds the file itself.
bool NamesTheSameFile(const Path& from, const Path& to)
{
    struct stat source {};
    struct stat target {};
    return posix::Calls().lstat(from.c_str(), &source) == 0 && posix::Calls().lstat(to.c_str(), &target) == 0 &&
           SameFile(source, target);
}

// Going through a name of our own renames the file where the system would take a rename onto
// itself for done. When the second step fails, the file gets its old name back.
bool RenameThroughTemporaryName(const Path& from, const Path& to)
{
    Path temporary = to;
    temporary += ".lapwarden-rename";
    if (RenameWithoutReplacing(from.c_str(), temporary.c_str()) != 0)
        return false;
    if (RenameWithoutReplacing(temporary.c_str(), to.c_str()) == 0)
        return true;
    RenameWithoutReplacing(temporary.c_str(), from.c_str());
    return false;
}

}  // namespace

bool RenameNoReplace(const Path& from, const Path& to)
{
    if (RenameWithoutReplacing(from.c_str(), to.c_str()) == 0)
        return true;
    return errno == EEXIST && NamesTheSameFile(from, to) && RenameThroughTemporaryName(from, to);
}

Path CurrentDirectory()
{
    std::unique_ptr<char, decltype(&std::free)> text(getcwd(nullptr, 0), &std::free);
    return text ? Path(text.get()) : Path();
}

bool SetCurrentDirectory(const Path& directory)
{
    return chdir(directory.c_str()) == 0;
}

wchar_t CurrentDrive()
{
    return 0;
}

void SetCurrentDrive(wchar_t)
{
}

}  // namespace lw::platform
