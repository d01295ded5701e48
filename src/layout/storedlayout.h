#pragma once

#include "common/appsettings.h"
#include "layout/windowlayout.h"

namespace lw {

// Between the stored layout keys and the window's geometry, all in twips.

// MainLeft, MainTop, MainWidth and MainHeight: the window's outer rectangle. A value that is no
// number (nan, inf) takes its key's default.
LayoutRect StoredWindowRect(const LayoutSettings& stored);

// The stored extents of the lists, the bar's left and the panes' column widths over geometry.
// Only these are kept; the layout pass computes everything else anew. Each is clamped to what the
// window (geometry's windowWidth and windowHeight) can show, so that a damaged value never hides
// a list: a list or pane keeps at least 600 twips inside the window, the bar stays where a drag
// may put it, a column keeps 300 twips and at most the window's width. A value that is no number
// keeps the one geometry holds.
LayoutGeometry RestoredGeometry(LayoutGeometry geometry, const LayoutSettings& stored);

// A stored width of one of the log list's columns, clamped as RestoredGeometry clamps the panes'.
float ShownColumnWidth(float stored, float windowWidth, float fallback);

// A window stored with less than 1500 twips of it on the desktop (screen: the desktop's free
// area) comes back, whole where it fits; one larger than ten desktops, which no user made, takes
// the desktop's size. True when one did.
bool FitWindowOnScreen(LayoutRect& window, const LayoutRect& screen);

// The keys of the lists' extents and the bar's left, read from geometry.
void StoreGeometry(const LayoutGeometry& geometry, LayoutSettings& stored);

// Left and top below 0 become 0; a width or height below 6000 becomes 6500. True when one did.
bool ClampWindowRect(LayoutRect& window);

}  // namespace lw
