// Keystrokes to another program's window on X11, through libxdo.
#include "platform/platform.h"

extern "C" {
#include <xdo.h>
}

#include <X11/Xatom.h>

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

// Xlib's own error handler ends the program. An X error here (a window that goes away while it
// is looked at) only means that no keys are sent.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

class XErrorsIgnored {
public:
    XErrorsIgnored() : previous_(XSetErrorHandler(IgnoreXError)) {}
    ~XErrorsIgnored() { XSetErrorHandler(previous_); }
    XErrorsIgnored(const XErrorsIgnored&) = delete;
    XErrorsIgnored& operator=(const XErrorsIgnored&) = delete;

private:
    XErrorHandler previous_;
};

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

bool CarriesProcessId(Display* display, Window window, Atom pidAtom, unsigned long pid)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &remaining,
                           &data) != Success)
        return false;
    const bool carries = data && type == XA_CARDINAL && format == 32 && items == 1 &&
                         *reinterpret_cast<const unsigned long*>(data) == pid;
    if (data)
        XFree(data);
    return carries;
}

bool IsShown(Display* display, Window window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The program's shown window, searched from the top down. The search is done here rather than by
// libxdo, whose own search crashes on an X error (a window that goes while it is looked at).
Window FindVisibleWindow(Display* display, Window window, Atom pidAtom, unsigned long pid)
{
    if (CarriesProcessId(display, window, pidAtom, pid) && IsShown(display, window))
        return window;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        found = FindVisibleWindow(display, children[i], pidAtom, pid);
    if (children)
        XFree(children);
    return found;
}

Window WaitForWindow(const xdo_t* xdo, int pid, const std::function<void()>& whileWaiting)
{
    Display* display = xdo->xdpy;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Window root = DefaultRootWindow(display);
    const auto deadline = std::chrono::steady_clock::now() + kWindowWait;
    for (;;) {
        if (const Window window = FindVisibleWindow(display, root, pidAtom, static_cast<unsigned long>(pid)))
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
    const XErrorsIgnored errorsIgnored;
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

bool HasDisplay()
{
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland)
        return true;
    const char* x11 = std::getenv("DISPLAY");
    if (!x11 || !*x11)
        return false;
    const XErrorsIgnored errorsIgnored;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

}  // namespace lw::platform
