/*
 * Blends a target's position, rotation and scale toward an end record as fStep is called with each
 * step's time. The start is read from the target only once the delay has run out, and the started
 * record is called at that moment. fApplyEnd snaps the target to the end record and then forgets
 * the target.
 */
#include "engine/bots/KC_BOT_TRANSFORM.h"

#include "SERVICE/KS_RESULT.h"
#include "engine/util/KF_CURVES.h"

namespace KEL {

KC_BOT_TRANSFORM::KC_BOT_TRANSFORM(KS_TRANSFORM3* target, const KS_TRANSFORM3& end, float duration, float delay,
                                   const KC_CALLBACK* started)
    : mTarget(target), mEnd(end), mDuration(duration), mDelay(delay) {
    mName = "bot_transform";
    if (started) mStarted = *started;
}

int32_t KC_BOT_TRANSFORM::fStep(float dt) {
    if (!mCaptured) {
        if (mDelay > 0.0f) {
            mDelay -= dt;
            return KS_RESULT::kNOTHING;
        }
        mCaptured = true;
        if (mTarget) mStart = *mTarget;
        KC_CALLBACK::fCall(&mStarted);
    }
    mElapsed += dt;
    // A zero, negative or NaN duration finishes on the first step after the delay. Otherwise the
    // test is strict, so a step landing exactly on the duration still blends at t 1 and the next
    // step finishes.
    if (!(mDuration > 0.0f) || mDuration < mElapsed) {
        fFinish();
        return kANSWER_FINISHED;
    }
    if (mTarget) {
        const float t = mElapsed / mDuration;
        mTarget->mPosition = fLerp3(mStart.mPosition, mEnd.mPosition, t);
        mTarget->mRotation = fLerp3(mStart.mRotation, mEnd.mRotation, t);
        mTarget->mScale = fLerp3(mStart.mScale, mEnd.mScale, t);
    }
    return KS_RESULT::kNOTHING;
}

void KC_BOT_TRANSFORM::fApplyEnd() {
    if (mTarget) {
        mTarget->mPosition = mEnd.mPosition;
        mTarget->mRotation = mEnd.mRotation;
        mTarget->mScale = mEnd.mScale;
    }
    mTarget = nullptr;
}

std::unique_ptr<KC_BOT_TRANSFORM> fCreateBotTransform(KS_TRANSFORM3* target, const KS_TRANSFORM3& end, float duration,
                                                      float delay, const KC_CALLBACK* started) {
    return std::make_unique<KC_BOT_TRANSFORM>(target, end, duration, delay, started);
}

}  // namespace KEL
