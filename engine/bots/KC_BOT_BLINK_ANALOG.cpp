/*
 * Drives the sliding variant of the blink animator. fPulse picks the next target alpha and
 * interval, and records the current alpha as the start of the slide. fStep then moves the alpha
 * toward that target as the wait runs down.
 */
#include "engine/bots/KC_BOT_BLINK_ANALOG.h"

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"
#include "engine/platform/KC_RANDOM.h"

namespace KEL {

// Only picks the two ends of the slide; nothing is written until fStep runs. Without a random
// source, both ends fall back to the minimum values.
void KC_BOT_BLINK_ANALOG::fPulse() {
    mInterval = kcRANDOM ? kcRANDOM->fRangeFloat(mMinInterval, mMaxInterval) : mMinInterval;
    mFrom = fAlpha();
    mTo = kcRANDOM ? kcRANDOM->fRange(mMinAlpha, mMaxAlpha) : mMinAlpha;
}

int32_t KC_BOT_BLINK_ANALOG::fStep(float dt) {
    if (!mEndless) {
        mTimeLeft -= dt;
        if (mTimeLeft <= 0.0f) {
            fFinish();
            return kANSWER_FINISHED;
        }
    }
    mWait -= dt;
    if (mWait > 0.0f) {
        if (mInterval > 0.0f && !mPaused) {
            // Share of the interval that has passed: sliding from 100 to 200 with 0.2 of a 0.5
            // interval left, t is 0.6 and the alpha is 160.
            const float t = 1.0f - mWait / mInterval;
            fSetAlpha(mFrom + int32_t(float(mTo - mFrom) * t));
        }
        return KS_RESULT::kNOTHING;
    }
    fSetAlpha(mTo);
    // mPauseDone never turns false again and mPulses is not reset, so this pause happens at most
    // once.
    if (!mPauseDone && mPulsesPerRun > 0 && mPulses >= mPulsesPerRun) {
        mPaused = true;
        mPauseDone = true;
        mWait = mPause;
        return KS_RESULT::kNOTHING;
    }
    mPaused = false;
    fPulse();
    ++mPulses;
    mWait = mInterval;
    return KS_RESULT::kNOTHING;
}

std::unique_ptr<KC_BOT_BLINK_ANALOG> fCreateBotBlinkAnalog(KC_MESH* target, float minInterval, float maxInterval,
                                                           int32_t minAlpha, int32_t maxAlpha,
                                                           int32_t pulsesBeforePause, float pause, float totalTime) {
    return std::make_unique<KC_BOT_BLINK_ANALOG>(target, minInterval, maxInterval, minAlpha, maxAlpha,
                                                 pulsesBeforePause, pause, totalTime);
}

}  // namespace KEL
