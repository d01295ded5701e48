/*
 * Finds the writable local data folder, creates it with any missing parents, and gives the
 * journal's path there without creating the journal itself.
 */
#include "safekeeping/journalfile.h"

#include "common/nativepath.h"

#include <QDir>
#include <QStandardPaths>

namespace lw {

std::filesystem::path HiddenJournalFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return ToNativePath(QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("hidden-logs.journal"))));
}

}  // namespace lw
