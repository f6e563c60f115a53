/*
 * Builds the cubic move on the quadratic one: the first control point becomes the base's control,
 * the second is kept here, and the base's capture, its timing by straight start-to-end distance
 * and its per-step adding of curve differences all carry over unchanged.
 */
#include "engine/bots/KC_BOT_MOVE_CUBEBEZIER.h"

#include "engine/util/KF_CURVES.h"

namespace KEL {

KC_BOT_MOVE_CUBEBEZIER::KC_BOT_MOVE_CUBEBEZIER(KS_TRANSFORM3* target, const KS_VEC3& control1, const KS_VEC3& control2,
                                               const KS_VEC3& end, float duration, float speed, float delay)
    : KC_BOT_MOVE_QUADBEZIER(target, control1, end, duration, speed, delay), mControl2(control2) {
    mName = "bot_move_cubebezier";
}

// Reads the start captured by the base, so its values follow the target's position at capture.
KS_VEC3 KC_BOT_MOVE_CUBEBEZIER::fCurve(float t) const { return fBezier3(mStart, mControl, mControl2, mEnd, t); }

std::unique_ptr<KC_BOT_MOVE_CUBEBEZIER> fCreateBotMoveCubeBezier(KS_TRANSFORM3* target, float c1x, float c1y, float c1z,
                                                                 float c2x, float c2y, float c2z, float ex, float ey,
                                                                 float ez, float duration, float speed, float delay) {
    return std::make_unique<KC_BOT_MOVE_CUBEBEZIER>(target, KS_VEC3{c1x, c1y, c1z}, KS_VEC3{c2x, c2y, c2z},
                                                    KS_VEC3{ex, ey, ez}, duration, speed, delay);
}

}  // namespace KEL
