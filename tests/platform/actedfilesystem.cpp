/*
 * Builds tables of file calls that act like a lesser file system, and swaps them into the platform
 * layer for one scope. ActOut starts from the system's own calls and replaces those that must
 * differ. For case-insensitive names, each replacement first passes its path through Lookup, which
 * scans the parent folder for the spelling on disk, and then works on the real file.
 */
#include "actedfilesystem.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace lw::test {

namespace {

namespace fs = std::filesystem;

// The file that a case-insensitive lookup finds for path, or path itself when there is none.
std::string Lookup(const char* path)
{
    const fs::path wanted(path);
    std::error_code error;
    // A folder that cannot be opened gives an empty range, so the path comes back as it was.
    for (const auto& entry : fs::directory_iterator(wanted.parent_path(), error)) {
        if (strcasecmp(entry.path().filename().c_str(), wanted.filename().c_str()) == 0)
            return entry.path().native();
    }
    return path;
}

bool Exists(const std::string& path)
{
    // lstat does not follow links, so a dangling link still counts as a taken name.
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    // Inode numbers are unique within one device only, so both must match.
    return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

int Fail(int error)
{
    errno = error;
    return -1;
}

}  // namespace

ScopedFileCalls::ScopedFileCalls(platform::posix::FileCalls calls) : saved_(platform::posix::Calls())
{
    // The calls in use were copied to saved_ before this, so nested scopes restore in reverse
    // order.
    platform::posix::Calls() = std::move(calls);
}

ScopedFileCalls::~ScopedFileCalls()
{
    platform::posix::Calls() = saved_;
}

platform::posix::FileCalls ActOut(ActedFileSystem system)
{
    auto calls = platform::posix::SystemFileCalls();
    if (!system.caseInsensitive) {
        if (system.refusesNoReplace)
            calls.renameNoReplace = [](const char*, const char*) { return Fail(EINVAL); };
        return calls;
    }
    calls.renameNoReplace = [system](const char* from, const char* to) {
        if (system.refusesNoReplace)
            return Fail(EINVAL);
        // This also refuses a case-only rename: for "race.ld" to "Race.ld", Lookup finds the
        // source itself.
        if (Exists(Lookup(to)))
            return Fail(EEXIST);
        return std::rename(Lookup(from).c_str(), to);
    };
    calls.rename = [](const char* from, const char* to) {
        const std::string source = Lookup(from);
        const std::string target = Lookup(to);
        if (SameFile(source, target))
            return 0;
        // Renaming onto "OTHER.ld" when "other.ld" exists must remove the old spelling, or the
        // real file system would keep both.
        if (target != to && Exists(target) && ::unlink(target.c_str()) != 0)
            return -1;
        return std::rename(source.c_str(), to);
    };
    calls.createExclusive = [](const char* path) {
        // O_EXCL below sees only the exact spelling, so other cases are checked here.
        if (Exists(Lookup(path)))
            return Fail(EEXIST);
        return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    };
    calls.unlink = [](const char* path) { return ::unlink(Lookup(path).c_str()); };
    calls.lstat = [](const char* path, struct stat* status) { return ::lstat(Lookup(path).c_str(), status); };
    return calls;
}

}  // namespace lw::test
