/*
 * After a delay, each step moves the target by dt times k of its current gap to the second
 * transform, so it closes in ever more slowly.
 */
#include "engine/bots/KC_BOT_FOLLOW.h"

#include "SERVICE/KS_RESULT.h"

namespace KEL {

KC_BOT_FOLLOW::KC_BOT_FOLLOW(KS_TRANSFORM3* target, KS_TRANSFORM3* second, float k, float duration, float delay,
                             bool endless)
    : mTarget(target), mSecond(second), mK(k), mRemaining(duration), mDelay(delay), mEndless(endless) {
    mName = "bot_follow";
}

int32_t KC_BOT_FOLLOW::fStep(float dt) {
    // A missing transform ends the follow at once.
    if (!mTarget || !mSecond) {
        fFinish();
        return kANSWER_FINISHED;
    }
    if (mDelay > 0.0f) {
        mDelay -= dt;
        return KS_RESULT::kNOTHING;
    }
    // With k of 2 and dt of 0.1, the gap shrinks by 20%, from 10 to 8.
    mTarget->mPosition += (mSecond->mPosition - mTarget->mPosition) * (dt * mK);
    if (mEndless) return KS_RESULT::kNOTHING;
    mRemaining -= dt;
    if (mRemaining >= 0.0f) return KS_RESULT::kNOTHING;
    fFinish();
    return kANSWER_FINISHED;
}

std::unique_ptr<KC_BOT_FOLLOW> fCreateBotFollow(KS_TRANSFORM3* target, KS_TRANSFORM3* second, float k, float duration,
                                                float delay, bool endless) {
    return std::make_unique<KC_BOT_FOLLOW>(target, second, k, duration, delay, endless);
}

}  // namespace KEL
