#pragma once

#include "layout/windowlayout.h"

namespace lw::test {

// The window and its controls as the window is built, before the first pass, in twips.
inline LayoutGeometry DesignGeometry()
{
    LayoutGeometry g;
    g.windowWidth = 11115;
    g.windowHeight = 7305;
    g.listView1 = {120, 1320, 6615, 5895};
    g.listView2 = {6960, 1320, 2175, 2655};
    g.listView4 = {9240, 1320, 1815, 2655};
    g.listView3 = {6960, 4080, 4095, 3135};
    g.sposta = {6720, 1320, 150, 5865};
    g.picSplitter = {6840, 1320, 72, 5880};
    g.listView2Column = g.listView3Column = g.listView4Column = 1440;
    return g;
}

}  // namespace lw::test
