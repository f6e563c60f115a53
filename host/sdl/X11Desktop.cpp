// SDL backend: the X desktop read afresh. See X11Desktop.h.
#include "host/sdl/X11Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <dlfcn.h>

#include <algorithm>

namespace host {

namespace {

using KF_QUERY_EXTENSION = Bool (*)(Display*, int*, int*);
using KF_QUERY_VERSION = Status (*)(Display*, int*, int*);
using KF_GET_MONITORS = XRRMonitorInfo* (*)(Display*, ::Window, Bool, int*);
using KF_FREE_MONITORS = void (*)(XRRMonitorInfo*);

// Main thread only, like the window that set them.
Display* gDisplay = nullptr;
::Window gRoot = 0;
// The work-area atom stays None until fWatch interns it, and fForget sets it back; fReadWorkArea
// reads nothing while it is None.
Atom gWorkArea = 0;
// The root window's size, read by fWatch and changed only by fIsChange when a root configure
// brings a new size. fBounds falls back to it, and fForget leaves it as it was.
int gRootW = 0, gRootH = 0;
KF_GET_MONITORS gGetMonitors = nullptr;
KF_FREE_MONITORS gFreeMonitors = nullptr;

// RandR's monitor list, where the library and a server of 1.5 or later
// have it.
void fFindMonitors(Display* display) {
    // These are cleared first so that a lookup failing for a new display leaves no functions from
    // an earlier one.
    gGetMonitors = nullptr;
    gFreeMonitors = nullptr;
    // Stays loaded for the process, as SDL's own copy does.
    void* library = dlopen("libXrandr.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;
    auto query = reinterpret_cast<KF_QUERY_EXTENSION>(dlsym(library, "XRRQueryExtension"));
    auto version = reinterpret_cast<KF_QUERY_VERSION>(dlsym(library, "XRRQueryVersion"));
    auto get = reinterpret_cast<KF_GET_MONITORS>(dlsym(library, "XRRGetMonitors"));
    auto release = reinterpret_cast<KF_FREE_MONITORS>(dlsym(library, "XRRFreeMonitors"));
    int event = 0, error = 0, major = 0, minor = 0;
    // Any missing symbol, missing extension or version below 1.5 refuses. For example, 1.4 fails
    // on minor < 5 while 2.0 passes on major alone.
    if (!query || !version || !get || !release || !query(display, &event, &error) ||
        !version(display, &major, &minor) || major < 1 || (major == 1 && minor < 5)) {
        return;
    }
    gGetMonitors = get;
    gFreeMonitors = release;
}

// The rectangle is half-open: a point on the right or bottom edge lies outside. With monitors
// {0,0,1920,1080} and {1920,0,1920,1080}, x = 1920 belongs to the second only.
bool fContains(const SDL_Rect& r, const SDL_Point& p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h;
}

// The first desktop's work area, when the window manager sets one.
bool fReadWorkArea(SDL_Rect& area) {
    // Without a watched display or an interned atom there is nothing to read.
    if (!gDisplay || gWorkArea == None) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    bool found = false;
    // This asks for four items from offset zero: the first desktop's x, y, width and height.
    if (XGetWindowProperty(gDisplay, gRoot, gWorkArea, 0, 4, False, XA_CARDINAL, &type, &format, &count, &left,
                           &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && count >= 4) {
        // Xlib hands 32-bit items over as longs.
        const long* values = reinterpret_cast<const long*>(data);
        // Each value is held to ±65536 before narrowing, so a long beyond int's range cannot wrap.
        // A value of 5000000000 becomes 65536.
        auto side = [](long v) { return static_cast<int>(std::clamp<long>(v, -(1 << 16), 1 << 16)); };
        area = SDL_Rect{side(values[0]), side(values[1]), side(values[2]), side(values[3])};
        // An area with no width or height counts as absent, and fUsableBounds then keeps the
        // monitor's bounds whole.
        found = area.w > 0 && area.h > 0;
    }
    // The data is freed on every path that got any, including one whose type or format was
    // refused.
    if (data) XFree(data);
    return found;
}

}  // namespace

// A null display changes nothing, and fIsWatching stays as it was.
void X11Desktop::fWatch(Display* display) {
    if (!display) return;
    gDisplay = display;
    gRoot = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, gRoot, &attributes)) {
        gRootW = attributes.width;
        gRootH = attributes.height;
        // XSelectInput replaces this connection's mask on the root, so the mask already selected
        // (your_event_mask) is kept and the two masks are added to it.
        XSelectInput(display, gRoot, attributes.your_event_mask | StructureNotifyMask | PropertyChangeMask);
    }
    // With False the atom is created if absent, so it is never None here. Without a window
    // manager, fReadWorkArea simply finds no property.
    gWorkArea = XInternAtom(display, "_NET_WORKAREA", False);
    fFindMonitors(display);
}

// The root's size is not cleared; a later fWatch reads it afresh.
void X11Desktop::fForget() {
    gDisplay = nullptr;
    gRoot = 0;
    gWorkArea = 0;
    gGetMonitors = nullptr;
    gFreeMonitors = nullptr;
}

bool X11Desktop::fIsWatching() { return gDisplay != nullptr; }

bool X11Desktop::fIsChange(const XEvent& event) {
    if (!gDisplay) return false;
    if (event.type == ConfigureNotify && event.xconfigure.window == gRoot) {
        // A root configure that only moves or restacks, such as 1920x1080 again, is no change. A
        // new size such as 3840x1080 is stored and reported.
        if (event.xconfigure.width == gRootW && event.xconfigure.height == gRootH) return false;
        gRootW = event.xconfigure.width;
        gRootH = event.xconfigure.height;
        return true;
    }
    // Every work-area property change counts, even one that writes the same values.
    return event.type == PropertyNotify && event.xproperty.window == gRoot && event.xproperty.atom == gWorkArea;
}

bool X11Desktop::fBounds(SDL_Rect& bounds, const SDL_Point* near) {
    if (!gDisplay) return false;
    // The default is the whole root; a chosen monitor replaces it.
    bounds = SDL_Rect{0, 0, gRootW, gRootH};
    int count = 0;
    XRRMonitorInfo* monitors = gGetMonitors ? gGetMonitors(gDisplay, gRoot, True, &count) : nullptr;
    if (monitors) {
        int chosen = -1;
        // Three passes choose the monitor: the first holding the point, else the primary one, else
        // the first listed. A null point skips straight to the primary.
        for (int i = 0; i < count && chosen < 0; ++i) {
            const SDL_Rect r{monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height};
            if (near && fContains(r, *near)) chosen = i;
        }
        for (int i = 0; i < count && chosen < 0; ++i)
            if (monitors[i].primary) chosen = i;
        if (chosen < 0 && count > 0) chosen = 0;
        // A monitor of zero size leaves the root's bounds in place.
        if (chosen >= 0 && monitors[chosen].width > 0 && monitors[chosen].height > 0) {
            bounds = SDL_Rect{monitors[chosen].x, monitors[chosen].y, monitors[chosen].width, monitors[chosen].height};
        }
        gFreeMonitors(monitors);
    }
    // This is false only when the root's recorded size is zero.
    return bounds.w > 0 && bounds.h > 0;
}

bool X11Desktop::fUsableBounds(SDL_Rect& area, const SDL_Point* near) {
    SDL_Rect bounds;
    if (!fBounds(bounds, near)) return false;
    SDL_Rect work;
    // With no work area set, the monitor's bounds are returned whole.
    area = fReadWorkArea(work) ? fCutToWorkArea(bounds, work) : bounds;
    return true;
}

SDL_Rect X11Desktop::fCutToWorkArea(const SDL_Rect& bounds, const SDL_Rect& workArea) {
    SDL_Rect cut;
    // SDL_IntersectRect answers false when the rectangles do not meet, and the bounds then stand.
    if (!SDL_IntersectRect(&bounds, &workArea, &cut) || cut.w <= 0 || cut.h <= 0) return bounds;
    return cut;
}

}  // namespace host
