/*
 * Implements BenchOutside over one Xlib connection, opened by the constructor and kept only when
 * the server has the XTest extension. fFind walks the window tree from the root for a viewable
 * window whose _NET_WM_PID matches, then works out where it sits on the root and how the 1024 x
 * 768 game picture is letterboxed in it. fWaitFor repeats fFind until a deadline. fPoint and
 * fButton turn game-space points and button changes into XTest events. fReadBytes and fReadRgb
 * fetch pixels of the found window through XGetImage. Every public method does nothing, or returns
 * false, when the connection is null.
 */
#include "bench/BenchOutside.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "bench/BenchChild.h"

// Last: its macros (None, Bool, Status) stay out of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace bench {

namespace {

// A window that goes away between two requests is no failure of the bench.
int fIgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// Reads one 32-bit cardinal of the pid property. Xlib hands format-32 data back as an array of
// longs, hence the unsigned long read. Returns -1 when the property is absent, has another format,
// or holds more or fewer than one item.
long fWindowPid(Display* display, Window window, Atom pidAtom) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count == 1)
        pid = long(*reinterpret_cast<unsigned long*>(data));
    // The buffer is freed whenever Xlib returned one, including when the checks above rejected it.
    if (data) XFree(data);
    return pid;
}

// The viewable window the process named, under a window manager's frame
// or straight under the root.
Window fFindWindow(Display* display, Window parent, Atom pidAtom, pid_t pid, int depth = 0) {
    // Depth-first search that stops at the first match. The root call has depth 0 and recursion
    // stops once depth reaches 3, so windows up to four levels below the root are examined.
    Window root = 0, up = 0, *children = nullptr;
    unsigned int count = 0;
    // A window that vanished or cannot be queried yields 0 rather than an error, since the error
    // handler swallows X errors.
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (fWindowPid(display, children[i], pidAtom) == long(pid)) {
            XWindowAttributes a{};
            // A window with the right pid that is unmapped or narrower than 64 pixels is passed
            // over, but its children are still searched.
            if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && a.width >= 64)
                found = children[i];
        }
        if (!found && depth < 3) found = fFindWindow(display, children[i], pidAtom, pid, depth + 1);
    }
    if (children) XFree(children);
    return found;
}

// Returns null for no connection or an empty rectangle. left and top are in window coordinates.
XImage* fGetImage(Display* display, const BenchOutside::Place& place, int left, int top, int width, int height) {
    if (!display || width <= 0 || height <= 0) return nullptr;
    return XGetImage(display, place.window, left, top, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
}

}  // namespace

BenchOutside::BenchOutside() {
    mDisplay = XOpenDisplay(nullptr);
    if (!mDisplay) return;
    // The handler is process-wide and is installed before any request, so failures from later
    // requests on vanishing windows are ignored.
    XSetErrorHandler(&fIgnoreXErrors);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(mDisplay, &event, &error, &major, &minor)) {
        XCloseDisplay(mDisplay);
        mDisplay = nullptr;
        return;
    }
    // Passing False makes the atom be created if the server does not know it yet.
    mPidAtom = XInternAtom(mDisplay, "_NET_WM_PID", False);
}

BenchOutside::~BenchOutside() {
    if (mDisplay) XCloseDisplay(mDisplay);
}

bool BenchOutside::fFind(pid_t pid, Place& place) {
    if (!mDisplay) return false;
    const Window window = fFindWindow(mDisplay, DefaultRootWindow(mDisplay), mPidAtom, pid);
    XWindowAttributes a{};
    Window child = 0;
    if (!window || !XGetWindowAttributes(mDisplay, window, &a) ||
        !XTranslateCoordinates(mDisplay, window, a.root, 0, 0, &place.rootX, &place.rootY, &child))
        return false;
    place.window = window;
    place.width = a.width;
    place.height = a.height;
    // Worked example for a 1280 x 800 window: scale = min(1.25, 1.0417) = 1.0417, so the picture
    // is 1066 x 800, offsetX = (1280 - 1066.67) / 2 = 106 and offsetY = 0.
    place.scale = std::min(double(a.width) / kGAME_WIDTH, double(a.height) / kGAME_HEIGHT);
    place.offsetX = int((a.width - kGAME_WIDTH * place.scale) / 2);
    place.offsetY = int((a.height - kGAME_HEIGHT * place.scale) / 2);
    return true;
}

// Each failed attempt sleeps pollMs, so success can come up to about pollMs plus one search after
// the window appears. It returns false once fNowMicros reaches the deadline.
bool BenchOutside::fWaitFor(pid_t pid, Place& place, long long deadline, int pollMs) {
    while (BenchChild::fNowMicros() < deadline) {
        if (fFind(pid, place)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
    return false;
}

void BenchOutside::fPoint(const Place& place, double x, double y, int nudgeX, int nudgeY) {
    if (!mDisplay) return;
    // Screen -1 means the current screen. The position is the window's root origin plus the game
    // point mapped through scale and offset, plus the nudge in whole pixels.
    XTestFakeMotionEvent(mDisplay, -1, place.rootX + place.fX(x) + nudgeX, place.rootY + place.fY(y) + nudgeY, 0);
    // The flush sends the queued fake event at once instead of waiting for a later request.
    XFlush(mDisplay);
}

void BenchOutside::fButton(bool down, int button) {
    if (!mDisplay) return;
    XTestFakeButtonEvent(mDisplay, unsigned(button), down ? True : False, 0);
    XFlush(mDisplay);
}

bool BenchOutside::fReadBytes(const Place& place, int left, int top, int width, int height, std::vector<char>& out) {
    XImage* image = fGetImage(mDisplay, place, left, top, width, height);
    if (!image) return false;
    // Copies bytes_per_line * height bytes, so each row keeps the server's padding and pixel
    // format.
    out.assign(image->data, image->data + size_t(image->bytes_per_line) * size_t(height));
    XDestroyImage(image);
    return true;
}

bool BenchOutside::fReadRgb(const Place& place, int left, int top, int width, int height, std::vector<uint32_t>& out) {
    XImage* image = fGetImage(mDisplay, place, left, top, width, height);
    if (!image) return false;
    // out is stored row-major with stride width, so pixel (column, row) sits at row * width +
    // column. Only the low 24 bits of each pixel value are kept.
    out.resize(size_t(width) * size_t(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            out[size_t(row) * size_t(width) + size_t(column)] = uint32_t(XGetPixel(image, column, row)) & 0xFFFFFFu;
    XDestroyImage(image);
    return true;
}

}  // namespace bench
