// Keystrokes to another program's window on X11, through libxdo.
#include "platform.h"

extern "C" {
#include <xdo.h>
}

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

namespace lw::platform {

namespace {

// A program needs a moment to map its first window; a few seconds is plenty and short enough
// not to leave the user wondering.
constexpr auto kWindowWait = std::chrono::seconds(5);
constexpr auto kFocusWait = std::chrono::seconds(1);
constexpr auto kRetryInterval = std::chrono::milliseconds(15);
constexpr useconds_t kKeyDelay = 12000;
constexpr auto kBetweenKeys = std::chrono::milliseconds(100);

struct XdoDeleter {
    void operator()(xdo_t* xdo) const { xdo_free(xdo); }
};
using Xdo = std::unique_ptr<xdo_t, XdoDeleter>;

void Pause(const std::function<void()>& whileWaiting)
{
    if (whileWaiting)
        whileWaiting();
    std::this_thread::sleep_for(kRetryInterval);
}

Window FindVisibleWindow(const xdo_t* xdo, int pid)
{
    xdo_search_t search {};
    search.pid = pid;
    search.only_visible = 1;
    search.max_depth = -1;
    search.require = xdo_search_t::SEARCH_ALL;
    search.searchmask = SEARCH_PID | SEARCH_ONLYVISIBLE;
    Window* windows = nullptr;
    unsigned int count = 0;
    xdo_search_windows(xdo, &search, &windows, &count);
    const Window found = count > 0 ? windows[0] : 0;
    std::free(windows);
    return found;
}

Window WaitForWindow(const xdo_t* xdo, int pid, const std::function<void()>& whileWaiting)
{
    const auto deadline = std::chrono::steady_clock::now() + kWindowWait;
    for (;;) {
        if (const Window window = FindVisibleWindow(xdo, pid))
            return window;
        if (std::chrono::steady_clock::now() >= deadline)
            return 0;
        Pause(whileWaiting);
    }
}

// Programs often give the focus to a child of their top-level window; the sane lookup walks up
// from it to the window that carries the program's class.
bool HasFocus(const xdo_t* xdo, Window window)
{
    Window focused = 0;
    if (xdo_get_focused_window(xdo, &focused) == XDO_SUCCESS && focused == window)
        return true;
    return xdo_get_focused_window_sane(xdo, &focused) == XDO_SUCCESS && focused == window;
}

bool WaitForFocus(const xdo_t* xdo, Window window, const std::function<void()>& whileWaiting)
{
    const auto deadline = std::chrono::steady_clock::now() + kFocusWait;
    while (!HasFocus(xdo, window)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        Pause(whileWaiting);
    }
    return true;
}

// Asked first, because libxdo complains on the terminal when activation is not supported.
bool WindowManagerActivates(const xdo_t* xdo)
{
    unsigned char* value = nullptr;
    long count = 0;
    Atom type = 0;
    int size = 0;
    const Window root = DefaultRootWindow(xdo->xdpy);
    if (xdo_get_window_property(xdo, root, "_NET_SUPPORTED", &value, &count, &type, &size) != XDO_SUCCESS)
        return false;
    const Atom activeWindow = XInternAtom(xdo->xdpy, "_NET_ACTIVE_WINDOW", False);
    const auto* atoms = reinterpret_cast<const Atom*>(value);
    const bool supported = value && std::find(atoms, atoms + count, activeWindow) != atoms + count;
    XFree(value);
    return supported;
}

// Without a window manager (as under Xvfb) nobody answers an activation request; the input
// focus is then set directly.
bool Activate(const xdo_t* xdo, Window window, const std::function<void()>& whileWaiting)
{
    if (WindowManagerActivates(xdo) && xdo_activate_window(xdo, window) == XDO_SUCCESS &&
        WaitForFocus(xdo, window, whileWaiting))
        return true;
    xdo_focus_window(xdo, window);
    return WaitForFocus(xdo, window, whileWaiting);
}

}  // namespace

// The keys are typed as real input into the focused window, as a user would type them, and only
// once that window is the program's: otherwise they would land in whatever window has the focus.
bool SendAltFEnter(std::int64_t processId, const std::function<void()>& whileWaiting)
{
    if (processId <= 0 || !std::getenv("DISPLAY"))
        return false;
    Xdo xdo(xdo_new(nullptr));
    if (!xdo)
        return false;
    const Window window = WaitForWindow(xdo.get(), static_cast<int>(processId), whileWaiting);
    if (window == 0 || !Activate(xdo.get(), window, whileWaiting))
        return false;
    if (xdo_send_keysequence_window(xdo.get(), CURRENTWINDOW, "alt+f", kKeyDelay) != XDO_SUCCESS)
        return false;
    std::this_thread::sleep_for(kBetweenKeys);
    return xdo_send_keysequence_window(xdo.get(), CURRENTWINDOW, "Return", kKeyDelay) == XDO_SUCCESS;
}

}  // namespace lw::platform
