#include "layout/storedlayout.h"

#include <algorithm>
#include <cmath>

namespace lw {

namespace {

// The least of a list or pane that a stored value may leave shown (40 pixels at 96 dpi), and of
// a column (20 pixels), so that no stored value can make one vanish.
constexpr float SmallestShown = 600;
constexpr float SmallestColumn = 300;
// The least of a window that a stored position may leave on the desktop.
constexpr float SmallestOnScreen = 1500;
// A stored window size beyond this many desktops is no size a user made.
constexpr float LargestInScreens = 10;

// A value that is no number keeps the value the window has already.
float Within(float value, float low, float high, float fallback)
{
    if (!std::isfinite(value))
        return fallback;
    return std::clamp(value, low, std::max(low, high));
}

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
    const LayoutSettings defaults;
    const auto number = [](float value, float fallback) { return std::isfinite(value) ? value : fallback; };
    return {number(stored.MainLeft, defaults.MainLeft), number(stored.MainTop, defaults.MainTop),
            number(stored.MainWidth, defaults.MainWidth), number(stored.MainHeight, defaults.MainHeight)};
}

// Each extent stays inside the window it is laid out in: a list or pane at least SmallestShown
// wide and high and starting inside the window, the splitter where a drag may put it.
LayoutGeometry RestoredGeometry(LayoutGeometry geometry, const LayoutSettings& stored)
{
    const float W = geometry.windowWidth;
    const float H = geometry.windowHeight;
    LayoutGeometry& g = geometry;
    g.listView1.width = Within(stored.lw1w, SmallestShown, W, g.listView1.width);
    g.listView1.height = Within(stored.lw1h, SmallestShown, H, g.listView1.height);
    g.listView2.left = Within(stored.lw2l, 0, W - SmallestShown, g.listView2.left);
    g.listView2.width = Within(stored.lw2w, SmallestShown, W - g.listView2.left, g.listView2.width);
    g.listView2.height = Within(stored.lw2h, SmallestShown, H, g.listView2.height);
    g.listView3.top = Within(stored.lw3t, 0, H - SmallestShown, g.listView3.top);
    g.listView3.left = Within(stored.lw3l, 0, W - SmallestShown, g.listView3.left);
    g.listView3.width = Within(stored.lw3w, SmallestShown, W - g.listView3.left, g.listView3.width);
    g.listView3.height = Within(stored.lw3h, SmallestShown, H - g.listView3.top, g.listView3.height);
    g.picSplitter.left = Within(stored.picSplitter, W / 3, W - W / 3, g.picSplitter.left);
    g.listView2Column = ShownColumnWidth(stored.lw2c1, W, g.listView2Column);
    g.listView3Column = ShownColumnWidth(stored.lw3c1, W, g.listView3Column);
    g.listView4Column = ShownColumnWidth(stored.lw4c1, W, g.listView4Column);
    return geometry;
}

float ShownColumnWidth(float stored, float windowWidth, float fallback)
{
    return Within(stored, SmallestColumn, windowWidth, fallback);
}

bool FitWindowOnScreen(LayoutRect& window, const LayoutRect& screen)
{
    const LayoutRect before = window;
    const float right = screen.left + screen.width;
    const float bottom = screen.top + screen.height;
    if (window.width > screen.width * LargestInScreens)
        window.width = screen.width;
    if (window.height > screen.height * LargestInScreens)
        window.height = screen.height;
    if (window.left > right - SmallestOnScreen)
        window.left = std::max(screen.left, right - window.width);
    if (window.top > bottom - SmallestOnScreen)
        window.top = std::max(screen.top, bottom - window.height);
    return window.left != before.left || window.top != before.top || window.width != before.width ||
           window.height != before.height;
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
