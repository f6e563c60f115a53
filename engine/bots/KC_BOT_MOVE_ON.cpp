/*
 * Adds (dx, dy) to the target's position in equal shares per second while a countdown runs;
 * fResolveTiming gets the offset's length with the time and speed before the countdown starts from
 * mDuration.
 */
#include "engine/bots/KC_BOT_MOVE_ON.h"

#include <cmath>

#include "SERVICE/KS_RESULT.h"

namespace KEL {

KC_BOT_MOVE_ON::KC_BOT_MOVE_ON(KS_TRANSFORM3* target, float duration, float speed, float dx, float dy)
    : mTarget(target), mDx(dx), mDy(dy), mDuration(duration), mSpeed(speed) {
    // Keeps the base's sort key and drawable byte.
    mSortKey = 0.0f;
    mDrawable = 1;
    mName = "nonamed";
    const float length = std::sqrt(dx * dx + dy * dy);
    fResolveTiming(length, mDuration, mSpeed);
    mRemaining = mDuration;
}

int32_t KC_BOT_MOVE_ON::fStep(float dt) {
    if (!(mDuration > 0.0f)) {  // nothing to move over: done at once
        fFinish();
        return kANSWER_FINISHED;
    }
    mRemaining -= dt;
    // Moves while the remaining time is not below 0. Example: time 1, dx 2, dt 0.25 adds 0.5 four
    // times, 2 in all; with dt 0.3 only three moves happen, 1.8 in all.
    if (mRemaining >= 0.0f) {
        if (mTarget) {
            mTarget->mPosition.x += mDx / mDuration * dt;
            mTarget->mPosition.y += mDy / mDuration * dt;
        }
        return KS_RESULT::kNOTHING;
    }
    fFinish();
    return kANSWER_FINISHED;
}

std::unique_ptr<KC_BOT_MOVE_ON> fCreateBotMoveOn(KS_TRANSFORM3* target, float duration, float speed, float dx, float dy,
                                                 int32_t, float) {
    return std::make_unique<KC_BOT_MOVE_ON>(target, duration, speed, dx, dy);
}

}  // namespace KEL
