/*
 * Flickers the alpha byte of a mesh's first vertex colour. fStep counts down the total time and
 * the wait to the next pulse, fPulse chooses a random interval and alpha, and fSetAlpha writes the
 * alpha back while keeping the other 24 bits of that colour.
 */
#include "engine/bots/KC_BOT_BLINK_PULSE.h"

#include <algorithm>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"
#include "engine/platform/KC_RANDOM.h"
#include "engine/scene/KC_MESH.h"

namespace KEL {

KC_BOT_BLINK_PULSE::KC_BOT_BLINK_PULSE(KC_MESH* target, float minInterval, float maxInterval, int32_t minAlpha,
                                       int32_t maxAlpha, int32_t pulsesPerRun, float pause, float totalTime)
    : mTarget(target),
      mMinInterval(minInterval),
      mMaxInterval(maxInterval),
      mMinAlpha(minAlpha),
      mMaxAlpha(maxAlpha),
      mPulsesPerRun(pulsesPerRun),
      mPause(pause),
      mTimeLeft(totalTime),
      mEndless(totalTime <= 0.0f || pulsesPerRun == 0) {
    mName = "bot_blink_pulse";
}

int32_t KC_BOT_BLINK_PULSE::fAlpha() const {
    // A missing mesh, or one without vertices, reads as fully opaque.
    if (!mTarget || !mTarget->mVertices || mTarget->mVertexCount < 1) return 255;
    return int32_t(mTarget->mVertices[0].color >> 24);
}

void KC_BOT_BLINK_PULSE::fSetAlpha(int32_t alpha) {
    if (!mTarget || !mTarget->mVertices || mTarget->mVertexCount < 1) return;
    // Out-of-range alphas are clamped, so 300 becomes 255 and -5 becomes 0.
    const uint32_t a = uint32_t(std::clamp(alpha, 0, 255));
    mTarget->fSetColor((mTarget->mVertices[0].color & 0x00FFFFFFu) | a << 24);
}

void KC_BOT_BLINK_PULSE::fPulse() {
    mInterval = kcRANDOM ? kcRANDOM->fRangeFloat(mMinInterval, mMaxInterval) : mMinInterval;
    fSetAlpha(kcRANDOM ? kcRANDOM->fRange(mMinAlpha, mMaxAlpha) : mMinAlpha);
}

int32_t KC_BOT_BLINK_PULSE::fStep(float dt) {
    if (!mEndless) {
        mTimeLeft -= dt;
        if (mTimeLeft <= 0.0f) {
            fFinish();
            return kANSWER_FINISHED;
        }
    }
    // mWait starts at 0, so the first step pulses at once.
    mWait -= dt;
    if (mWait > 0.0f) return KS_RESULT::kNOTHING;
    // With 3 pulses per run, an interval of 0.1 and a pause of 1, pulses fall at about 0, 0.1 and
    // 0.2. At 0.3 the count resets and the next pulse comes near 1.3. A count of 0 or less never
    // pauses.
    if (mPulsesPerRun > 0 && mPulses >= mPulsesPerRun) {
        mPulses = 0;
        mWait = mPause;
        return KS_RESULT::kNOTHING;
    }
    fPulse();
    ++mPulses;
    mWait = mInterval;
    return KS_RESULT::kNOTHING;
}

// Leaves the mesh fully opaque; clearing mTarget then turns every later alpha read or write into a
// no-op.
void KC_BOT_BLINK_PULSE::fApplyEnd() {
    fSetAlpha(255);
    mTarget = nullptr;
}

std::unique_ptr<KC_BOT_BLINK_PULSE> fCreateBotBlinkPulse(KC_MESH* target, float minInterval, float maxInterval,
                                                         int32_t minAlpha, int32_t maxAlpha, int32_t pulsesPerRun,
                                                         float pause, float totalTime) {
    return std::make_unique<KC_BOT_BLINK_PULSE>(target, minInterval, maxInterval, minAlpha, maxAlpha, pulsesPerRun,
                                                pause, totalTime);
}

}  // namespace KEL
