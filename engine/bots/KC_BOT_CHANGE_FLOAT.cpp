/*
 * Each update adds rate times dt to the target float and counts the duration down.
 */
#include "engine/bots/KC_BOT_CHANGE_FLOAT.h"

#include "SERVICE/KS_RESULT.h"

namespace KEL {

KC_BOT_CHANGE_FLOAT::KC_BOT_CHANGE_FLOAT(float* target, float rate, float duration)
    : mTarget(target), mRate(rate), mRemaining(duration) {
    mName = "bot_blink_change_float";
}

int32_t KC_BOT_CHANGE_FLOAT::fStep(float dt) {
    // Finishes only once mRemaining drops below 0. A duration of 1 with steps of 0.25 therefore
    // adds five times, and a negative duration finishes at once without a change.
    if (mRemaining < 0.0f) {
        fFinish();
        return kANSWER_FINISHED;
    }
    if (mTarget) *mTarget += mRate * dt;
    mRemaining -= dt;
    return KS_RESULT::kNOTHING;
}

std::unique_ptr<KC_BOT_CHANGE_FLOAT> fCreateBotChangeFloat(float* target, float rate, float duration) {
    return std::make_unique<KC_BOT_CHANGE_FLOAT>(target, rate, duration);
}

}  // namespace KEL
