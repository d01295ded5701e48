#pragma once

class QTreeView;

namespace lw {

// After every reset, reorder, insertion or removal of its model's rows, the view lays its rows out
// at once instead of at the next turn of the event loop. Until then a tree view keeps the model
// indexes of the rows as they were, and an assistive tool that asks for a cell in between (its
// question may arrive first) would be given one of those stale indexes: behind a sort and filter
// layer, whose indexes point into tables it has just freed, that is a crash. The layout is the one
// the view would make anyway; it is only made earlier. Call after the view's model is set.
void LayOutRowsAtOnce(QTreeView& view);

}  // namespace lw
