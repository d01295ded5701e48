// Finds the top-level window with the given title on the X display and, once it is on screen,
// asks it to close, as a window manager's close button does: a WM_DELETE_WINDOW client message.
// A window manager maps the window only after it has framed it, so the message reaches the program
// after the news of its frame.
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TITLE SECONDS\n", argv[0]);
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
            AskToClose(display, window);
            XCloseDisplay(display);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::fprintf(stderr, "no window titled %s came on screen\n", title.c_str());
    XCloseDisplay(display);
    return 1;
}
