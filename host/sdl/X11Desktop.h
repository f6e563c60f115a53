#pragma once

#include <SDL2/SDL_rect.h>

// Xlib's names stay in the source: its macros (None, Bool, Status) clash
// with other headers.
typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

// SDL backend: the X desktop under the game's window, read afresh.
// Provides: a monitor's bounds (RandR 1.5 monitors where the server has
// them, else the whole root window), the work area within them
// (_NET_WORKAREA, where a window manager sets it), and the test whether an
// event read from the game's connection says either changed (the root
// window's size, its work-area property). SDL reads the desktop once, when
// its video starts, and keeps that; these ask the server each time (the
// root's size excepted, which its events keep), so they are for the
// moments the desktop may have changed, never for every frame.
// Does not provide: per-desktop work areas (the first desktop's is taken,
// as SDL does), monitors added beside the screen without a change of the
// root's size (SDL's display events tell those). Main thread only.
// libXrandr is reached through the copy SDL loads, so the game links none.
namespace host {

class X11Desktop {
public:
    // Takes the root window's size and property events on the display's
    // connection (beside those it takes already) and notes the root's size.
    static void fWatch(Display* display);
    // Stops reading the display (its window is going).
    static void fForget();
    static bool fIsWatching();

    // Whether an event read from the watched connection says the desktop's
    // size or work area changed.
    static bool fIsChange(const XEvent& event);

    // The monitor holding the point (root coordinates), else the primary
    // one; null asks for the primary one. False when nothing is watched.
    static bool fBounds(SDL_Rect& bounds, const SDL_Point* near = nullptr);
    // Those bounds less what the window manager keeps for panels.
    static bool fUsableBounds(SDL_Rect& area, const SDL_Point* near = nullptr);

    // The work area of a monitor: its bounds cut by the manager's work area;
    // the bounds whole where the two do not meet (a work area not yet
    // brought up to a new size).
    static SDL_Rect fCutToWorkArea(const SDL_Rect& bounds, const SDL_Rect& workArea);
};

}  // namespace host
