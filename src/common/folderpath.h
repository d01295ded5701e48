#pragma once

#include <QDir>
#include <QString>

namespace lw {

// A folder as the settings hold one (FileName): in native separators, ending with exactly one
// separator, also when it came with its own ("D:\GTR\Logs\" on a command line); a share's UNC
// name keeps its two leading ones. Empty stays empty.
inline QString FolderWithSeparator(const QString& folder)
{
    if (folder.isEmpty())
        return folder;
    QString path = QDir::toNativeSeparators(QDir::cleanPath(folder));
    if (!path.endsWith(QDir::separator()))
        path += QDir::separator();
    return path;
}

}  // namespace lw
