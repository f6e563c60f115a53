/*
 * Reuses the turning bot with a zero rate and sets the real rate at capture.
 */
#include "engine/bots/KC_BOT_ROTATE_TO.h"

namespace KEL {

KC_BOT_ROTATE_TO::KC_BOT_ROTATE_TO(KS_TRANSFORM3* target, float duration, const KS_VEC3& end, float delay)
    : KC_BOT_ROTATE_ON(target, duration, 0.0f, {0, 0, 0}, delay), mEnd(end) {}

void KC_BOT_ROTATE_TO::fCapture() {
    // Example: rotation 0 and end 1 over 2 seconds give 0.5 per second; a non-positive time leaves
    // the rate at zero.
    if (mTarget && mDuration > 0.0f) mRate = (mEnd - mTarget->mRotation) / mDuration;
}

std::unique_ptr<KC_BOT_ROTATE_TO> fCreateBotRotateTo(KS_TRANSFORM3* target, float duration, float ex, float ey,
                                                     float ez, float delay) {
    return std::make_unique<KC_BOT_ROTATE_TO>(target, duration, KS_VEC3{ex, ey, ez}, delay);
}

}  // namespace KEL
