/*
 * Runs a hint-count button that slides up and down between its loaded place and a spot its own
 * height below, moved by animators held in a bot manager. fLoad records that place from the sprite
 * and parks the button below it. fSetHintCount then picks the frame and starts a slide in or out.
 * A left press on an idle button with hints slides it out, and when that move ends the pressed-end
 * callback runs the stored request closure. mBusy blocks presses while a slide runs, and only the
 * shown-end callback clears it, so after a press it stays set until a later slide in completes.
 */
#include "game/board/GG_HINT_BUTTON.h"

#include <algorithm>

#include "SERVICE/KS_RESULT.h"
#include "engine/bots/KC_BOT_COLOR.h"
#include "engine/bots/KC_BOT_MOVE.h"
#include "engine/platform/KC_INPUT.h"

namespace game {

namespace {

// Targets of the glow's colour fade: kOPAQUE for a slide in, kCLEAR for a slide out and at load.
constexpr uint32_t kOPAQUE = 0xFFFFFFFFu;
constexpr uint32_t kCLEAR = 0x00FFFFFFu;

}  // namespace

// Both callback records carry this button as the self pointer that the static handlers cast back.
GG_HINT_BUTTON::GG_HINT_BUTTON()
    : mShownEnd(&fOnShownEnd, "hint_shown", this), mPressedEnd(&fOnPressedEnd, "hint_pressed", this) {}

// Deletes the animators first; they hold pointers to the button's transform, the glow and the
// callback records.
GG_HINT_BUTTON::~GG_HINT_BUTTON() { mBots.fDeleteAll(); }

bool GG_HINT_BUTTON::fLoad(const pugi::xml_node& node) {
    if (!GG_BASE_CONTROL::fLoad(node)) return false;
    const pugi::xml_node button = node.child("button_sprite");
    if (!button) return false;
    // Negative values are clamped to 0.
    if (node.attribute("speed")) mSpeed = std::max(0.0f, node.attribute("speed").as_float());
    if (node.attribute("delay")) mDelay = std::max(0.0f, node.attribute("delay").as_float());
    mButton = KEL::G_SPRITE(button);
    fAttach(mButton);
    // The place the button slides back to is wherever the sprite loaded.
    mShownPlace = mButton.fGetTransform()->fGetPos2();
    mHasGlow = node.child("hint") ? 1 : 0;
    if (mHasGlow) {
        mGlow = KEL::G_ANIMATION(node.child("hint"));
        fAttach(mGlow);
    }
    // Set even without a "hint" node, so the glow never starts visible.
    mGlow.fSetColor(kCLEAR);
    // Out of view until a count is shown.
    mButton.fGetTransform()->fSetPos(mShownPlace.x, mShownPlace.y + mButton.fGetHeight(), 0.0f);
    mButton.fSetFrame(kFRAMES, 1, 0);
    return true;
}

void GG_HINT_BUTTON::fDraw() {
    GG_BASE_CONTROL::fDraw();
    // While the manager still holds animators, the button is drawn at a count of 0, so a slide out
    // can play to its end.
    if (mCount <= 0 && mBots.fIsEmpty()) return;
    if (mHasGlow) mGlow.fDrawWith();
    mButton.fDrawWith();
}

void GG_HINT_BUTTON::fUpdate() {
    mBots.fUpdate();
    if (mHasGlow) mGlow.fUpdate();
}

KEL::KS_MOUSE_RESULT GG_HINT_BUTTON::fOnMouseDown(int32_t button) {
    // Presses are refused during a slide, after a press until the button is back, while blocked,
    // and with no hints.
    if (button != KEL::KC_INPUT::kMOUSE_LEFT || mBlocked || mBusy || mCount <= 0 || !mButton.fHitTest())
        return KEL::KS_MOUSE_RESULT::fNotTaken();
    fSlide(false, &mPressedEnd);
    return KEL::KS_MOUSE_RESULT::fTakenNoEvent();
}

void GG_HINT_BUTTON::fLoadResources() {
    if (!mResourcesLoaded) {
        mButton.fReloadTexture();
        if (mHasGlow) {
            mGlow.fReloadTexture();
            mGlow.fPlay(0.0f);
        }
        // Reapplies the frame after the texture reload, kept inside the strip.
        mButton.fSetFrame(kFRAMES, 1, std::clamp(mCount, 0, kFRAMES - 1));
    }
    GG_BASE_CONTROL::fLoadResources();
}

void GG_HINT_BUTTON::fReleaseResources() {
    mButton.fUnloadTexture();
    mGlow.fUnloadTexture();
    GG_BASE_CONTROL::fReleaseResources();
}

void GG_HINT_BUTTON::fSetHintCount(int32_t count) {
    // A negative count becomes 0; a count of 7 keeps 7 but shows frame 4.
    mCount = std::max(0, count);
    // The strip has frames for 0 to 4; more hints show as 4.
    mButton.fSetFrame(kFRAMES, 1, std::min(mCount, kFRAMES - 1));
    if (mCount > 0) {
        // Also restarts the slide in while busy, so a button left out after a press comes back and
        // the shown-end callback clears mBusy.
        if (!mShown || mBusy) fSlide(true, &mShownEnd);
    } else if (mShown) {
        // No callback, so mBusy stays set after this slide until a later slide in finishes.
        fSlide(false, nullptr);
    }
}

// The button moves to its place (in) or its own height below it (out)
// while the glow fades in or out; `finish` runs when the move ends.
void GG_HINT_BUTTON::fSlide(bool in, const KEL::KC_CALLBACK* finish) {
    // Any slide in progress is dropped; the new move starts from wherever the button is now.
    mBots.fDeleteAll();
    mBusy = 1;
    mShown = in ? 1 : 0;
    const float y = in ? mShownPlace.y : mShownPlace.y + mButton.fGetHeight();
    // A speed of 0 is passed as 0.001.
    std::unique_ptr<KEL::KC_BOT_MOVE> move = KEL::fCreateBotMove(mButton.fGetTransform(),
                                                                 mSpeed > 0.0f ? mSpeed : 0.001f, 0.0f, mShownPlace.x,
                                                                 y, 0.0f, mDelay);
    // Only the move carries the callback, so it fires when the button arrives, not when the glow
    // fade ends.
    if (finish) move->fMessage(KEL::KC_BASE::kMSG_SET_CALLBACK, 0, 0, 0, const_cast<KEL::KC_CALLBACK*>(finish));
    mBots.fAdd(std::move(move));
    if (mHasGlow)
        mBots.fAdd(KEL::fCreateBotColor(&mGlow, mSpeed > 0.0f ? mSpeed : 0.001f, in ? kOPAQUE : kCLEAR, mDelay));
}

int32_t GG_HINT_BUTTON::fOnShownEnd(void* self) {
    static_cast<GG_HINT_BUTTON*>(self)->mBusy = 0;
    return KEL::KS_RESULT::kOK;
}

int32_t GG_HINT_BUTTON::fOnPressedEnd(void* self) {
    // Calls a copy of the stored request. mBusy is left set, so presses keep waiting until a new
    // count slides the button in.
    const KEL::Closure<void()> request = static_cast<GG_HINT_BUTTON*>(self)->mRequest;
    request();
    return KEL::KS_RESULT::kOK;
}

}  // namespace game
