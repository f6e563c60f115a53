// SDL backend on X11: host/ProcessWindow.h over a connection of its own.
// The window is the top-level one whose _NET_WM_PID (set by SDL) names the
// process and whose WM_CLIENT_MACHINE, when set, names this machine: among
// the window manager's clients (_NET_CLIENT_LIST), else among the root's
// children. With a window manager it is asked to activate the window
// (_NET_ACTIVE_WINDOW, as a pager asks, which focus-stealing rules let
// through); without one the window is mapped, raised and focused directly.
// Does not provide: other video drivers (Wayland lets no client raise
// another's window), windows of the process that SDL did not make.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "host/IMessageBox.h"
#include "host/ProcessWindow.h"

// Last: Xlib's macros would rename what the headers above declare.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace host {

namespace {

// A window may go while it is looked at: its requests fail, nothing ends.
int fIgnoreError(Display*, XErrorEvent*) { return 0; }

std::vector<Window> fWindowList(Display* display, Window root, Atom property) {
    std::vector<Window> windows;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, property, 0, 1 << 16, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        const auto* list = reinterpret_cast<const unsigned long*>(data);
        windows.assign(list, list + count);
    }
    if (data) XFree(data);
    return windows;
}

bool fHasProcess(Display* display, Window window, Atom pidAtom, int64_t process) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool same = false;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count == 1)
        same = static_cast<int64_t>(*reinterpret_cast<const unsigned long*>(data)) == process;
    if (data) XFree(data);
    if (!same) return false;
    // A process id names a process of one machine only.
    XTextProperty machine{};
    if (!XGetWMClientMachine(display, window, &machine) || !machine.value) return true;
    char host[HOST_NAME_MAX + 1] = {};
    const bool here = ::gethostname(host, sizeof host - 1) != 0 ||
                      std::strncmp(reinterpret_cast<const char*>(machine.value), host, machine.nitems) == 0;
    XFree(machine.value);
    return here;
}

}  // namespace

bool fRaiseWindowOf(int64_t process) {
    if (process <= 0 || fIsHeadless()) return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XErrorHandler previous = XSetErrorHandler(&fIgnoreError);
    const Window root = DefaultRootWindow(display);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    std::vector<Window> candidates = fWindowList(display, root, XInternAtom(display, "_NET_CLIENT_LIST", False));
    const bool managed = !candidates.empty();
    if (!managed) {
        Window rootBack = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, root, &rootBack, &parent, &children, &count) && children)
            candidates.assign(children, children + count);
        if (children) XFree(children);
    }
    Window found = 0;
    for (Window window : candidates) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, window, &attributes) || attributes.c_class != InputOutput) continue;
        // Unmanaged, only a window shown counts: SDL keeps hidden helpers.
        if (!managed && attributes.map_state != IsViewable) continue;
        if (fHasProcess(display, window, pidAtom, process)) {
            found = window;
            break;
        }
    }
    if (found && managed) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = found;
        event.xclient.message_type = active;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // from a pager: the user asked for it
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else if (found) {
        XMapRaised(display, found);
        XSetInputFocus(display, found, RevertToParent, CurrentTime);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found != 0;
}

}  // namespace host
