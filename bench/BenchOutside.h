#pragma once

// The game's window seen from outside, as a player meets it, for the
// benches that run the real program under an X server (DISPLAY names it).
// Provides: the viewable window a process shows (found by _NET_WM_PID under
// a window manager's frame or straight under the root), where it stands and
// how the game's 1024 x 768 picture is fitted in it; the pointer moved and
// the buttons pressed through XTest; the window's pixels read back. Does
// not provide: anything shared between threads (each thread makes its own,
// as Xlib wants one connection a thread), or the X headers (their macros,
// None, Bool and Status among them, stay out of the benches' includes).

#include <sys/types.h>

#include <cstdint>
#include <vector>

struct _XDisplay;

namespace bench {

class BenchOutside {
public:
    static constexpr int kGAME_WIDTH = 1024;
    static constexpr int kGAME_HEIGHT = 768;

    // A window's place on the root and the game's picture in it: scaled to
    // fit and centred, as the game letterboxes it.
    struct Place {
        unsigned long window = 0;
        int rootX = 0, rootY = 0, width = 0, height = 0;
        double scale = 1.0;
        int offsetX = 0, offsetY = 0;
        // Game space to window pixels.
        int fX(double x) const { return offsetX + int(x * scale + 0.5); }
        int fY(double y) const { return offsetY + int(y * scale + 0.5); }
    };

    // Opens DISPLAY; not ready without a server that has XTest.
    BenchOutside();
    ~BenchOutside();
    BenchOutside(const BenchOutside&) = delete;
    BenchOutside& operator=(const BenchOutside&) = delete;
    bool fReady() const { return mDisplay != nullptr; }

    // The process's window as it stands now; false while it shows none.
    bool fFind(pid_t pid, Place& place);
    // The same, waited for until `deadline` (microseconds of the monotonic
    // clock), polling every `pollMs`.
    bool fWaitFor(pid_t pid, Place& place, long long deadline, int pollMs = 5);

    // The pointer to a point of game space, moved by whole window pixels.
    void fPoint(const Place& place, double x, double y, int nudgeX = 0, int nudgeY = 0);
    void fButton(bool down, int button = 1);

    // The window's pixels in a rectangle, as the server keeps them; false
    // when the rectangle cannot be read.
    bool fReadBytes(const Place& place, int left, int top, int width, int height, std::vector<char>& out);
    // The same as 0xRRGGBB values, row by row.
    bool fReadRgb(const Place& place, int left, int top, int width, int height, std::vector<uint32_t>& out);

private:
    _XDisplay* mDisplay = nullptr;
    unsigned long mPidAtom = 0;
};

}  // namespace bench
