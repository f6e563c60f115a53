#pragma once

#include <SDL2/SDL.h>

#include "host/IWindow.h"
#include "host/sdl/SdlEvents.h"

// SDL backend: the game window.
// Provides: an SDL window made for an OpenGL 3.3 core context (double
// buffer, depth 24, stencil 8, attributes set before creation) under the
// class name kWindowClass, with an icon from RGBA pixels, windowed
// (centred with its frame in the desktop's work area) or desktop full
// screen, title, cursor show/hide and clip, the event queue as
// Windows-style messages with typed text from SDL's text input and the
// mouse in drawable pixels, the drawable size (on X11 as the server last
// configured the window), the room a windowed window
// has (the work area less the frame the window manager last reported:
// _NET_WORKAREA and _NET_FRAME_EXTENTS on X11), and a change of the
// desktop's size or work area as one message (SDL's display events, and on
// X11 the root window's own, X11Desktop.h), after which full screen covers
// the new desktop and a window left off it comes back. Full screen is the window
// manager's where one runs; under a bare X server the window itself goes
// frameless over the whole desktop. The windowed frame follows the style's
// caption (borderless without) and resizable flags. SDL's video is started
// once per program, shared with the desktop-size query. The offscreen and
// dummy drivers are used only when SDL_VIDEODRIVER names them: without a
// display the window fails and fGetFailure() says so, rather than running
// unseen.
// Does not provide: the GL context (the GL backend opens it on
// fNativeHandle()), exclusive full-screen mode changes, the
// minimise and maximise buttons on their own (SDL leaves those to the
// window manager: a fixed-size window offers no maximise).
namespace host {

// The X window's size as the server last configured it, kept by the window
// and given to the GL device under kTrueSizeKey (SDL's window data): both
// draw and map by it. Zero where unknown (off X11). Main thread only.
struct WindowTrueSize {
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};
inline constexpr const char* kTrueSizeKey = "host.true-size";

class SdlWindow final : public IWindow {
public:
    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool fCreate(const std::string& titleUtf8, int32_t width, int32_t height, bool fullscreen) override;
    const std::string& fGetFailure() const override { return mFailure; }
    void fSetStyle(const WindowStyle& style) override;
    void fSetMode(int32_t width, int32_t height, bool fullscreen) override;
    void fSetTitle(const std::string& titleUtf8) override;
    void fSetIcon(const uint8_t* rgba, int32_t width, int32_t height) override;
    void fShowCursor(bool visible) override;
    void fClipCursor(const Rect* rect) override;
    bool fPollMessage(WindowMessage& out) override;
    void fGetPosition(int32_t& x, int32_t& y) override;
    void* fNativeHandle() override { return mWindow; }
    void fGetDrawableSize(int32_t& width, int32_t& height) override;
    bool fHasTextInput() const override { return true; }
    bool fGetWindowedRoom(int32_t& width, int32_t& height) override;
    void fFitDesktop() override;

private:
    void fApplyStyle();
    // Reads the frame the window manager draws round the window, while it
    // is windowed; in full screen the last one read stands.
    void fNoteFrame();
    // Centres the window with its frame in the work area, the frame's top
    // left never outside it: SDL centres the client alone, and a manager
    // that puts the frame where the client was asked for pushes the bottom
    // off a screen only just large enough.
    void fCentreWindowed(int32_t width, int32_t height);
    void fEnterFullscreen();
    // The frameless window of a full screen made without a window manager
    // over the whole desktop.
    void fCoverDesktop();
    // An event that says the desktop's size or work area changed.
    bool fIsDesktopChange(const SDL_Event& event) const;
    void fLeaveFullscreen();
    void fToDrawablePixels(WindowMessage& message);
    // Notes a configure of the game's X window. SDL keeps the desktop's
    // size from its start and gives a full screen that size after the
    // desktop changed; where the window's own size did not change with it,
    // no event corrects SDL. The server's configures are the truth.
    bool fNoteTrueSize(const SDL_Event& event);

    SDL_Window* mWindow = nullptr;
    bool mVideoStarted = false;
    bool mCoversDesktop = false;   // full screen, by whichever road
    bool mOwnFullscreen = false;   // full screen made without a window manager
    bool mDesktopChanged = false;  // read in this pass of the queue, not yet told
    // The X window and its size as the server last configured it; none
    // off X11, where SDL's sizes stand.
    unsigned long mXWindow = 0;
    WindowTrueSize mTrue;
    bool mTrueSizeChanged = false;  // read in this pass of the queue, not yet told
    // The windowed frame's left, right, top and bottom in pixels; none
    // without a window manager (or until one has framed the window).
    int32_t mFrame[4] = {0, 0, 0, 0};
    WindowStyle mStyle;
    std::string mFailure;
    SdlEventTranslator mTranslator;
};

}  // namespace host
