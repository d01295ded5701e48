#include "safekeeping/logtrash.h"

#include "platform/logpath.h"
#include "platform/platform.h"

namespace lw {

std::optional<std::vector<platform::TrashedFile>> TrashTogether(const std::vector<Path>& files)
{
    std::vector<platform::TrashedFile> trashed;
    for (const Path& file : files) {
        // A file that cannot be made normal would come back hidden from the trash.
        auto moved = platform::SetNormal(file) ? platform::MoveToTrash(file) : std::nullopt;
        if (!moved) {
            RestoreFromTrash(trashed);
            return std::nullopt;
        }
        trashed.push_back(std::move(*moved));
    }
    return trashed;
}

bool MoveToSystemTrash(const std::vector<Path>& files)
{
    return !files.empty() && TrashTogether(files).has_value();
}

bool RestoreFromTrash(const std::vector<platform::TrashedFile>& files)
{
    bool allBack = true;
    for (const auto& file : files)
        allBack = platform::RestoreFromTrash(file) && allBack;
    return allBack;
}

DeleteMode DeleteModeOf(int deletePermanently)
{
    return deletePermanently == 1 ? DeleteMode::Permanently : DeleteMode::ToTrash;
}

bool RemoveLog(const Path& logFolder, const Path& fileName, DeleteMode mode, const TrashStep& trash)
{
    if (mode == DeleteMode::Permanently)
        return platform::DeleteLog(logFolder, fileName);
    if (fileName.empty())
        return false;
    std::vector<Path> files{platform::LogPath(logFolder, fileName)};
    // The sidecar goes with its log, into the same trash, so that both come back together.
    if (Path sidecar = platform::FindSidecar(files.front()); !sidecar.empty())
        files.push_back(std::move(sidecar));
    return trash(files);
}

}  // namespace lw
