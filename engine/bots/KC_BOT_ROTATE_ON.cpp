/*
 * Adds rate times dt to the target's rotation each step for the given time; fCapture runs once, on
 * the first step after the delay has run out, letting a subclass set the rate.
 */
#include "engine/bots/KC_BOT_ROTATE_ON.h"

#include "SERVICE/KS_RESULT.h"

namespace KEL {

KC_BOT_ROTATE_ON::KC_BOT_ROTATE_ON(KS_TRANSFORM3* target, float duration, float speed, const KS_VEC3& axes, float delay)
    : mTarget(target), mRate(axes * speed), mDuration(duration), mRemaining(duration), mDelay(delay) {
    mName = "bot_rotate";
}

int32_t KC_BOT_ROTATE_ON::fStep(float dt) {
    if (!mCaptured) {
        if (mDelay > 0.0f) {
            mDelay -= dt;
            return KS_RESULT::kNOTHING;
        }
        mCaptured = true;
        fCapture();
    }
    mRemaining -= dt;
    // Example: time 1 and dt 0.25 rotate on four steps, covering the full second, and finish on
    // the fifth.
    if (!(mDuration > 0.0f) || mRemaining < 0.0f) {
        fFinish();
        return kANSWER_FINISHED;
    }
    if (mTarget) mTarget->mRotation += mRate * dt;
    return KS_RESULT::kNOTHING;
}

std::unique_ptr<KC_BOT_ROTATE_ON> fCreateBotRotateOn(KS_TRANSFORM3* target, float duration, float speed, float ax,
                                                     float ay, float az, float delay) {
    return std::make_unique<KC_BOT_ROTATE_ON>(target, duration, speed, KS_VEC3{ax, ay, az}, delay);
}

}  // namespace KEL
