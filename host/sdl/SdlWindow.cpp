// SDL backend: window, desktop size and the window factory.
// Provides: see SdlWindow.h. Does not provide: more than one window.
#include "host/sdl/SdlWindow.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/QuietStandardError.h"
#include "host/sdl/X11Desktop.h"
#include "host/sdl/X11ErrorWatch.h"

// Last: it brings Xlib and its macros.
#include <SDL2/SDL_syswm.h>

namespace host {

namespace {

std::function<std::unique_ptr<IWindow>()> gFactory;
int32_t gDesktopOverrideW = 0, gDesktopOverrideH = 0;

// SDL unloads the GL and EGL libraries with the last window, and they in
// turn unload the driver they picked (its name differs between machines and
// Mesa versions). Drivers keep process-wide state in their own globals;
// unmapped, that state would be set up again on every window and reported
// as leaked at exit, with no library name left to recognise it by. So once
// a window stands, every library loaded so far stays for the process.
int fCollectLibrary(dl_phdr_info* info, size_t, void* names) {
    if (info->dlpi_name && info->dlpi_name[0] == '/') {
        static_cast<std::vector<std::string>*>(names)->emplace_back(info->dlpi_name);
    }
    return 0;
}

void fPinLoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(fCollectLibrary, &names);
    for (const std::string& name : names) {
        // Only raises the flag of a library already loaded; never loads one.
        if (void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
    }
}

// A video start made by the desktop-size query, handed to the window that
// follows it so that SDL's video starts once. Main thread only.
bool gVideoHeldForWindow = false;

bool fIsNamed(const char* value, const char* name) { return value && std::strcmp(value, name) == 0; }

// Why no display could be opened, in the player's words.
std::string fNoDisplayText() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        return "No display: the game needs a desktop to open its window on (DISPLAY and WAYLAND_DISPLAY are not set).";
    }
    std::string names;
    if (x11 && *x11) names += std::string("DISPLAY=") + x11;
    if (wayland && *wayland) names += std::string(names.empty() ? "" : ", ") + "WAYLAND_DISPLAY=" + wayland;
    return "No display: the game cannot connect to the desktop (" + names + ").";
}

// Starts SDL's video; false with the reason in failure. SDL falls back to
// a driver that shows nothing when no display answers; that counts as a
// failure unless SDL_VIDEODRIVER asked for it.
bool fStartVideo(std::string& failure) {
    // The close button only asks; the game decides whether to quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The desktop groups and decorates windows by their class, read when
    // the video starts; a class given by the user's environment stays.
    SDL_SetHint(SDL_HINT_APP_NAME, kWindowClass);
    setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
    int started;
    {
        // Display libraries complain on standard error about each display
        // they cannot reach; the failure below says it once.
        QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (started != 0) {
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        failure = asked && *asked ? std::string("The video driver \"") + asked + "\" cannot start: " + SDL_GetError()
                                  : fNoDisplayText();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((fIsNamed(driver, "offscreen") || fIsNamed(driver, "dummy")) && !(asked && *asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        failure = fNoDisplayText();
        return false;
    }
    // Xlib's own handlers would end the game with a bare "XIO" line.
    if (fIsNamed(driver, "x11")) X11ErrorWatch::fInstall();
    return true;
}

// Xlib's default error handler ends the process; a window id read from a
// property may be stale, so the check below answers errors itself.
int fIgnoreXError(Display*, XErrorEvent*) { return 0; }

// The window id an X window's _NET_SUPPORTING_WM_CHECK names, or 0.
::Window fWmCheckOf(Display* display, ::Window window, Atom check) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    ::Window found = 0;
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
            Success &&
        data && type == XA_WINDOW && format == 32 && count == 1) {
        found = *reinterpret_cast<::Window*>(data);
    }
    if (data) XFree(data);
    return found;
}

// Whether a window manager runs that can put a window in full screen. Only
// X11 can lack one; a desktop of another kind always has one.
bool fHasWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    XSync(display, False);
    auto* previous = XSetErrorHandler(&fIgnoreXError);
    // A running manager's check window names itself; one left behind by a
    // manager that has gone names nothing or is gone too.
    const ::Window child = fWmCheckOf(display, DefaultRootWindow(display), check);
    const bool running = child != 0 && fWmCheckOf(display, child, check) == child;
    XSync(display, False);
    XSetErrorHandler(previous);
    return running;
}

// The frame the window manager reports round an X window: left, right,
// top, bottom. False when it reports none (no manager, or not yet).
bool fFrameExtentsOf(Display* display, ::Window window, int32_t frame[4]) {
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
    if (extents == None) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &left, &data) ==
            Success &&
        data && type == XA_CARDINAL && format == 32 && count == 4) {
        // Xlib hands 32-bit items over as longs.
        const long* values = reinterpret_cast<const long*>(data);
        for (int i = 0; i < 4; ++i) frame[i] = static_cast<int32_t>(std::clamp<long>(values[i], 0, 1 << 14));
        found = true;
    }
    if (data) XFree(data);
    return found;
}

// The desktop as it is now, the monitor under the point where there are
// several: SDL's own copy of it is read once, when its video starts.
bool fDesktopBounds(SDL_Window* window, SDL_Rect& bounds, const SDL_Point* near = nullptr) {
    if (X11Desktop::fBounds(bounds, near)) return true;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    return SDL_GetDisplayBounds(display >= 0 ? display : 0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0;
}

// The same less the panels the window manager keeps room for.
bool fWorkArea(SDL_Window* window, SDL_Rect& area, const SDL_Point* near = nullptr) {
    if (X11Desktop::fUsableBounds(area, near)) return true;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    return SDL_GetDisplayUsableBounds(display >= 0 ? display : 0, &area) == 0 && area.w > 0 && area.h > 0;
}

}  // namespace

SdlWindow::~SdlWindow() {
    if (mWindow) {
        X11Desktop::fForget();
        X11ErrorWatch::fWatchWindow(0);
        SDL_DestroyWindow(mWindow);
    }
    if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::fCreate(const std::string& titleUtf8, int32_t width, int32_t height, bool fullscreen) {
    if (mWindow) return true;
    mFailure.clear();
    if (!mVideoStarted) {
        if (gVideoHeldForWindow) {
            gVideoHeldForWindow = false;
        } else if (!fStartVideo(mFailure)) {
            return false;
        }
        mVideoStarted = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // A full-screen window is made windowed and hidden, then takes the
    // desktop the way a later switch does, with or without a window manager.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_HIDDEN;
    if (!mStyle.mCaption) flags |= SDL_WINDOW_BORDERLESS;
    if (mStyle.mResizable) flags |= SDL_WINDOW_RESIZABLE;
    mWindow = SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width > 0 ? width : 1,
                               height > 0 ? height : 1, flags);
    if (!mWindow) {
        mFailure = std::string("The game window cannot be opened: ") + SDL_GetError();
        return false;
    }
    // Typed text comes as the desktop's keyboard layout makes it, accents
    // and dead keys included.
    SDL_StartTextInput();
    fPinLoadedLibraries();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(mWindow, &info) && info.subsystem == SDL_SYSWM_X11) {
        X11ErrorWatch::fWatchWindow(info.info.x11.window);
        mXWindow = info.info.x11.window;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(info.info.x11.display, mXWindow, &attributes)) {
            mTrue.mWidth = attributes.width;
            mTrue.mHeight = attributes.height;
        }
        SDL_SetWindowData(mWindow, kTrueSizeKey, &mTrue);
        // The desktop may change under the game (a mode change, a monitor
        // docked, a panel): the root window's events say so.
        X11Desktop::fWatch(info.info.x11.display);
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    if (fullscreen) fSetMode(width, height, true);
    return true;
}

void SdlWindow::fSetMode(int32_t width, int32_t height, bool fullscreen) {
    if (!mWindow) return;
    if (fullscreen) {
        if (!mCoversDesktop) fEnterFullscreen();
    } else {
        if (mCoversDesktop) fLeaveFullscreen();
        fApplyStyle();
        SDL_SetWindowSize(mWindow, width > 0 ? width : 1, height > 0 ? height : 1);
        fCentreWindowed(width, height);
    }
    SDL_ShowWindow(mWindow);
}

void SdlWindow::fEnterFullscreen() {
    // In full screen there is no frame to read; the windowed one is kept.
    fNoteFrame();
    mCoversDesktop = true;
    mOwnFullscreen = !fHasWindowManager(mWindow);
    if (!mOwnFullscreen) {
        SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // Nobody would act on SDL's request: SDL would take the window for the
    // desktop's size while it keeps its own. A frameless window over the
    // whole desktop is the same picture.
    SDL_SetWindowBordered(mWindow, SDL_FALSE);
    fCoverDesktop();
}

void SdlWindow::fCoverDesktop() {
    SDL_Rect desktop{0, 0, 0, 0};
    if (!fDesktopBounds(mWindow, desktop)) {
        desktop = SDL_Rect{0, 0, 0, 0};
        fGetDesktopSize(desktop.w, desktop.h);
    }
    SDL_SetWindowPosition(mWindow, desktop.x, desktop.y);
    SDL_SetWindowSize(mWindow, desktop.w, desktop.h);
}

void SdlWindow::fFitDesktop() {
    if (!mWindow) return;
    if (mCoversDesktop) {
        // A window manager keeps its full-screen windows over their monitor.
        if (mOwnFullscreen) fCoverDesktop();
        return;
    }
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(mWindow, &x, &y);
    SDL_GetWindowSize(mWindow, &width, &height);
    fNoteFrame();
    const SDL_Point centre{x + width / 2, y + height / 2};
    SDL_Rect area{0, 0, 0, 0};
    if (!fWorkArea(mWindow, area, &centre)) return;
    const SDL_Rect outer{x - mFrame[0], y - mFrame[2], width + mFrame[0] + mFrame[1], height + mFrame[2] + mFrame[3]};
    const bool inside = outer.x >= area.x && outer.y >= area.y && outer.x + outer.w <= area.x + area.w &&
                        outer.y + outer.h <= area.y + area.h;
    if (!inside) fCentreWindowed(width, height);
}

void SdlWindow::fLeaveFullscreen() {
    if (!mOwnFullscreen) SDL_SetWindowFullscreen(mWindow, 0);
    mCoversDesktop = false;
    mOwnFullscreen = false;
}

void SdlWindow::fNoteFrame() {
    if (!mWindow || mCoversDesktop) return;
    int32_t frame[4] = {0, 0, 0, 0};
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(mWindow, &info) && info.subsystem == SDL_SYSWM_X11) {
        // Read afresh: SDL's copy changes only as its events are pumped.
        if (!fFrameExtentsOf(info.info.x11.display, info.info.x11.window, frame)) return;
    } else if (SDL_GetWindowBordersSize(mWindow, &frame[2], &frame[0], &frame[3], &frame[1]) != 0) {
        return;
    }
    // A captioned window reading no frame is between modes (the manager
    // has not framed it again after full screen): the last frame stands.
    const bool none = std::all_of(frame, frame + 4, [](int32_t side) { return side == 0; });
    if (none && mStyle.mCaption && std::any_of(mFrame, mFrame + 4, [](int32_t side) { return side != 0; })) return;
    std::copy(frame, frame + 4, mFrame);
}

void SdlWindow::fCentreWindowed(int32_t width, int32_t height) {
    fNoteFrame();
    SDL_Rect area{0, 0, 0, 0};
    if (!fWorkArea(mWindow, area)) {
        SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    const int outerW = width + mFrame[0] + mFrame[1], outerH = height + mFrame[2] + mFrame[3];
    const int frameX = area.x + std::max(0, (area.w - outerW) / 2);
    const int frameY = area.y + std::max(0, (area.h - outerH) / 2);
    // SDL asks for the frame at the client's place less the frame it knows
    // of, which may lag behind the window manager's.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(mWindow, &top, &left, &bottom, &right) != 0) top = left = 0;
    SDL_SetWindowPosition(mWindow, frameX + left, frameY + top);
}

bool SdlWindow::fGetWindowedRoom(int32_t& width, int32_t& height) {
    if (!mWindow) return false;
    fNoteFrame();
    SDL_Rect area{0, 0, 0, 0};
    if (!fWorkArea(mWindow, area)) return false;
    width = std::max(0, area.w - mFrame[0] - mFrame[1]);
    height = std::max(0, area.h - mFrame[2] - mFrame[3]);
    return true;
}

void SdlWindow::fSetStyle(const WindowStyle& style) {
    mStyle = style;
    if (mWindow && !mCoversDesktop) fApplyStyle();
}

void SdlWindow::fApplyStyle() {
    SDL_SetWindowBordered(mWindow, mStyle.mCaption ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(mWindow, mStyle.mResizable ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::fSetTitle(const std::string& titleUtf8) {
    if (mWindow) SDL_SetWindowTitle(mWindow, titleUtf8.c_str());
}

void SdlWindow::fSetIcon(const uint8_t* rgba, int32_t width, int32_t height) {
    if (!mWindow || !rgba || width <= 0 || height <= 0) return;
    // R, G, B, A bytes in memory, whatever the machine's byte order.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(mWindow, icon);
    SDL_FreeSurface(icon);
}

void SdlWindow::fShowCursor(bool visible) {
    if (mVideoStarted) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindow::fClipCursor(const Rect* rect) {
    if (!mWindow) return;
    if (!rect) {
        SDL_SetWindowMouseRect(mWindow, nullptr);
        return;
    }
    const SDL_Rect r{rect->mLeft, rect->mTop, rect->mRight - rect->mLeft, rect->mBottom - rect->mTop};
    if (r.w > 0 && r.h > 0) SDL_SetWindowMouseRect(mWindow, &r);
}

bool SdlWindow::fPollMessage(WindowMessage& out) {
    if (!mVideoStarted) return false;
    if (mTranslator.fTakePending(out)) return true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (fIsDesktopChange(event)) {
            mDesktopChanged = true;
            continue;
        }
        if (fNoteTrueSize(event)) continue;
        if (!mTranslator.fTranslate(event, out)) continue;
        fToDrawablePixels(out);
        return true;
    }
    // Every change read in one pass makes one message, after the others.
    if (mTrueSizeChanged) {
        mTrueSizeChanged = false;
        out = WindowMessage{};
        out.mMessage = kMsgSize;
        out.mX = mTrue.mWidth;
        out.mY = mTrue.mHeight;
        return true;
    }
    if (!mDesktopChanged) return false;
    mDesktopChanged = false;
    out = WindowMessage{};
    out.mMessage = kMsgDisplayChange;
    return true;
}

bool SdlWindow::fIsDesktopChange(const SDL_Event& event) const {
    if (event.type == SDL_DISPLAYEVENT) return true;
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    return X11Desktop::fIsChange(event.syswm.msg->msg.x11.event);
}

void SdlWindow::fToDrawablePixels(WindowMessage& message) {
    switch (message.mMessage) {
        case kMsgMouseMove:
        case kMsgLButtonDown:
        case kMsgLButtonUp:
        case kMsgRButtonDown:
        case kMsgRButtonUp:
        case kMsgMButtonDown:
        case kMsgMButtonUp: break;
        default: return;
    }
    // SDL reports the mouse in window points; a high-density screen has more
    // pixels than points.
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    SDL_GL_GetDrawableSize(mWindow, &dw, &dh);
    if (w <= 0 || h <= 0 || (w == dw && h == dh)) return;
    message.mX = static_cast<int32_t>(static_cast<int64_t>(message.mX) * dw / w);
    message.mY = static_cast<int32_t>(static_cast<int64_t>(message.mY) * dh / h);
}

void SdlWindow::fGetPosition(int32_t& x, int32_t& y) {
    x = y = 0;
    if (mWindow) SDL_GetWindowPosition(mWindow, &x, &y);
}

bool SdlWindow::fNoteTrueSize(const SDL_Event& event) {
    if (!mXWindow || event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != ConfigureNotify || x.xconfigure.window != mXWindow) return false;
    if (x.xconfigure.width != mTrue.mWidth || x.xconfigure.height != mTrue.mHeight) {
        mTrue.mWidth = x.xconfigure.width;
        mTrue.mHeight = x.xconfigure.height;
        mTrueSizeChanged = true;
    }
    return true;
}

void SdlWindow::fGetDrawableSize(int32_t& width, int32_t& height) {
    width = height = 0;
    if (!mWindow) return;
    // On X11 the drawable is the window, at the size its configures said.
    if (mTrue.mWidth > 0 && mTrue.mHeight > 0) {
        width = mTrue.mWidth;
        height = mTrue.mHeight;
        return;
    }
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
}

std::unique_ptr<IWindow> fMakeWindow() {
    if (gFactory) return gFactory();
    return std::make_unique<SdlWindow>();
}

void fSetWindowFactory(std::function<std::unique_ptr<IWindow>()> factory) { gFactory = std::move(factory); }

void fGetDesktopSize(int32_t& width, int32_t& height) {
    if (gDesktopOverrideW > 0 && gDesktopOverrideH > 0) {
        width = gDesktopOverrideW;
        height = gDesktopOverrideH;
        return;
    }
    width = 1024;
    height = 768;
    SDL_Rect bounds{0, 0, 0, 0};
    if (X11Desktop::fBounds(bounds)) {
        width = bounds.w;
        height = bounds.h;
        return;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // A failure here is reported by the window that follows.
        std::string failure;
        if (!fStartVideo(failure)) return;
        gVideoHeldForWindow = true;
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        width = mode.w;
        height = mode.h;
    }
}

void fSetDisplayLostHook(std::function<void()> hook) { X11ErrorWatch::fSetLastWords(std::move(hook)); }

void fSetDesktopSizeOverride(int32_t width, int32_t height) {
    gDesktopOverrideW = width;
    gDesktopOverrideH = height;
}

}  // namespace host
