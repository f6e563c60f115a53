/*
 * Runs the remaining animators one frame at a time through message 1, checking rates, blends,
 * joints that track a second transform, looping bots and how each one ends. A bot answering -113
 * is finished, and fRunOut drives a bot until that answer or a frame bound. The switch test goes
 * through a manager, because a bot that turns itself off instead of finishing must stay in the
 * manager's list to be restarted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/bots/KC_BOT_CHANGE_FLOAT.h"
#include "engine/bots/KC_BOT_CHART_BOOST.h"
#include "engine/bots/KC_BOT_DISTANCE_JOINT.h"
#include "engine/bots/KC_BOT_FOLLOW.h"
#include "engine/bots/KC_BOT_LAZY_BLINKER.h"
#include "engine/bots/KC_BOT_MANAGER.h"
#include "engine/bots/KC_BOT_MOVE_BEZIER.h"
#include "engine/bots/KC_BOT_MOVE_LOOP.h"
#include "engine/bots/KC_BOT_RIGID_JOINT.h"
#include "engine/bots/KC_BOT_ROTATE_ON.h"
#include "engine/bots/KC_BOT_ROTATE_TO.h"
#include "engine/bots/KC_BOT_SCALE.h"
#include "engine/bots/KC_BOT_SWING.h"
#include "engine/bots/KC_BOT_SWITCH.h"
#include "engine/bots/KC_BOT_TRANSFORM.h"
#include "engine/bots/KC_BOT_ZOOM_INTO.h"
#include "engine/scene/KC_MESH.h"

using namespace KEL;

namespace {
template <class P>
int32_t fFrame(const P& bot, float dt) {
    kfFRAME_DELTA = dt;
    return bot->fMessage(1, 0, 0, 0, nullptr);
}
// Runs until -113 (at most a bound of frames); answers the frames used.
template <class P>
int fRunOut(const P& bot, float dt, int bound = 100) {
    // Frames are counted from 1, so the result includes the finishing frame; -1 means the bound
    // ran out, which the > 0 checks reject.
    for (int i = 1; i <= bound; ++i)
        if (fFrame(bot, dt) == -113) return i;
    return -1;
}
}  // namespace

TEST(KC_BOT_FAMILY, ScaleAndRotationRates) {
    KS_TRANSFORM3 t;
    // x moves from 1 to 1.5 in the first 0.25 s frame, two units per second, and y moves at half
    // that rate. At the end of the second x is 3 and y is 2, exactly, even though 0.3 s frames
    // overshoot the time.
    auto scale = fCreateBotScale(&t, 1.0f, 2.0f, 1, 0.5f, 0, 0.0f);
    EXPECT_EQ(scale->mName, "bot_scale");
    fFrame(scale, 0.25f);
    EXPECT_FLOAT_EQ(t.mScale.x, 1.5f);
    EXPECT_GT(fRunOut(scale, 0.3f), 0);
    EXPECT_FLOAT_EQ(t.mScale.x, 3.0f) << "the end value is exact";
    EXPECT_FLOAT_EQ(t.mScale.y, 2.0f);

    auto on = fCreateBotRotateOn(&t, 1.0f, 2.0f, 0, 0, 1, 0.0f);
    EXPECT_EQ(on->mName, "bot_rotate");
    // Rotating about z at 2 per second, half a second adds 1 to rotation z.
    fFrame(on, 0.5f);
    EXPECT_FLOAT_EQ(t.mRotation.z, 1.0f);

    t.fSetAngle(0);
    // Rotating to 2 over one second from 0, half a second reaches 1.
    auto to = fCreateBotRotateTo(&t, 1.0f, 0, 0, 2, 0.0f);
    fFrame(to, 0.5f);
    EXPECT_FLOAT_EQ(t.mRotation.z, 1.0f);
    EXPECT_GT(fRunOut(to, 0.5f), 0);
}

TEST(KC_BOT_FAMILY, JointsAndFollowTrackASecondTransform) {
    KS_TRANSFORM3 leader, rigid, distant, follower;
    rigid.fSetPos(10, 0, 0);
    distant.fSetPos(0, 5, 0);
    follower.fSetPos(100, 0, 0);
    // The leader moves to (50, 50) after the bots are created. The rigid joint keeps its (10, 0)
    // offset, giving (60, 50); the rope keeps distant 5 away in the plane; the follower covers
    // half the 50-unit gap in a 1 s frame, going from 100 to 75.
    auto joint = fCreateBotRigidJoint(&rigid, &leader, 1.0f, 0.0f, false);
    auto rope = fCreateBotDistanceJoint(&distant, &leader, 0.0f, 0.0f, true);
    auto follow = fCreateBotFollow(&follower, &leader, 0.5f, 0.0f, 0.0f, true);
    leader.fSetPos(50, 50, 0);
    fFrame(joint, 0.5f);
    fFrame(rope, 0.5f);
    fFrame(follow, 1.0f);
    EXPECT_EQ(rigid.mPosition, KS_VEC3(60, 50, 0));
    EXPECT_NEAR((distant.fGetPos2() - leader.fGetPos2()).fLength(), 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(follower.mPosition.x, 75.0f);
    // The joint's one-second life runs out at 0.5 + 0.6 s.
    EXPECT_EQ(fFrame(joint, 0.6f), -113);
    EXPECT_EQ(fFrame(rope, 5.0f), 0) << "endless";
}

TEST(KC_BOT_FAMILY, TransformZoomAndSwitchBlendRecords) {
    KS_TRANSFORM3 t, end;
    end.fSetPos(10, 20, 0);
    end.fSetAngle(1);
    int started = 0;
    KC_CALLBACK record(
        [](void* a) {
            ++*static_cast<int*>(a);
            return 0;
        },
        "started", &started);
    // The start callback fires once, on the first frame. Halfway through the one-second blend y is
    // 10 of 20, and the end position is copied exactly.
    auto blend = fCreateBotTransform(&t, end, 1.0f, 0.0f, &record);
    fFrame(blend, 0.5f);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(t.mPosition.y, 10.0f);
    EXPECT_GT(fRunOut(blend, 0.5f), 0);
    EXPECT_EQ(t.mPosition, end.mPosition);
    EXPECT_EQ(started, 1);

    KS_TRANSFORM3 zoomed, other;
    // Half a second in, the zoomed transform is at scale 1.5 and x 50, and the second transform
    // follows the same scale. The finishing frame puts zoomed at scale 2 and resets the second
    // one's scale.
    auto zoom = fCreateBotZoomInto(&zoomed, 1.0f, 100, 0, 1.0f, &other);
    fFrame(zoom, 0.5f);
    EXPECT_FLOAT_EQ(zoomed.mScale.x, 1.5f);
    EXPECT_FLOAT_EQ(zoomed.mPosition.x, 50.0f);
    EXPECT_FLOAT_EQ(other.mScale.x, 1.5f);
    EXPECT_EQ(fRunOut(zoom, 0.5f), 1);
    EXPECT_FLOAT_EQ(zoomed.mScale.x, 2.0f);
    EXPECT_EQ(other.mScale, KS_VEC3(1, 1, 1)) << "the second transform is restored";

    KS_TRANSFORM3 a, b, s;
    b.fSetPos(8, 0, 0);
    KC_BOT_MANAGER manager;
    auto toggle = fCreateBotSwitch(&s, a, b, 1.0f, 0.0f);
    // The raw pointer stays usable after ownership moves to the manager, because the switch never
    // finishes and so is never deleted.
    KC_BOT_SWITCH* switcher = toggle.get();
    manager.fAdd(std::move(toggle));
    kfFRAME_DELTA = 0.5f;
    manager.fUpdate();
    EXPECT_FLOAT_EQ(s.mPosition.x, 4.0f);
    manager.fUpdate();
    EXPECT_FLOAT_EQ(s.mPosition.x, 8.0f);
    EXPECT_EQ(switcher->mActive, 0) << "switches itself off instead of finishing";
    EXPECT_EQ(manager.fCount(), 1);
    // Restarting turns the switch back on from a, so the next 0.5 s pass is halfway again, at 4.
    switcher->fRestart(0.0f);
    manager.fUpdate();
    EXPECT_FLOAT_EQ(s.mPosition.x, 4.0f);
    manager.fDeleteAll();
}

TEST(KC_BOT_FAMILY, LoopsPathsBlinkersAndSmallOnes) {
    KS_TRANSFORM3 t;
    // The loop runs from 0 to 10 in one second and then heads back. Message 45 makes the next
    // frame answer -113, which is the only way the test stops it.
    auto loop = fCreateBotMoveLoop(&t, 1.0f, 0.0f, 0, 0, 10, 0, 0.0f);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fFrame(loop, 0.25f), 0);
    EXPECT_EQ(t.mPosition.x, 10.0f);
    for (int i = 0; i < 3; ++i) fFrame(loop, 0.25f);
    EXPECT_FLOAT_EQ(t.mPosition.x, 5.0f) << "on its way back";
    loop->fMessage(45, 0, 0, 0, nullptr);
    EXPECT_EQ(fFrame(loop, 0.25f), -113);

    t.fSetPos(0, 0, 0);
    // The path from the origin through (1, 2) to (2, 0) is at y = 1 halfway and lands exactly on
    // the last point when the second 0.5 s frame finishes.
    auto path = fCreateBotMoveBezier(&t, {{1, 2, 0}, {2, 0, 0}}, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(path->mName, "bot_move_bezier");
    fFrame(path, 0.5f);
    EXPECT_NEAR(t.mPosition.y, 1.0f, 1e-5f);
    EXPECT_EQ(fRunOut(path, 0.5f), 1);
    EXPECT_EQ(t.mPosition, KS_VEC3(2, 0, 0));

    KS_VERTEX vertices[4];
    KC_MESH mesh(vertices, 4, nullptr, nullptr, nullptr, 0);
    // A 1 s frame reaches the second colour and a 0.5 s frame spends the hold. Another 1 s frame
    // returns to the first colour, and the next 0.5 s frame ends the blinker.
    auto blink = fCreateBotLazyBlinker(&mesh, 0xFF000000, 0xFFFFFFFF, 1.0f, 0.5f, 2);
    fFrame(blink, 1.0f);
    EXPECT_EQ(vertices[2].color, 0xFFFFFFFFu);
    fFrame(blink, 0.5f);  // hold ends: swing back
    fFrame(blink, 1.0f);
    EXPECT_EQ(vertices[0].color, 0xFF000000u);
    EXPECT_EQ(fFrame(blink, 0.5f), -113);

    float value = 0;
    auto change = fCreateBotChangeFloat(&value, 4.0f, 0.5f);
    EXPECT_GT(fRunOut(change, 0.25f), 0);
    EXPECT_FLOAT_EQ(value, 3.0f);

    float angle = 0;
    auto swing = fCreateBotSwing(&angle, 1.0f, 2.0f, 1.0f, 1.0f, 0.5f);
    // The swing waits out its 0.5 s delay before it writes the angle.
    fFrame(swing, 0.25f);
    EXPECT_EQ(angle, 0.0f) << "still waiting";
    fFrame(swing, 0.25f);
    EXPECT_FLOAT_EQ(angle, 0.425f);
    fFrame(swing, 0.5f);
    EXPECT_FLOAT_EQ(angle, 0.425f + std::cos(0.75f) * 0.5f);

    KC_BOT_CHART_BOOST boost("a", "b", 3);
    EXPECT_EQ(boost.mName, "nonamed");
    // A bare chart boost keeps the base name and answers -113 on its first frame.
    EXPECT_EQ(boost.fMessage(1, 0, 0, 0, nullptr), -113);
}
