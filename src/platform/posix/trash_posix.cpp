// The freedesktop trash through GIO, as the file managers themselves write it: the info file is
// created exclusively and written before the file moves, its Path= escaped. GIO's answer alone is
// not trusted: the move counts once the info file that names the file has been read back.
#include "platform/trash.h"

#include "platform/durablefile.h"
#include "platform/posix/filecalls.h"
#include "platform/platform.h"

#include <gio/gio.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lw::platform {

namespace {

// An info file is a few lines; anything longer names no file of ours.
constexpr std::size_t kLargestInfoFile = 64 * 1024;

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

struct GlibFree {
    void operator()(char* text) const { g_free(text); }
};

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A trash folder and the folder its relative Path= values start from.
struct TrashFolder {
    Path folder;
    Path top;
};

// Where GIO may have put a file: the home trash, and the trashes at the top of the file's own
// device ($topdir/.Trash/$uid and $topdir/.Trash-$uid), looked for in every folder above the
// file that lies on that device.
std::vector<TrashFolder> TrashesFor(const Path& file, dev_t device)
{
    std::vector<TrashFolder> trashes{{Path(g_get_user_data_dir()) / "Trash", Path("/")}};
    const std::string uid = std::to_string(getuid());
    for (Path folder = file.parent_path();; folder = folder.parent_path()) {
        struct stat status {};
        if (lstat(folder.c_str(), &status) != 0 || status.st_dev != device)
            break;
        trashes.push_back({folder / ".Trash" / uid, folder});
        trashes.push_back({folder / (".Trash-" + uid), folder});
        if (folder == folder.parent_path())
            break;
    }
    return trashes;
}

// The name the file got in the trash's files folder: its own name, or its name with a number.
std::optional<Path> TrashedName(const Path& filesFolder, const Path& baseName, const struct stat& identity)
{
    std::unique_ptr<DIR, DirectoryCloser> directory(opendir(filesFolder.c_str()));
    if (!directory)
        return std::nullopt;
    const std::string& base = baseName.native();
    while (const dirent* entry = readdir(directory.get())) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(base) || (name.size() > base.size() && name[base.size()] != '.'))
            continue;
        struct stat status {};
        if (lstat((filesFolder / entry->d_name).c_str(), &status) == 0 && SameFile(status, identity))
            return Path(entry->d_name);
    }
    return std::nullopt;
}

// The path that an info file's Path= line gives back, as any reader of the trash decodes it.
std::optional<Path> InfoPath(std::string_view info, const Path& top)
{
    constexpr std::string_view header = "[Trash Info]\n";
    if (!info.starts_with(header))
        return std::nullopt;
    for (std::size_t start = header.size(); start < info.size();) {
        const std::size_t end = std::min(info.find('\n', start), info.size());
        const std::string_view line = info.substr(start, end - start);
        start = end + 1;
        if (!line.starts_with("Path="))
            continue;
        const std::string escaped(line.substr(5));
        const std::unique_ptr<char, GlibFree> text(g_uri_unescape_string(escaped.c_str(), nullptr));
        if (!text || *text == '\0')
            return std::nullopt;
        const Path path(text.get());
        return path.is_absolute() ? path : top / path;
    }
    return std::nullopt;
}

std::optional<TrashedFile> FindTrashed(const Path& original, const struct stat& identity)
{
    for (const TrashFolder& trash : TrashesFor(original, identity.st_dev)) {
        const auto name = TrashedName(trash.folder / "files", original.filename(), identity);
        if (!name)
            continue;
        TrashedFile trashed{original, trash.folder / "files" / *name, trash.folder / "info" / *name};
        trashed.info += ".trashinfo";
        const auto named = InfoPath(ReadRegularFile(trashed.info, kLargestInfoFile), trash.top);
        if (named && named->lexically_normal() == original)
            return trashed;
        // Moved, but no file manager could give it back: it goes back where it was.
        if (RenameNoReplace(trashed.trashed, original))
            unlink(trashed.info.c_str());
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<TrashedFile> MoveToTrash(const Path& file)
{
    std::error_code error;
    const Path original = std::filesystem::absolute(file, error).lexically_normal();
    struct stat identity {};
    if (error || posix::Calls().lstat(original.c_str(), &identity) != 0 || !S_ISREG(identity.st_mode))
        return std::nullopt;
    if (posix::Calls().trash(original.c_str()) != 0)
        return std::nullopt;
    return FindTrashed(original, identity);
}

bool RestoreFromTrash(const TrashedFile& file)
{
    if (file.trashed.empty() || !RenameNoReplace(file.trashed, file.original))
        return false;
    if (!file.info.empty())
        unlink(file.info.c_str());
    return true;
}

}  // namespace lw::platform
