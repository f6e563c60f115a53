/*
 * Moves the target's position in a straight line: the start is captured at once or when the delay
 * runs out, and each step writes fLerp3 at elapsed times the reciprocal before adding dt.
 */
#include "engine/bots/KC_BOT_MOVE.h"

#include "SERVICE/KS_RESULT.h"
#include "engine/util/KF_CURVES.h"

namespace KEL {

KC_BOT_MOVE::KC_BOT_MOVE(KS_TRANSFORM3* target, float duration, float speed, float endX, float endY, float endZ,
                         float delay)
    : mTarget(target), mEnd(endX, endY, endZ), mDelay(delay), mDuration(duration), mSpeed(speed) {
    mName = "bot_move";
    // A time of 0 with a speed takes the time from the distance at capture; with neither, 1 second
    // is used.
    if (mDuration == 0.0f) {
        if (mSpeed != 0.0f) mDurationFromSpeed = true;
        else mDuration = 1.0f;
    }
    if (mDuration > 0.0f) mReciprocal = 1.0f / mDuration;
    if (mDelay <= 0.0f) fCapture();
}

void KC_BOT_MOVE::fCapture() {
    if (mTarget) mStart = mTarget->mPosition;
    if (mDurationFromSpeed) {
        // Example: start (0,0,0), end (3,4,0) and speed 5 give a time of 1.
        mDuration = (mEnd - mStart).fLength() / mSpeed;
        mReciprocal = mDuration > 0.0f ? 1.0f / mDuration : 0.0f;
    }
}

int32_t KC_BOT_MOVE::fStep(float dt) {
    if (mDelay > 0.0f) {
        mDelay -= dt;
        if (mDelay <= 0.0f) fCapture();
        return KS_RESULT::kNOTHING;
    }
    // A zero or negative time (also from a zero distance at some speed)
    // jumps to the end rather than dividing by it.
    if (mDuration <= 0.0f || mDuration < mElapsed) {
        fFinish();
        return kANSWER_FINISHED;
    }
    // t is taken before dt is added, so the first step writes the start and t never exceeds 1.
    if (mTarget) mTarget->mPosition = fLerp3(mStart, mEnd, mElapsed * mReciprocal);
    mElapsed += dt;
    return KS_RESULT::kNOTHING;
}

void KC_BOT_MOVE::fApplyEnd() {
    // Pushes elapsed past the time so any later step finishes at once.
    mElapsed = mDuration + 1.0f;
    if (mTarget) mTarget->mPosition = mEnd;
    mTarget = nullptr;
}

std::unique_ptr<KC_BOT_MOVE> fCreateBotMove(KS_TRANSFORM3* target, float duration, float speed, float endX, float endY,
                                            float endZ, float delay) {
    return std::make_unique<KC_BOT_MOVE>(target, duration, speed, endX, endY, endZ, delay);
}

}  // namespace KEL
