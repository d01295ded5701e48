#pragma once

class QTreeView;

namespace lw {

// Until a tree view lays its rows out again (at the next turn of the event loop) it keeps the
// model indexes of its rows as they were, and its accessible table answers from them: how many
// rows there are, which index a cell shows. An assistive tool's question may come in between.
//
// After a reset, a reorder or a move those old indexes point, behind a sort and filter layer, into
// tables the layer has just freed: a question in between would crash. So after each of them the
// view lays its rows out at once, whoever is listening.
//
// After an insertion or a removal the old indexes stay sound, but the count and the rows they
// give are wrong until the layout. Those are laid out at once only while an assistive tool is
// listening (and once when one starts), since only such a tool reads the rows in between: the view
// itself lays them out before it uses them, and a burst of inserts then costs one layout, not one
// each. The layout is the one the view would make anyway; it is only made earlier.
// Call after the view's model is set.
void LayOutRowsAtOnce(QTreeView& view);

}  // namespace lw
