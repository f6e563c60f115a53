/*
 * Drives a float straight from fMessage rather than a timed step, using the fixed kfFRAME_DELTA
 * per update; other messages, a null target or a zero period are ignored, and it never answers
 * finished.
 */
#include "engine/bots/KC_BOT_SWING.h"

#include <cmath>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"

namespace KEL {

KC_BOT_SWING::KC_BOT_SWING(float* target, float phase, float period, float k, float amplitude, float delay)
    : mTarget(target), mPhase(phase), mPeriod(period), mK(k), mAmplitude(amplitude), mClock(-delay) {
    mName = "bot_swing";
    // A very large sort key places it after the others in the manager's ascending order.
    mSortKey = 3.4e38f;
    mDrawable = 0;
}

int32_t KC_BOT_SWING::fMessage(int32_t message, float, float, float, void*) {
    if (message != kMSG_UPDATE || !mTarget || mPeriod == 0.0f) return KS_RESULT::kNOTHING;
    const float dt = kfFRAME_DELTA;
    if (!mSwinging) {
        mClock += dt;
        if (mClock < 0.0f) return KS_RESULT::kNOTHING;
        mSwinging = true;
        // The clock restarts at the phase once the delay is used up.
        mClock = mPhase;
        *mTarget += mPhase / mPeriod * mK * 0.85f;
        return KS_RESULT::kNOTHING;
    }
    mClock += dt;
    *mTarget += std::cos(mClock / mPeriod) * mAmplitude * dt;
    return KS_RESULT::kNOTHING;
}

std::unique_ptr<KC_BOT_SWING> fCreateBotSwing(float* target, float phase, float period, float k, float amplitude,
                                              float delay) {
    return std::make_unique<KC_BOT_SWING>(target, phase, period, k, amplitude, delay);
}

}  // namespace KEL
