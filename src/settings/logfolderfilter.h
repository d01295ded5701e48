#pragma once

#include <QSortFilterProxyModel>

namespace lw {

// Between the folder picker and its file-system model: folders, and the MoTeC logs of the folder
// shown greyed, never to be chosen, so that the user sees that it is the folder of the logs.
// Other files are left out.
class LogFolderFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool isFolder(const QModelIndex& sourceIndex) const;
};

}  // namespace lw
