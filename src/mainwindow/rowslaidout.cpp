#include "mainwindow/rowslaidout.h"

#include <QAbstractItemModel>
#include <QTreeView>

namespace lw {

// The view connected its own handlers when its model was set, so they run first: they mark the
// layout as due, and doItemsLayout() makes it and cancels the one that was due.
void LayOutRowsAtOnce(QTreeView& view)
{
    const QAbstractItemModel* model = view.model();
    if (model == nullptr)
        return;
    const auto layOut = [&view] { view.doItemsLayout(); };
    QObject::connect(model, &QAbstractItemModel::modelReset, &view, layOut);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &view, layOut);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &view, layOut);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &view, layOut);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, &view, layOut);
}

}  // namespace lw
