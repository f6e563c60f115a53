/*
 * Fades a mesh colour back and forth. fStep converts both ends to float colours and blends them by
 * the share of the fade time gone. After the fade plus the hold, it swaps the ends and counts one
 * swing.
 */
#include "engine/bots/KC_BOT_LAZY_BLINKER.h"

#include <utility>

#include "SERVICE/KS_RESULT.h"
#include "engine/scene/KC_MESH.h"
#include "engine/util/KS_COLOR.h"

namespace KEL {

KC_BOT_LAZY_BLINKER::KC_BOT_LAZY_BLINKER(KC_MESH* target, uint32_t first, uint32_t second, float fadeTime,
                                         float holdTime, int32_t swings)
    : mTarget(target),
      mFrom(first),
      mTo(second),
      mFadeTime(fadeTime),
      mHoldTime(holdTime),
      mSwingsLeft(swings),
      mEndless(swings <= 0) {
    mName = "bot_lazy_blinker";
}

int32_t KC_BOT_LAZY_BLINKER::fStep(float dt) {
    if (!mTarget) {
        fFinish();
        return kANSWER_FINISHED;
    }
    mClock += dt;
    // A fade time of 0 jumps straight to the target colour.
    const float t = mFadeTime > 0.0f ? mClock / mFadeTime : 1.0f;
    KS_COLORF from, to;
    from.fSetARGB(mFrom);
    to.fSetARGB(mTo);
    mTarget->fSetColor(t >= 1.0f ? mTo : (from + (to - from) * t).fToARGB());
    if (mClock < mFadeTime + mHoldTime) return KS_RESULT::kNOTHING;
    // Any time past the hold is dropped rather than carried into the next swing.
    mClock = 0.0f;
    std::swap(mFrom, mTo);
    // Three swings run A to B, B to A, A to B, and then the blinker finishes.
    if (mEndless || --mSwingsLeft > 0) return KS_RESULT::kNOTHING;
    fFinish();
    return kANSWER_FINISHED;
}

std::unique_ptr<KC_BOT_LAZY_BLINKER> fCreateBotLazyBlinker(KC_MESH* target, uint32_t first, uint32_t second,
                                                           float fadeTime, float holdTime, int32_t swings) {
    return std::make_unique<KC_BOT_LAZY_BLINKER>(target, first, second, fadeTime, holdTime, swings);
}

}  // namespace KEL
