/*
 * Runs a KC_BOT_MOVE inside: each step sends it kMSG_UPDATE, and when it answers kANSWER_FINISHED
 * a fresh move is built towards the other point, starting from wherever the target then is.
 */
#include "engine/bots/KC_BOT_MOVE_LOOP.h"

#include "SERVICE/KS_RESULT.h"

namespace KEL {

KC_BOT_MOVE_LOOP::KC_BOT_MOVE_LOOP(KS_TRANSFORM3* target, float duration, float speed, const KS_VEC3& first,
                                   const KS_VEC3& second, float delay)
    : mTarget(target), mDuration(duration), mSpeed(speed), mPoints{first, second} {
    mName = "bot_move_loop";
    // The first leg heads to the second point and is the only one given the delay.
    mInner = std::make_unique<KC_BOT_MOVE>(target, duration, speed, second.x, second.y, second.z, delay);
}

KC_BOT_MOVE_LOOP::~KC_BOT_MOVE_LOOP() = default;

int32_t KC_BOT_MOVE_LOOP::fStep(float) {
    if (!mInner) {
        fFinish();
        return kANSWER_FINISHED;
    }
    if (mInner->fMessage(kMSG_UPDATE, 0, 0, 0, nullptr) == kANSWER_FINISHED) {
        mHeading = 1 - mHeading;
        const KS_VEC3& next = mPoints[mHeading];
        // Later legs start without delay; mHeading flips 1, 0, 1 and so on, so legs alternate
        // between the two points.
        mInner = std::make_unique<KC_BOT_MOVE>(mTarget, mDuration, mSpeed, next.x, next.y, next.z, 0.0f);
    }
    return KS_RESULT::kNOTHING;
}

void KC_BOT_MOVE_LOOP::fApplyEnd() {
    // Dropping the inner move makes the next step finish.
    mInner.reset();
    mTarget = nullptr;
}

std::unique_ptr<KC_BOT_MOVE_LOOP> fCreateBotMoveLoop(KS_TRANSFORM3* target, float duration, float speed, float x1,
                                                     float y1, float x2, float y2, float delay) {
    return std::make_unique<KC_BOT_MOVE_LOOP>(target, duration, speed, KS_VEC3{x1, y1, 0.0f}, KS_VEC3{x2, y2, 0.0f},
                                              delay);
}

}  // namespace KEL
