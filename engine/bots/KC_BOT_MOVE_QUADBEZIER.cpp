/*
 * Moves along a quadratic Bezier by adding, each step, the curve's change from t to t + dt/time (t
 * capped at 1) to the position, so changes from other movers are kept. The start is captured at
 * once or when the delay ends; subclasses replace only fCurve.
 */
#include "engine/bots/KC_BOT_MOVE_QUADBEZIER.h"

#include <algorithm>

#include "SERVICE/KS_RESULT.h"
#include "engine/util/KF_CURVES.h"

namespace KEL {

KC_BOT_MOVE_QUADBEZIER::KC_BOT_MOVE_QUADBEZIER(KS_TRANSFORM3* target, const KS_VEC3& control, const KS_VEC3& end,
                                               float duration, float speed, float delay)
    : mTarget(target), mControl(control), mEnd(end), mDuration(duration), mSpeed(speed), mDelay(delay) {
    mName = "bot_move_quadbezier";
    if (mDelay <= 0.0f) fCapture();
}

void KC_BOT_MOVE_QUADBEZIER::fCapture() {
    mCaptured = true;
    if (mTarget) mStart = mTarget->mPosition;
    const float length = (mEnd - mStart).fLength();
    // The time is settled from the straight start-to-end distance, not the curve's length.
    fResolveTiming(length, mDuration, mSpeed);
    mRemaining = mDuration;
}

KS_VEC3 KC_BOT_MOVE_QUADBEZIER::fCurve(float t) const { return fBezier2(mStart, mControl, mEnd, t); }

int32_t KC_BOT_MOVE_QUADBEZIER::fStep(float dt) {
    // The step that ends the delay only captures; motion begins on the next one.
    if (!mCaptured) {
        mDelay -= dt;
        if (mDelay <= 0.0f) fCapture();
        return KS_RESULT::kNOTHING;
    }
    // Finishes when the time is used up, exactly at 0 as well.
    mRemaining -= dt;
    // Example: time 1, dt 0.25: three steps bring t to 0.75 and the fourth, with 0 left, finishes,
    // so the last stretch comes only from fApplyEnd.
    if (!(mDuration > 0.0f) || mRemaining <= 0.0f) {
        fFinish();
        return kANSWER_FINISHED;
    }
    const float next = std::min(mT + dt / mDuration, 1.0f);
    if (mTarget) mTarget->mPosition += fCurve(next) - fCurve(mT);
    mT = next;
    return KS_RESULT::kNOTHING;
}

void KC_BOT_MOVE_QUADBEZIER::fApplyEnd() {
    if (mTarget) mTarget->mPosition = mEnd;
    mTarget = nullptr;
}

std::unique_ptr<KC_BOT_MOVE_QUADBEZIER> fCreateBotMoveQuadBezier(KS_TRANSFORM3* target, float cx, float cy, float cz,
                                                                 float ex, float ey, float ez, float duration,
                                                                 float speed, float delay) {
    return std::make_unique<KC_BOT_MOVE_QUADBEZIER>(target, KS_VEC3{cx, cy, cz}, KS_VEC3{ex, ey, ez}, duration, speed,
                                                    delay);
}

}  // namespace KEL
