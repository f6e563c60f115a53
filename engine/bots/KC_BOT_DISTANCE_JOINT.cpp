/*
 * Holds a transform at a fixed planar distance from a second one. The distance is measured at
 * construction and again on each delay step. After the delay, each step moves the target along the
 * line from the second transform to where the target now is, until it sits exactly that far away.
 */
#include "engine/bots/KC_BOT_DISTANCE_JOINT.h"

#include <cmath>

#include "SERVICE/KS_RESULT.h"

namespace KEL {

namespace {
// Only x and y count; z is ignored.
float fGap(const KS_TRANSFORM3& a, const KS_TRANSFORM3& b) {
    const float dx = a.mPosition.x - b.mPosition.x, dy = a.mPosition.y - b.mPosition.y;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

KC_BOT_DISTANCE_JOINT::KC_BOT_DISTANCE_JOINT(KS_TRANSFORM3* target, KS_TRANSFORM3* second, float duration, float delay,
                                             bool endless)
    : mTarget(target), mSecond(second), mRemaining(duration), mDelay(delay), mEndless(endless) {
    mName = "bot_distance_joint";
    if (mTarget && mSecond) mDistance = fGap(*mTarget, *mSecond);
}

int32_t KC_BOT_DISTANCE_JOINT::fStep(float dt) {
    if (!mTarget || !mSecond) {
        fFinish();
        return kANSWER_FINISHED;
    }
    if (mDelay > 0.0f) {
        mDelay -= dt;
        mDistance = fGap(*mTarget, *mSecond);
        return KS_RESULT::kNOTHING;
    }
    // Direction from the second transform to the target. With the second at (0,0), a distance of 5
    // and the target moved to (6,8), the target is put back at (3,4). When the points coincide the
    // angle is 0, which gives the +x side; z is set to 0.
    const float angle = std::atan2(mTarget->mPosition.y - mSecond->mPosition.y,
                                   mTarget->mPosition.x - mSecond->mPosition.x);
    mTarget->mPosition.fSet(mSecond->mPosition.x + mDistance * std::cos(angle),
                            mSecond->mPosition.y + mDistance * std::sin(angle), 0.0f);
    if (mEndless) return KS_RESULT::kNOTHING;
    mRemaining -= dt;
    if (mRemaining >= 0.0f) return KS_RESULT::kNOTHING;
    fFinish();
    return kANSWER_FINISHED;
}

std::unique_ptr<KC_BOT_DISTANCE_JOINT> fCreateBotDistanceJoint(KS_TRANSFORM3* target, KS_TRANSFORM3* second,
                                                               float duration, float delay, bool endless) {
    return std::make_unique<KC_BOT_DISTANCE_JOINT>(target, second, duration, delay, endless);
}

}  // namespace KEL
