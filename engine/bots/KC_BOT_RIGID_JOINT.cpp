/*
 * Holds the target at the second transform's position plus an offset; the offset is taken at
 * construction and retaken on each delay step, so the one held is from the last delay step.
 */
#include "engine/bots/KC_BOT_RIGID_JOINT.h"

#include "SERVICE/KS_RESULT.h"

namespace KEL {

KC_BOT_RIGID_JOINT::KC_BOT_RIGID_JOINT(KS_TRANSFORM3* target, KS_TRANSFORM3* second, float duration, float delay,
                                       bool endless)
    : mTarget(target), mSecond(second), mRemaining(duration), mDelay(delay), mEndless(endless) {
    mName = "bot_rigid_joint";
    if (mTarget && mSecond) mOffset = mTarget->mPosition - mSecond->mPosition;
}

int32_t KC_BOT_RIGID_JOINT::fStep(float dt) {
    // A missing transform ends the joint on the first step.
    if (!mTarget || !mSecond) {
        fFinish();
        return kANSWER_FINISHED;
    }
    if (mDelay > 0.0f) {
        mDelay -= dt;
        mOffset = mTarget->mPosition - mSecond->mPosition;
        return KS_RESULT::kNOTHING;
    }
    mTarget->mPosition = mSecond->mPosition + mOffset;
    if (mEndless) return KS_RESULT::kNOTHING;
    mRemaining -= dt;
    // The hold still happens on the step that ends it, so a time of 0 gives exactly one held step
    // after the delay.
    if (mRemaining >= 0.0f) return KS_RESULT::kNOTHING;
    fFinish();
    return kANSWER_FINISHED;
}

std::unique_ptr<KC_BOT_RIGID_JOINT> fCreateBotRigidJoint(KS_TRANSFORM3* target, KS_TRANSFORM3* second, float duration,
                                                         float delay, bool endless) {
    return std::make_unique<KC_BOT_RIGID_JOINT>(target, second, duration, delay, endless);
}

}  // namespace KEL
