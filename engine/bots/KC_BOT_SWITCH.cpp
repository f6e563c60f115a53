/*
 * Moves a target transform between two stored records as update messages arrive. After an optional
 * delay it blends with a 0..1 factor, and it switches itself off on the last step; fRestart rearms
 * it. For example, a duration of 1 with steps of 0.25 gives factors 0.25, 0.5 and 0.75, then 1,
 * and the switch turns off.
 */
#include "engine/bots/KC_BOT_SWITCH.h"

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"

namespace KEL {

KC_BOT_SWITCH::KC_BOT_SWITCH(KS_TRANSFORM3* target, const KS_TRANSFORM3& from, const KS_TRANSFORM3& to, float duration,
                             float delay)
    : mTarget(target), mFrom(from), mTo(to), mDuration(duration), mDelay(delay) {
    mName = "bot_switch";
    mSortKey = 3.4e38f;
    mDrawable = 0;
}

void KC_BOT_SWITCH::fRestart(float delay) {
    mDelay = delay;
    mElapsed = 0.0f;
    mActive = 1;
}

int32_t KC_BOT_SWITCH::fMessage(int32_t message, float, float, float, void*) {
    if (message != kMSG_UPDATE || mActive != 1) return KS_RESULT::kNOTHING;
    const float dt = kfFRAME_DELTA;
    // The step that uses up the delay does not also blend, so blending begins on the next update.
    if (mDelay > 0.0f) {
        mDelay -= dt;
        return KS_RESULT::kNOTHING;
    }
    mElapsed += dt;
    const bool done = !(mDuration > 0.0f) || mElapsed >= mDuration;
    if (mTarget) fLerpTransform(*mTarget, mFrom, mTo, done ? 1.0f : mElapsed / mDuration);
    if (done) mActive = 0;
    return KS_RESULT::kNOTHING;
}

std::unique_ptr<KC_BOT_SWITCH> fCreateBotSwitch(KS_TRANSFORM3* target, const KS_TRANSFORM3& from,
                                                const KS_TRANSFORM3& to, float duration, float delay) {
    return std::make_unique<KC_BOT_SWITCH>(target, from, to, duration, delay);
}

}  // namespace KEL
