/*
 * Adds rate times dt to the target's scale each step; on the first step after the delay the end
 * scale is fixed from the current scale, and fApplyEnd writes it.
 */
#include "engine/bots/KC_BOT_SCALE.h"

#include "SERVICE/KS_RESULT.h"

namespace KEL {

KC_BOT_SCALE::KC_BOT_SCALE(KS_TRANSFORM3* target, float duration, float speed, const KS_VEC3& rate, float delay)
    : mTarget(target), mRate(rate * speed), mDuration(duration), mRemaining(duration), mDelay(delay) {
    mName = "bot_scale";
}

int32_t KC_BOT_SCALE::fStep(float dt) {
    if (!mCaptured) {
        if (mDelay > 0.0f) {
            mDelay -= dt;
            return KS_RESULT::kNOTHING;
        }
        mCaptured = true;
        // Example: scale 1, axes (0.5,0.5,0.5), speed 2, time 2: rate 1 per second, end 3.
        if (mTarget) mEnd = mTarget->mScale + mRate * (mDuration > 0.0f ? mDuration : 0.0f);
    }
    mRemaining -= dt;
    if (!(mDuration > 0.0f) || mRemaining < 0.0f) {
        fFinish();
        return kANSWER_FINISHED;
    }
    if (mTarget) mTarget->mScale += mRate * dt;
    return KS_RESULT::kNOTHING;
}

void KC_BOT_SCALE::fApplyEnd() {
    // Before capture the end is only its default, so the scale is left alone.
    if (mTarget && mCaptured) mTarget->mScale = mEnd;
    mTarget = nullptr;
}

std::unique_ptr<KC_BOT_SCALE> fCreateBotScale(KS_TRANSFORM3* target, float duration, float speed, float sx, float sy,
                                              float sz, float delay) {
    return std::make_unique<KC_BOT_SCALE>(target, duration, speed, KS_VEC3{sx, sy, sz}, delay);
}

}  // namespace KEL
