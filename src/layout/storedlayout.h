#pragma once

#include "settings/appsettings.h"
#include "layout/windowlayout.h"

namespace lw {

// Between the stored layout keys and the window's geometry, all in twips.

// MainLeft, MainTop, MainWidth and MainHeight: the window's outer rectangle.
LayoutRect StoredWindowRect(const LayoutSettings& stored);

// The stored extents of the lists, the bar's left and the panes' column widths over geometry.
// Only these are kept; the layout pass computes everything else anew.
LayoutGeometry RestoredGeometry(LayoutGeometry geometry, const LayoutSettings& stored);

// The keys of the lists' extents and the bar's left, read from geometry.
void StoreGeometry(const LayoutGeometry& geometry, LayoutSettings& stored);

// Left and top below 0 become 0; a width or height below 6000 becomes 6500. True when one did.
bool ClampWindowRect(LayoutRect& window);

}  // namespace lw
