#include "host/sdl/X11Desktop.h"

#include <gtest/gtest.h>

using host::X11Desktop;

namespace {

bool fSame(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

// The window manager brings its work area up to a new desktop size after
// the desktop has changed: until then the old one must not shrink the
// room a window has, nor leave none.
TEST(X11Desktop, TheWorkAreaCutsTheMonitorOnlyWhereTheyMeet) {
    const SDL_Rect laptop{0, 0, 1366, 768}, docked{0, 0, 1920, 1080};
    EXPECT_TRUE(fSame(X11Desktop::fCutToWorkArea(laptop, {0, 24, 1366, 744}), {0, 24, 1366, 744}));
    EXPECT_TRUE(fSame(X11Desktop::fCutToWorkArea(laptop, {0, 0, 1920, 1050}), {0, 0, 1366, 768}))
        << "a work area of the larger desktop left from before it shrank";
    EXPECT_TRUE(fSame(X11Desktop::fCutToWorkArea(docked, {1920, 0, 1280, 1024}), docked))
        << "a work area on another monitor leaves this one whole";
    EXPECT_TRUE(fSame(X11Desktop::fCutToWorkArea(docked, {0, 0, 0, 0}), docked));
}
