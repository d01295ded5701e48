#include "mainwindow/rowslaidout.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QPointer>
#include <QTreeView>

namespace lw {

namespace {

// Whether an assistive tool listens: QAccessible tells its observers when that changes.
class ListeningTools : public QAccessible::ActivationObserver {
public:
    ListeningTools() : active_(QAccessible::isActive()) { QAccessible::installActivationObserver(this); }
    ~ListeningTools() override { QAccessible::removeActivationObserver(this); }

    bool active() const { return active_; }
    void watchView(QTreeView* view) { views_.append(view); }

    void accessibilityActiveChanged(bool active) override
    {
        active_ = active;
        views_.removeAll(nullptr);
        if (!active_)
            return;
        for (const QPointer<QTreeView>& view : views_)
            view->doItemsLayout();
    }

private:
    bool active_;
    QList<QPointer<QTreeView>> views_;
};

ListeningTools& Tools()
{
    static ListeningTools tools;
    return tools;
}

}  // namespace

// The view connected its own handlers when its model was set, so they run first: they mark the
// layout as due, and doItemsLayout() makes it and cancels the one that was due.
void LayOutRowsAtOnce(QTreeView& view)
{
    const QAbstractItemModel* model = view.model();
    if (model == nullptr)
        return;
    Tools().watchView(&view);
    const auto layOut = [&view] { view.doItemsLayout(); };
    const auto layOutWhileListened = [&view] {
        if (Tools().active())
            view.doItemsLayout();
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, &view, layOut);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &view, layOut);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &view, layOutWhileListened);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &view, layOutWhileListened);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, &view, layOut);
}

}  // namespace lw
