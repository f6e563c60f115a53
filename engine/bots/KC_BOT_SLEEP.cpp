/*
 * Counts the delay down by dt and finishes on the step it reaches 0 or below; a delay of 0
 * finishes on the first step.
 */
#include "engine/bots/KC_BOT_SLEEP.h"

#include "SERVICE/KS_RESULT.h"

namespace KEL {

KC_BOT_SLEEP::KC_BOT_SLEEP(float* target, const KC_CALLBACK* callback, float delay, float value)
    : mTarget(target), mDelay(delay), mValue(value) {
    mName = "bot_sleep";
    // A null callback leaves mCallback untouched.
    if (callback) mCallback = *callback;
}

int32_t KC_BOT_SLEEP::fStep(float dt) {
    mDelay -= dt;
    if (mDelay > 0.0f) return KS_RESULT::kNOTHING;
    fFinish();
    return kANSWER_FINISHED;
}

void KC_BOT_SLEEP::fApplyEnd() {
    if (mTarget) *mTarget = mValue;
    // Clearing the target means a second call writes nothing.
    mTarget = nullptr;
}

std::unique_ptr<KC_BOT_SLEEP> fCreateBotSleep(float* target, const KC_CALLBACK* callback, float delay, float value) {
    return std::make_unique<KC_BOT_SLEEP>(target, callback, delay, value);
}

}  // namespace KEL
