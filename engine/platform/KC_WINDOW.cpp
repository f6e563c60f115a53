/*
 * Runs the game window on top of a host::IWindow. KC_WINDOW keeps the requested size, mode and
 * frame flags in its public fields even before a host window exists, and fCreate opens the host
 * window with them. Each mode change works out the full-screen letterbox (mScale and mOffset) and
 * the cursor clip. Mouse positions are mapped back to game pixels, either through a letterbox or
 * by stretching. fPumpMessages drains the host queue, sending key and mouse messages to KC_INPUT
 * through fToInput and every message to fWindowProc, which raises callback slots and refits the
 * picture.
 */
#include "engine/platform/KC_WINDOW.h"

#include "SERVICE/KC_GAME.h"
#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"
#include "engine/platform/KC_INPUT.h"
#include "host/IMessageBox.h"
#include "host/Image.h"

namespace KEL {

// These are shared by every window object and overwritten by the constructor and fFitDesktop. The
// letterbox code falls back to them when the drawable's size is not known.
int32_t KC_WINDOW::msScreenWidth = 0;
int32_t KC_WINDOW::msScreenHeight = 0;

// The desktop size is read at construction, so fSetMode can fit a full-screen letterbox before
// fCreate has made a host window.
KC_WINDOW::KC_WINDOW() { host::fGetDesktopSize(msScreenWidth, msScreenHeight); }

KC_WINDOW::~KC_WINDOW() {
    // Only a successful fCreate installs the display-lost hook, so the hook is cleared only when a
    // host window exists. The global window pointer is dropped only if it still names this object.
    if (mHost) host::fSetDisplayLostHook({});
    if (kcWINDOW == this) kcWINDOW = nullptr;
}

int32_t KC_WINDOW::fCreate(const std::string& title) {
    // A second call keeps the existing host window and answers kOK without applying the new title.
    if (mHost) return KS_RESULT::kOK;
    mHost = host::fMakeWindow();
    if (!mHost) {
        mFailure = "The game window cannot be opened.";
        return KS_RESULT::kSTART_FAILED;
    }
    // The frame style must reach the host before it creates the window, so the first frame already
    // matches the flags.
    mHost->fSetStyle(fStyle());
    if (!mHost->fCreate(title, mWidth, mHeight, mFullscreen != 0)) {
        // The host's own failure text is preferred, and the generic one is used when the host
        // gives none. The host object is dropped so that a later fCreate starts again from
        // scratch.
        mFailure = mHost->fGetFailure().empty() ? "The game window cannot be opened." : mHost->fGetFailure();
        mHost.reset();
        return KS_RESULT::kSTART_FAILED;
    }
    mFailure.clear();
    // The hook is installed only once the window exists; from then on a lost display raises the
    // engine's display-lost slot.
    host::fSetDisplayLostHook([] { KC_CALLBACK::fCall(kcbDISPLAY_LOST); });
    // The stored mode is applied again through fSetMode, so the letterbox and cursor clip are
    // worked out for the window just made.
    fSetMode(mWidth, mHeight, mFullscreen != 0, mScaleToScreen != 0);
    return KS_RESULT::kOK;
}

// The mode is stored even with no host window, so fCreate later opens the window as last asked.
// With a host, the style is sent before the mode, so a switch to windowed gets the requested
// frame.
void KC_WINDOW::fSetMode(int32_t width, int32_t height, bool fullscreen, bool scaleToScreen) {
    mWidth = width;
    mHeight = height;
    mFullscreen = fullscreen ? 1 : 0;
    mScaleToScreen = scaleToScreen ? 1 : 0;
    if (mHost) {
        mHost->fSetStyle(fStyle());
        mHost->fSetMode(width, height, fullscreen);
    }
    // Windowed mode has no letterbox: the cursor is freed, while mScale and mOffset keep their
    // last full-screen values.
    if (!fullscreen) {
        fRestoreClip();
        return;
    }
    // The window is about to cover the desktop; its drawable may not have
    // followed yet.
    fApplyLetterbox(KS_POINT(msScreenWidth, msScreenHeight));
}

// Example: a 1024x768 game on a 1920x1080 area gives scale 1.40625 and offset (240, 0), so the
// clip becomes left 240, top 0, right 1680, bottom 1080. An area equal to the game size needs no
// letterbox and frees the cursor.
void KC_WINDOW::fApplyLetterbox(const KS_POINT& area) {
    if (area.x == mWidth && area.y == mHeight) {
        mScale = 1.0f;
        mOffset = KS_VEC2(0.0f, 0.0f);
        fRestoreClip();
        return;
    }
    // Any non-positive size leaves the previous scale, offset and clip untouched, which also
    // avoids a division by zero in fFitLetterbox.
    if (mWidth <= 0 || mHeight <= 0 || area.x <= 0 || area.y <= 0) return;
    fFitLetterbox(area, mWidth, mHeight, mScale, mOffset);
    fClipToLetterbox(area);
}

void KC_WINDOW::fFitDesktop() {
    // The desktop size is read first, so the host's refit and the letterbox below both use the new
    // size.
    host::fGetDesktopSize(msScreenWidth, msScreenHeight);
    if (mHost) mHost->fFitDesktop();
    if (mFullscreen) fApplyLetterbox(KS_POINT(msScreenWidth, msScreenHeight));
}

void KC_WINDOW::fOnResized() {
    // Full screen: the letterbox and the clip follow what the window shows
    // (the desktop's new size once the window manager has followed it).
    if (!mFullscreen) return;
    const KS_POINT drawable = fGetDrawableSize();
    // A drawable not yet reported (zero size) keeps the previous letterbox.
    if (drawable.x > 0 && drawable.y > 0) fApplyLetterbox(drawable);
}

// The smaller of the two ratios keeps the whole picture visible, and the leftover space is split
// evenly on both sides. Example: area 1920x1080 and picture 1024x768 give sx 1.875 and sy 1.40625,
// so scale 1.40625 and offset ((1920 - 1440) / 2, 0) = (240, 0).
void KC_WINDOW::fFitLetterbox(const KS_POINT& area, int32_t width, int32_t height, float& scale, KS_VEC2& offset) {
    const float sx = static_cast<float>(area.x) / static_cast<float>(width);
    const float sy = static_cast<float>(area.y) / static_cast<float>(height);
    scale = sy < sx ? sy : sx;
    offset = KS_VEC2((static_cast<float>(area.x) - scale * static_cast<float>(width)) / 2.0f,
                     (static_cast<float>(area.y) - scale * static_cast<float>(height)) / 2.0f);
}

KS_POINT KC_WINDOW::fMapToGame(const KS_POINT& point, const KS_POINT& drawable, int32_t width, int32_t height,
                               bool letterbox) {
    if (drawable.x <= 0 || drawable.y <= 0 || width <= 0 || height <= 0) return point;
    // The letterbox is computed afresh for this drawable instead of read from mScale and mOffset,
    // so it matches the size being drawn now. With the example above, (960, 540) maps to ((960 -
    // 240) / 1.40625, 540 / 1.40625) = (512, 384). Points in the side bars map outside 0..width.
    if (letterbox) {
        float scale = 1.0f;
        KS_VEC2 offset;
        fFitLetterbox(drawable, width, height, scale, offset);
        return KS_POINT(static_cast<int32_t>((static_cast<float>(point.x) - offset.x) / scale),
                        static_cast<int32_t>((static_cast<float>(point.y) - offset.y) / scale));
    }
    // The product is taken in 64 bits before dividing, so a large coordinate times the game size
    // cannot overflow. Example: x 800 on a 1600-wide drawable of a 1024-wide game gives 800 * 1024
    // / 1600 = 512.
    return KS_POINT(static_cast<int32_t>(static_cast<int64_t>(point.x) * width / drawable.x),
                    static_cast<int32_t>(static_cast<int64_t>(point.y) * height / drawable.y));
}

host::WindowStyle KC_WINDOW::fStyle() const {
    host::WindowStyle style;
    // The uint8_t flags become booleans, so any non-zero value counts as set.
    style.mCaption = mCaption != 0;
    style.mResizable = mResizable != 0;
    style.mMinimizeBox = mMinimizeBox != 0;
    style.mMaximizeBox = mMaximizeBox != 0;
    return style;
}

bool KC_WINDOW::fSetIcon(const void* png, size_t size) {
    host::GImage image;
    // This fails with the icon untouched when no host window exists yet, so an icon set before
    // fCreate does not reach the window.
    if (!mHost || !png || !host::fDecodeImage(png, size, image)) return false;
    mHost->fSetIcon(image.rgba.data(), image.width, image.height);
    return true;
}

void KC_WINDOW::fSetTitle(const std::string& text) {
    if (mHost) mHost->fSetTitle(text);
}

void KC_WINDOW::fShowCursor(bool visible) {
    // The flag is kept even without a host window, but only a host present now is told; fCreate
    // does not send it again.
    mCursorVisible = visible ? 1 : 0;
    if (mHost) mHost->fShowCursor(visible);
}

// The handle is null before fCreate succeeds and after a failed fCreate.
void* KC_WINDOW::fGetHandle() const { return mHost ? mHost->fNativeHandle() : nullptr; }

KS_POINT KC_WINDOW::fGetDrawableSize() const {
    KS_POINT size;
    // Without a host window the size stays default-constructed. Callers here treat a non-positive
    // size as not known.
    if (mHost) mHost->fGetDrawableSize(size.x, size.y);
    return size;
}

KS_POINT KC_WINDOW::fGetWindowedRoom() const {
    KS_POINT room(msScreenWidth, msScreenHeight);
    // The host may have written partial values before failing, so the screen size is put back in
    // that case.
    if (mHost && !mHost->fGetWindowedRoom(room.x, room.y)) room = KS_POINT(msScreenWidth, msScreenHeight);
    return room;
}

int32_t KC_WINDOW::fMessageBox(const std::string& caption, const std::string& text) const {
    return fShowMessageBox(fGetHandle(), caption, text);
}

int32_t fShowMessageBox(void* owner, const std::string& caption, const std::string& text) {
    // The box lay over the game's picture, which may not have come back.
    if (kcGAME) kcGAME->fRedraw();
    if (host::fMessageBox(owner, caption, text) == host::MessageBoxAnswer::kAnswered) return KS_RESULT::kOK;
    // The host took the request from the queue: it comes no other way.
    KC_CALLBACK::fCall(kcbCLOSE);
    return KS_RESULT::kSTOP;
}

void KC_WINDOW::fSetMinimizeBox(bool on) {
    // In full screen only the flag changes; the next windowed fSetMode carries it to the host
    // frame.
    mMinimizeBox = on ? 1 : 0;
    // The new frame reaches the host window with the windowed mode, which
    // also places the window as after any frame change.
    if (!mFullscreen) fSetMode(mWidth, mHeight, false, mScaleToScreen != 0);
}

KS_POINT KC_WINDOW::fClientToGame(const KS_POINT& client) const {
    // The renderer fills the whole drawable: letterboxed in full screen with
    // scale to screen, stretched otherwise (which is no change at all while
    // the window keeps the size asked for).
    const bool letterbox = mFullscreen && mScaleToScreen;
    KS_POINT drawable = fGetDrawableSize();
    // Until the host reports a drawable, the area the picture is meant to fill is used instead:
    // the screen in letterbox mode, the game size otherwise. In the stretched case this maps the
    // point to itself.
    if (drawable.x <= 0 || drawable.y <= 0)
        drawable = letterbox ? KS_POINT(msScreenWidth, msScreenHeight) : KS_POINT(mWidth, mHeight);
    return fMapToGame(client, drawable, mWidth, mHeight, letterbox);
}

KS_POINT KC_WINDOW::fScreenToGame(const KS_POINT& screen) const {
    KS_POINT client = screen;
    // Screen coordinates become client coordinates by subtracting the host window's position.
    // Without a host window the point is taken as client coordinates already.
    if (mHost) {
        int32_t x = 0, y = 0;
        mHost->fGetPosition(x, y);
        client = KS_POINT(screen.x - x, screen.y - y);
    }
    return fClientToGame(client);
}

KS_POINT KC_WINDOW::fScreenToGameFullscreen(const KS_POINT& screen) const {
    KS_POINT client = screen;
    if (mHost) {
        int32_t x = 0, y = 0;
        mHost->fGetPosition(x, y);
        client = KS_POINT(screen.x - x, screen.y - y);
    }
    // This uses the stored letterbox rather than the drawable's current size. Windowed mode or a
    // zero scale returns the client point unchanged.
    if (!mFullscreen || mScale == 0.0f) return client;
    return KS_POINT(static_cast<int32_t>((static_cast<float>(client.x) - mOffset.x) / mScale),
                    static_cast<int32_t>((static_cast<float>(client.y) - mOffset.y) / mScale));
}

void KC_WINDOW::fRestoreClip() {
    // The clip found at start is always "none" here: the cursor goes free.
    mClipped = false;
    // mClip is zeroed so that it never describes an old clip while mClipped is false.
    mClip = host::Rect{};
    if (mHost) mHost->fClipCursor(nullptr);
}

// Clips to the letterbox over the whole screen, using the current mOffset.
void KC_WINDOW::fClipToLetterbox() { fClipToLetterbox(KS_POINT(msScreenWidth, msScreenHeight)); }

// The clip is symmetric: right and bottom are the area less the same offset, matching the centred
// picture. The rectangle is kept in mClip, and its address is what the host receives.
void KC_WINDOW::fClipToLetterbox(const KS_POINT& area) {
    mClip.mLeft = static_cast<int32_t>(mOffset.x);
    mClip.mTop = static_cast<int32_t>(mOffset.y);
    mClip.mRight = static_cast<int32_t>(static_cast<float>(area.x) - mOffset.x);
    mClip.mBottom = static_cast<int32_t>(static_cast<float>(area.y) - mOffset.y);
    mClipped = true;
    if (mHost) mHost->fClipCursor(&mClip);
}

int32_t KC_WINDOW::fWindowProc(const host::WindowMessage& message) {
    switch (message.mMessage) {
        case host::kMsgActivate:
            // The whole parameter: a minimised activation raises nothing.
            if (message.mWParam == 0) KC_CALLBACK::fCall(kcbFOCUS_LOST);
            else if (message.mWParam == 1 || message.mWParam == 2) KC_CALLBACK::fCall(kcbFOCUS_GAINED);
            return 0;
        case host::kMsgSetFocus: KC_CALLBACK::fCall(kcbFOCUS_GAINED); return 0;
        case host::kMsgKillFocus: KC_CALLBACK::fCall(kcbFOCUS_LOST); return 0;
        case host::kMsgClose:
            // Only asks: ending the program is the close slot's business.
            KC_CALLBACK::fCall(kcbCLOSE);
            return 0;
        case host::kMsgSize:
            // The letterbox is refitted before the redraw, so the frame drawn uses the new size.
            fOnResized();
            if (kcGAME) kcGAME->fRedraw();
            return 0;
        case host::kMsgDisplayChange:
            // The window refits to the new desktop before the game is told, so the game reads the
            // new screen size and letterbox.
            fFitDesktop();
            if (kcGAME) kcGAME->fOnDesktopChanged();
            return 0;
        default: return 0;
    }
}

namespace {

// Translates one host message for KC_INPUT; only the low 16 bits of the parameter are the key
// code. With host text input, a key down carries the character from the char message that followed
// it, or a null character when none followed.
void fToInput(KC_INPUT& input, KC_WINDOW& window, const host::WindowMessage& message, bool hostText,
              const host::WindowMessage* typed) {
    const int32_t key = static_cast<int32_t>(message.mWParam & 0xFFFF);
    switch (message.mMessage) {
        case host::kMsgKeyDown:
            if (hostText) input.fOnKeyDown(key, typed ? static_cast<wchar_t>(typed->mWParam) : L'\0');
            else input.fOnKeyDown(key);
            break;
        case host::kMsgKeyUp: input.fOnKeyUp(key); break;
        case host::kMsgChar: input.fOnChar(static_cast<wchar_t>(message.mWParam)); break;
        case host::kMsgMouseMove: {
            // Mouse positions arrive in drawable pixels and are mapped to game pixels before
            // KC_INPUT sees them.
            const KS_POINT game = window.fClientToGame(KS_POINT(message.mX, message.mY));
            input.fOnMouseMove(game.x, game.y);
            break;
        }
        case host::kMsgLButtonDown: input.fOnKeyDown(KC_INPUT::kMOUSE_LEFT); break;
        case host::kMsgLButtonUp: input.fOnKeyUp(KC_INPUT::kMOUSE_LEFT); break;
        case host::kMsgRButtonDown: input.fOnKeyDown(KC_INPUT::kMOUSE_RIGHT); break;
        case host::kMsgRButtonUp: input.fOnKeyUp(KC_INPUT::kMOUSE_RIGHT); break;
        case host::kMsgMButtonDown: input.fOnKeyDown(KC_INPUT::kMOUSE_MIDDLE); break;
        case host::kMsgMButtonUp: input.fOnKeyUp(KC_INPUT::kMOUSE_MIDDLE); break;
        default: break;
    }
}

}  // namespace

void fPumpMessages(KC_INPUT* input, KC_WINDOW* window) {
    // Returns at once without a window, or before fCreate has made its host window.
    if (!window || !window->fGetHostWindow()) return;
    host::IWindow* host = window->fGetHostWindow();
    // Read once per drain; it decides whether key downs look ahead for their character.
    const bool hostText = host->fHasTextInput();
    host::WindowMessage message, next;
    // One message of lookahead is kept in next. A polled message that is not the typed character
    // is handled on the next pass instead of being lost.
    bool hasNext = false;
    for (;;) {
        if (hasNext) {
            message = next;
            hasNext = false;
        } else if (!host->fPollMessage(message)) {
            break;
        }
        // The character a key typed follows its key down: both make one
        // key-down pass, as when the key itself was turned into text.
        const host::WindowMessage* typed = nullptr;
        // Only non-special key downs can produce text, so only they look one message ahead.
        const bool textKey = message.mMessage == host::kMsgKeyDown &&
                             !KC_INPUT::fIsSpecialKey(static_cast<int32_t>(message.mWParam & 0xFFFF));
        if (textKey && hostText && host->fPollMessage(next)) {
            if (next.mMessage == host::kMsgChar) {
                typed = &next;
            } else {
                hasNext = true;
            }
        }
        // The char message is never passed to fToInput on its own, so KC_INPUT gets the character
        // once, with its key down. The window procedure still sees both messages, key first.
        if (input) fToInput(*input, *window, message, hostText, typed);
        window->fWindowProc(message);
        if (typed) window->fWindowProc(*typed);
    }
}

}  // namespace KEL
