/*
 * A horizontal slider whose runner sprite is parented to the bar sprite, so placing the runner
 * means setting its offset from the bar's centre. A press on the runner starts a hold, moves while
 * held drag it and report a drag, and the release reports a click. Once built, the value in 0..1
 * is recomputed from the whole-pixel runner position.
 */
#include "engine/gui/KC_GUI_SIMPLE_SLIDER.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/KF_GUI_SPRITES.h"

namespace KEL {

namespace {
constexpr float kHALF = 0.5f;
}  // namespace

KC_GUI_SIMPLE_SLIDER::KC_GUI_SIMPLE_SLIDER(int32_t id, const std::string& barTextureName,
                                           const std::string& runnerTextureName)
    : KC_GUI_OBJECT(id), mBarTexture(barTextureName), mRunnerTexture(runnerTextureName) {}

void KC_GUI_SIMPLE_SLIDER::fReloadResources() {
    // The first reload builds the sprites, which acquires the textures; later reloads only retake
    // them.
    if (!mBar) {
        fBuild();
        return;
    }
    fReloadSprite(mBar.get(), mBarTexture);
    fReloadSprite(mRunner.get(), mRunnerTexture);
}

void KC_GUI_SIMPLE_SLIDER::fReleaseResources() {
    fReleaseSprite(mBar.get(), mBarTexture);
    fReleaseSprite(mRunner.get(), mRunnerTexture);
}

void KC_GUI_SIMPLE_SLIDER::fBuild() {
    mBar = fMakeSprite(mBarTexture.fAcquire(), nullptr);
    mBar->fGetTransform()->mParent = &mTransform;
    // The bar is half the texture wide because fDraw shows the texture's left half as the empty
    // bar and its right half as the fill.
    mBarSize.fSet(mBar->fGetWidth() * kHALF, mBar->fGetHeight());
    mBar->fSetSizeV(mBarSize);
    mBar->fSetHotSpot(kANCHOR_CENTRE);
    mRunner = fMakeSprite(mRunnerTexture.fAcquire(), nullptr);
    mRunner->fGetTransform()->mParent = mBar->fGetTransform();
    mRunner->fSetHotSpot(kANCHOR_CENTRE);
    mRunnerSize.fSet(mRunner->fGetWidth(), mRunner->fGetHeight());
    // The runner's centre travels the bar width less the runner width: a 200-wide bar and a
    // 20-wide runner give 180.
    mTrack = mBarSize.x - mRunnerSize.x;
    mHitArea.fSet(KS_HIT_AREA::kRECT, mRunner->fGetTransform(), mRunnerSize.x, mRunnerSize.y);
    fSetValue(mValue);
}

float KC_GUI_SIMPLE_SLIDER::fBarLeft() const {
    return mBar->fGetTransform()->fGetAbsolute().mPosition.x - mTrack / 2.0f;
}

void KC_GUI_SIMPLE_SLIDER::fPlaceRunner(float screenX) {
    if (mTrack <= 0.0f) {
        mValue = 0.0f;
        mRunner->fSetPosition(0.0f, 0.0f, 0.0f);
        return;
    }
    const float left = fBarLeft();
    // Example: track 180, left 210, mouse at 255.7 gives x 255, value 45/180 = 0.25 and a runner
    // offset of 180*0.25-90 = -45 from the bar's centre.
    const float x = std::trunc(std::clamp(screenX, left, left + mTrack));
    // Whole pixels may fall just outside a fractional end.
    mValue = std::clamp((x - left) / mTrack, 0.0f, 1.0f);
    mRunner->fSetPosition(mTrack * mValue - mTrack / 2.0f, 0.0f, 0.0f);
}

void KC_GUI_SIMPLE_SLIDER::fSetValue(float value) {
    mValue = value;
    if (!mBar) return;
    // The value goes through a whole pixel, so it comes back rounded down: 0.33 on a 180 track
    // from left 210 gives 269.4, truncated to 269, and a stored value of 59/180, about 0.328.
    fPlaceRunner(std::trunc(fBarLeft() + mTrack * value));
}

KS_MOUSE_RESULT KC_GUI_SIMPLE_SLIDER::fOnMouseDown() {
    mEvent.mCode = KS_GUI_EVENT::kNONE;
    if (mRunner && fMouseIn(&mHitArea)) {
        mHeld = 1;
        mEvent.mCode = KS_GUI_EVENT::kPRESSED;
    }
    return fReport();
}

KS_MOUSE_RESULT KC_GUI_SIMPLE_SLIDER::fOnMouseUp() {
    mEvent.mCode = KS_GUI_EVENT::kNONE;
    if (mHeld) {
        mHeld = 0;
        mEvent.mCode = KS_GUI_EVENT::kCLICK;
    }
    return fReport();
}

KS_MOUSE_RESULT KC_GUI_SIMPLE_SLIDER::fOnMouseMove() {
    mEvent.mCode = KS_GUI_EVENT::kNONE;
    if (mHeld && mBar) {
        fPlaceRunner(fMouseX());
        mEvent.mCode = KS_GUI_EVENT::kDRAG;
    }
    return fReport();
}

void KC_GUI_SIMPLE_SLIDER::fDraw() {
    if (!mBar) return;
    // The empty half over the whole bar, then the full half up to the
    // runner's centre; the pivot stays put, so both start at the left edge.
    mBar->fSetUV(0.0f, 0.0f, kHALF, 1.0f);
    mBar->fSetWidth(mBarSize.x);
    mBar->fDraw();
    const float barLeft = mBar->fGetTransform()->fGetAbsolute().mPosition.x - mBarSize.x / 2.0f;
    const float runnerX = mRunner->fGetTransform()->fGetAbsolute().mPosition.x;
    // Example: a 200-wide bar centred at 300 with the runner centre at 255 gives k = 55/200 =
    // 0.275, so the fill shows UV 0.5 to 0.6375 over 55 pixels.
    const float k = mBarSize.x > 0.0f ? std::clamp((runnerX - barLeft) / mBarSize.x, 0.0f, 1.0f) : 0.0f;
    mBar->fSetUV(kHALF, 0.0f, kHALF + kHALF * k, 1.0f);
    mBar->fSetWidth(mBarSize.x * k);
    mBar->fDraw();
    mBar->fSetWidth(mBarSize.x);
    mRunner->fDraw();
}

}  // namespace KEL
