/*
 * Hides files other than .ld logs from the rows of a file-system model and disables those logs,
 * with isFolder deciding for both overrides.
 */
#include "settings/logfolderfilter.h"

#include <QFileSystemModel>

namespace lw {

bool LogFolderFilter::isFolder(const QModelIndex& sourceIndex) const
{
    // With another kind of source model everything counts as a folder, so nothing is hidden or
    // greyed.
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    return files == nullptr || files->isDir(sourceIndex);
}

Qt::ItemFlags LogFolderFilter::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
    // The index given here is the proxy's, while isFolder needs one of the source model.
    if (!index.isValid() || isFolder(mapToSource(index)))
        return flags;
    return flags & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

bool LogFolderFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (isFolder(index))
        return true;
    return index.data().toString().endsWith(QLatin1String(".ld"), Qt::CaseInsensitive);
}

}  // namespace lw
