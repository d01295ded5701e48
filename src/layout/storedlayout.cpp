#include "layout/storedlayout.h"

namespace lw {

namespace {

constexpr float SmallestStoredSize = 6000;
constexpr float ClampedSize = 6500;

bool ClampPosition(float& value)
{
    if (value >= 0)
        return false;
    value = 0;
    return true;
}

bool ClampSize(float& value)
{
    if (value >= SmallestStoredSize)
        return false;
    value = ClampedSize;
    return true;
}

}  // namespace

LayoutRect StoredWindowRect(const LayoutSettings& stored)
{
    return {stored.MainLeft, stored.MainTop, stored.MainWidth, stored.MainHeight};
}

LayoutGeometry RestoredGeometry(LayoutGeometry geometry, const LayoutSettings& stored)
{
    geometry.listView1.width = stored.lw1w;
    geometry.listView1.height = stored.lw1h;
    geometry.listView2.left = stored.lw2l;
    geometry.listView2.width = stored.lw2w;
    geometry.listView2.height = stored.lw2h;
    geometry.listView3.top = stored.lw3t;
    geometry.listView3.left = stored.lw3l;
    geometry.listView3.width = stored.lw3w;
    geometry.listView3.height = stored.lw3h;
    geometry.picSplitter.left = stored.picSplitter;
    geometry.listView2Column = stored.lw2c1;
    geometry.listView3Column = stored.lw3c1;
    geometry.listView4Column = stored.lw4c1;
    return geometry;
}

void StoreGeometry(const LayoutGeometry& geometry, LayoutSettings& stored)
{
    stored.lw1w = geometry.listView1.width;
    stored.lw1h = geometry.listView1.height;
    stored.lw2l = geometry.listView2.left;
    stored.lw2w = geometry.listView2.width;
    stored.lw2h = geometry.listView2.height;
    stored.lw3t = geometry.listView3.top;
    stored.lw3l = geometry.listView3.left;
    stored.lw3w = geometry.listView3.width;
    stored.lw3h = geometry.listView3.height;
    stored.picSplitter = geometry.picSplitter.left;
}

bool ClampWindowRect(LayoutRect& window)
{
    bool clamped = ClampPosition(window.left);
    clamped = ClampPosition(window.top) || clamped;
    clamped = ClampSize(window.width) || clamped;
    clamped = ClampSize(window.height) || clamped;
    return clamped;
}

}  // namespace lw
