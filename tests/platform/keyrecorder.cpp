// A window that records the keys it is sent, for the keystroke test. It names itself by its
// process id (_NET_WM_PID), writes one line per key press to the file named by LW_KEYS_REPORT
// ("f alt" for F with Alt held) and exits after Return, or after half a minute unattended.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {

void NameByProcessId(Display* display, Window window)
{
    const long pid = getpid();
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

bool WaitForEvent(Display* display, int seconds)
{
    if (XPending(display))
        return true;
    fd_set descriptors;
    FD_ZERO(&descriptors);
    FD_SET(ConnectionNumber(display), &descriptors);
    timeval timeout{seconds, 0};
    return select(ConnectionNumber(display) + 1, &descriptors, nullptr, nullptr, &timeout) > 0;
}

}  // namespace

int main()
{
    const char* reportPath = std::getenv("LW_KEYS_REPORT");
    Display* display = XOpenDisplay(nullptr);
    if (!reportPath || !display)
        return 2;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
    NameByProcessId(display, window);
    XStoreName(display, window, "lapwarden key recorder");
    XSelectInput(display, window, KeyPressMask);
    XMapWindow(display, window);
    XFlush(display);
    std::ofstream report(reportPath);
    while (WaitForEvent(display, 30)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != KeyPress)
            continue;
        const KeySym key = XLookupKeysym(&event.xkey, 0);
        const char* name = XKeysymToString(key);
        report << (name ? name : "?") << ((event.xkey.state & Mod1Mask) ? " alt" : "") << std::endl;
        if (key == XK_Return)
            break;
    }
    XCloseDisplay(display);
    return 0;
}
