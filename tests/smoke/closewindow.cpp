// Finds the top-level window with the given title on the X display and, once it is on screen,
// asks it to close, as a window manager's close button does: a WM_DELETE_WINDOW client message.
// A window manager maps the window only after it has framed it, so the message reaches the program
// after the news of its frame.
// With "maximize" it first asks the window manager to maximise the window, with "restore" it waits
// for the window to be maximised and asks to restore it; either waits for the window to settle.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

bool HasTitle(Display* display, Window window, const std::string& title)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr)
        return false;
    const bool matches = title == name;
    XFree(name);
    return matches;
}

bool IsOnScreen(Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// The window with the title that is on screen, searched through the frames that hold windows.
Window FindViewableWindow(Display* display, Window parent, const std::string& title)
{
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root, &parentOfParent, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        if (HasTitle(display, children[i], title) && IsOnScreen(display, children[i]))
            found = children[i];
        else
            found = FindViewableWindow(display, children[i], title);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// A window that goes away while it is looked at is no reason to stop looking.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

void AskToClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

bool IsMaximized(Display* display, Window window)
{
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom horizontal = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) !=
            Success ||
        data == nullptr)
        return false;
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    bool found = false;
    for (unsigned long i = 0; i < count; ++i)
        found = found || atoms[i] == horizontal;
    XFree(data);
    return found;
}

// The _NET_WM_STATE request of the freedesktop window manager specification.
void AskToMaximize(Display* display, Window window, bool maximize)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = maximize ? 1 : 0;  // add or remove
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[3] = 1;  // a normal application
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

using Deadline = std::chrono::steady_clock::time_point;

bool WaitForState(Display* display, Window window, bool maximized, Deadline deadline)
{
    while (IsMaximized(display, window) != maximized) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Until the window's size has stayed the same for a while: the program lays it out on each change.
void WaitUntilSettled(Display* display, Window window, Deadline deadline)
{
    int width = -1;
    int height = -1;
    auto unchangedSince = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        if (attributes.width != width || attributes.height != height) {
            width = attributes.width;
            height = attributes.height;
            unchangedSince = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - unchangedSince > std::chrono::milliseconds(500)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Maximises or restores the window first when asked to; false when it does not come into the state.
bool ChangeState(Display* display, Window window, const std::string& change, Deadline deadline)
{
    if (change.empty())
        return true;
    const bool maximize = change == "maximize";
    if (!maximize && !WaitForState(display, window, true, deadline)) {
        std::fprintf(stderr, "the window did not open maximised\n");
        return false;
    }
    AskToMaximize(display, window, maximize);
    if (!WaitForState(display, window, maximize, deadline)) {
        std::fprintf(stderr, "the window manager did not %s the window\n", maximize ? "maximise" : "restore");
        return false;
    }
    WaitUntilSettled(display, window, deadline);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string change = argc == 4 ? argv[3] : "";
    if (argc < 3 || argc > 4 || (argc == 4 && change != "maximize" && change != "restore")) {
        std::fprintf(stderr, "usage: %s TITLE SECONDS [maximize|restore]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[2]));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    while (std::chrono::steady_clock::now() < deadline) {
        const Window window = FindViewableWindow(display, DefaultRootWindow(display), title);
        if (window != 0) {
            const bool changed = ChangeState(display, window, change, deadline);
            AskToClose(display, window);
            XCloseDisplay(display);
            return changed ? 0 : 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::fprintf(stderr, "no window titled %s came on screen\n", title.c_str());
    XCloseDisplay(display);
    return 1;
}
