/*
 * Plain helpers that write, read and inspect files through the standard library and system calls,
 * so that tests can compare the platform layer with an independent view. Setup steps that fail
 * throw, while queries answer with a value. RunAsOrdinaryUser forks, because a process that gives
 * up root cannot take it back; only the exit status and changes to files reach the parent.
 */
#include "fileprobe.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace lw::test {

void WriteFile(const std::filesystem::path& path, const std::string& contents)
{
    std::ofstream file(path, std::ios::binary);
    file << contents;
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::optional<std::string> DosAttributeText(const std::filesystem::path& path)
{
    char text[64];
    const auto length = getxattr(path.c_str(), "user.DOSATTRIB", text, sizeof text);
    if (length < 0)
        return std::nullopt;
    // The attribute has no terminating zero, so its length must be passed on.
    return std::string(text, static_cast<std::size_t>(length));
}

void SetDosAttributeText(const std::filesystem::path& path, const std::string& text)
{
    if (setxattr(path.c_str(), "user.DOSATTRIB", text.data(), text.size(), 0) != 0)
        throw std::runtime_error("cannot set user.DOSATTRIB on " + path.string());
}

bool OwnerMayWrite(const std::filesystem::path& path)
{
    struct stat status {};
    // Looks at the mode bit, not at access, which root would have anyway.
    return stat(path.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) != 0;
}

void MakeReadOnly(const std::filesystem::path& path)
{
    using std::filesystem::perms;
    // Only the write bits go: 0644 becomes 0444.
    std::filesystem::permissions(path, perms::owner_write | perms::group_write | perms::others_write,
                                 std::filesystem::perm_options::remove);
}

bool SupportsUserAttributes(const std::filesystem::path& folder)
{
    const auto probe = folder / "probe-attributes";
    WriteFile(probe);
    const bool supported = setxattr(probe.c_str(), "user.lapwarden", "1", 1, 0) == 0;
    std::filesystem::remove(probe);
    return supported;
}

int RunAsOrdinaryUser(const std::filesystem::path& folder, const std::function<bool()>& check)
{
    const bool root = geteuid() == 0;
    const passwd* nobody = root ? getpwnam("nobody") : nullptr;
    if (root) {
        if (!nobody)
            return NoOrdinaryUser;
        if (chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
            return NoOrdinaryUser;
        // Reaches the folder's direct entries, not those of subfolders.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (chown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
                return NoOrdinaryUser;
        }
    }
    const pid_t child = fork();
    if (child == 0) {
        // The group must change first, since after setuid the process may no longer change it.
        if (root && (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0))
            _exit(2);
        // _exit skips the exit handlers and stream buffers inherited from the parent, which would
        // otherwise run or be flushed twice.
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return 3;
    // A child ended by a signal has no exit code and gives 3, as a failed fork or wait does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

}  // namespace lw::test
