#include "safekeeping/logtrash.h"

#include "operations/fileoperations.h"
#include "common/nativepath.h"

#include <QFile>

#include <system_error>

namespace lw {

bool MoveToSystemTrash(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error)))
        return false;
    // A name that is not valid text would reach Qt as another name, which may be another file.
    const QString text = FromNativePath(file);
    if (ToNativePath(text).native() != file.native())
        return false;
    return QFile::moveToTrash(text);
}

DeleteMode DeleteModeOf(int deletePermanently)
{
    return deletePermanently == 1 ? DeleteMode::Permanently : DeleteMode::ToTrash;
}

bool RemoveLog(const std::filesystem::path& logFolder, const std::filesystem::path& fileName, DeleteMode mode,
               const TrashStep& trash)
{
    if (mode == DeleteMode::Permanently)
        return operations::DeleteLog(logFolder, fileName);
    if (fileName.empty())
        return false;
    return trash(operations::LogPath(logFolder, fileName));
}

}  // namespace lw
