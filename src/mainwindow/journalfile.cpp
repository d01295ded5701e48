/*
 * Finds the program's local data folder, creates it with any missing parents, and returns it as a
 * native path.
 */
#include "mainwindow/journalfile.h"

#include "common/nativepath.h"

#include <QDir>
#include <QStandardPaths>

namespace lw {

std::filesystem::path HiddenJournalFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return ToNativePath(QDir::toNativeSeparators(folder));
}

}  // namespace lw
