/*
 * Drives the single-target animators (straight moves, offset moves, Bézier curves, colour fades,
 * blob scaling) and the sleep record by hand, one frame at a time, and checks the exact values
 * they leave on their targets. Each frame sets the global frame delta and sends message 1. A bot
 * answers 0 while running and -113 once finished. A watcher attached through message 38 counts how
 * often the completion callback fires, and message 45 asks a bot to finish at once. Several tests
 * pin down zero times, distances or frames that must end an animation without NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/bots/KC_BOT_BLOB.h"
#include "engine/bots/KC_BOT_COLOR.h"
#include "engine/bots/KC_BOT_COLOR_JS.h"
#include "engine/bots/KC_BOT_MANAGER.h"
#include "engine/bots/KC_BOT_MOVE.h"
#include "engine/bots/KC_BOT_MOVE_CUBEBEZIER.h"
#include "engine/bots/KC_BOT_MOVE_ON.h"
#include "engine/bots/KC_BOT_MOVE_QUADBEZIER.h"
#include "engine/bots/KT_BOT_SLEEP.h"
#include "engine/scene/KC_MESH.h"
#include "engine/scene/KS_TRANSFORM3_AUTO.h"

using namespace KEL;

namespace {

// Callback body: bumps the int the callback record points at, so a test can count completions.
int32_t fCount(void* argument) {
    ++*static_cast<int*>(argument);
    return 0;
}

// Sends message 1 with the given frame delta; answers the bot's result.
template <class P>
int32_t fFrame(const P& bot, float dt) {
    // The bots read the frame length from this global, so it must be set before every message 1.
    kfFRAME_DELTA = dt;
    return bot->fMessage(1, 0, 0, 0, nullptr);
}

// Attaches a counting completion callback through message 38.
template <class P>
void fWatch(const P& bot, int* calls) {
    KC_CALLBACK record(&fCount, "count", calls);
    // The counter must outlive the bot's last frame, since the callback writes through this
    // pointer whenever the bot completes.
    bot->fMessage(38, 0, 0, 0, &record);
}

}  // namespace

TEST(KC_BOT_MOVE, ShowsEachQuarterThenFinishesOnTheSixthFrameCallingBackOnce) {
    KS_TRANSFORM3 t;
    int calls = 0;
    auto move = fCreateBotMove(&t, 1.0f, 0.0f, 100, 0, 0, 0.0f);
    EXPECT_EQ(move->mName, "bot_move");
    EXPECT_EQ(move->mDrawable, 0);
    EXPECT_FLOAT_EQ(move->mSortKey, 3.4e38f);
    fWatch(move, &calls);
    std::vector<float> seen;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(fFrame(move, 0.25f), 0);
        seen.push_back(t.mPosition.x);
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 25, 50, 75, 100}));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(fFrame(move, 0.25f), -113);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fFrame(move, 0.25f), -113);
    EXPECT_EQ(calls, 1);
}

// With a 0.5 s delay the start point is read on the frame the delay runs out, not at creation. The
// target is moved to 60 mid-wait, the first moving frame still shows 60, and halfway through the
// one-second move it shows 60 + 0.5 × (100 − 60) = 80.
TEST(KC_BOT_MOVE, DelayCapturesTheStartWhenItEnds) {
    KS_TRANSFORM3 t;
    auto move = fCreateBotMove(&t, 1.0f, 0.0f, 100, 0, 0, 0.5f);
    fFrame(move, 0.25f);
    t.fSetPos(60, 0, 0);  // moved by someone else while waiting
    fFrame(move, 0.25f);  // the delay runs out here: start captured, no movement
    EXPECT_EQ(t.mPosition.x, 60.0f);
    fFrame(move, 0.5f);
    EXPECT_EQ(t.mPosition.x, 60.0f) << "the first moving frame shows the start";
    fFrame(move, 0.5f);
    EXPECT_FLOAT_EQ(t.mPosition.x, 80.0f);
}

// Message 45 jumps straight to the end point and fires the callback; afterwards a frame answers
// -113 without writing, so a position set later survives.
TEST(KC_BOT_MOVE, FinishAtOnceThenUpdateNeverCallsBackTwice) {
    KS_TRANSFORM3 t;
    int calls = 0;
    auto move = fCreateBotMove(&t, 2.0f, 0.0f, 7, 8, 9, 0.0f);
    fWatch(move, &calls);
    EXPECT_EQ(move->fMessage(45, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(t.mPosition, KS_VEC3(7, 8, 9));
    EXPECT_EQ(calls, 1);
    t.fSetPos(0, 0, 0);
    EXPECT_EQ(fFrame(move, 0.1f), -113);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.mPosition.x, 0.0f) << "a finished move leaves its target alone";
}

TEST(KC_BOT_MOVE, DegenerateTimesNeverProduceNaN) {
    // Zero distance at a speed gives a zero time: straight to the end.
    KS_TRANSFORM3 t;
    t.fSetPos(5, 5, 0);
    int calls = 0;
    // Start and end are both (5, 5, 0), so the speed of 100 yields a time of zero and the very
    // first zero-length frame finishes.
    auto still = fCreateBotMove(&t, 0.0f, 100.0f, 5, 5, 0, 0.0f);
    fWatch(still, &calls);
    EXPECT_EQ(fFrame(still, 0.0f), -113);
    EXPECT_EQ(t.mPosition, KS_VEC3(5, 5, 0));
    EXPECT_EQ(calls, 1);

    // Time 0 and speed 0 mean one second.
    auto slow = fCreateBotMove(&t, 0.0f, 0.0f, 15, 5, 0, 0.0f);
    // With time and speed both 0 the move lasts one second from the captured start (5, 5). The
    // frame after a 0.5 s frame shows 5 + 0.5 × 10 = 10.
    fFrame(slow, 0.5f);
    fFrame(slow, 0.0f);
    EXPECT_FLOAT_EQ(t.mPosition.x, 10.0f);

    // Speed-derived time: 100 pixels at 200 per second take half a second.
    t.fSetPos(0, 0, 0);
    // Speed 200 over a distance of 100 gives 0.5 s; the second 0.25 s frame shows 50, the lagged
    // view of the first frame.
    auto fast = fCreateBotMove(&t, 0.0f, 200.0f, 100, 0, 0, 0.0f);
    fFrame(fast, 0.25f);
    fFrame(fast, 0.25f);
    EXPECT_FLOAT_EQ(t.mPosition.x, 50.0f);
    EXPECT_EQ(fFrame(fast, 1.0f), 0) << "an overlong frame shows the end";
    EXPECT_EQ(t.mPosition.x, 100.0f);
    // Only after the end has been shown does the next frame, even a zero one, answer -113.
    EXPECT_EQ(fFrame(fast, 0.0f), -113);
}

// The move-on bot adds its offset in per-frame steps from wherever the target is, with no snap to
// a computed end. Four 0.25 s frames take (10, 10) to (50, -10), and the fifth answers -113
// without moving. It keeps the base defaults for name, sort key and drawable flag.
TEST(KC_BOT_MOVE_ON, AddsTheOffsetOverTheTimeWithoutCorrection) {
    KS_TRANSFORM3 t;
    t.fSetPos(10, 10, 0);
    int calls = 0;
    auto on = fCreateBotMoveOn(&t, 1.0f, 0.0f, 40, -20);
    EXPECT_EQ(on->mName, "nonamed");
    EXPECT_EQ(on->mSortKey, 0.0f);
    EXPECT_EQ(on->mDrawable, 1);
    fWatch(on, &calls);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fFrame(on, 0.25f), 0);
    EXPECT_FLOAT_EQ(t.mPosition.x, 50.0f);
    EXPECT_FLOAT_EQ(t.mPosition.y, -10.0f);
    EXPECT_EQ(fFrame(on, 0.25f), -113);
    EXPECT_FLOAT_EQ(t.mPosition.x, 50.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(on->fMessage(45, 0, 0, 0, nullptr), 0) << "move-on ignores finish-at-once";

    // No offset at a speed: nothing to do, done at once, even on a zero frame.
    auto none = fCreateBotMoveOn(&t, 0.0f, 10.0f, 0, 0);
    EXPECT_EQ(fFrame(none, 0.0f), -113);
    EXPECT_FALSE(std::isnan(t.mPosition.x));
}

// Unlike the straight move, the curve shows the time after each frame. Two 0.25 s frames reach t =
// 0.5, where the curve from (0, 0) through control (1, 2) to (2, 0) is at 0.25·(0, 0) + 0.5·(1, 2)
// + 0.25·(2, 0) = (1, 1). The fourth frame both lands on (2, 0, 0) and answers -113.
TEST(KC_BOT_MOVE_QUADBEZIER, LandsExactlyOnTheEndWhenTheTimeRunsOutExactly) {
    KS_TRANSFORM3 t;
    int calls = 0;
    auto curve = fCreateBotMoveQuadBezier(&t, 1, 2, 0, 2, 0, 0, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(curve->mName, "bot_move_quadbezier");
    fWatch(curve, &calls);
    EXPECT_EQ(fFrame(curve, 0.25f), 0);
    EXPECT_EQ(fFrame(curve, 0.25f), 0);
    EXPECT_NEAR(t.mPosition.x, 1.0f, 1e-5f);
    EXPECT_NEAR(t.mPosition.y, 1.0f, 1e-5f);
    EXPECT_EQ(fFrame(curve, 0.25f), 0);
    EXPECT_EQ(fFrame(curve, 0.25f), -113) << "remaining exactly 0 finishes";
    EXPECT_EQ(t.mPosition, KS_VEC3(2, 0, 0));
    EXPECT_EQ(calls, 1);

    // Zero distance at a speed and a zero frame: no NaN, finished.
    auto still = fCreateBotMoveQuadBezier(&t, 5, 5, 0, 2, 0, 0, 0.0f, 50.0f, 0.0f);
    // The target already sits on the end (2, 0, 0), so the distance is zero and the speed yields a
    // time of zero.
    EXPECT_EQ(fFrame(still, 0.0f), -113);
    EXPECT_EQ(t.mPosition, KS_VEC3(2, 0, 0));
}

// After the 0.5 s delay the curve starts at (0, 0). Half a second in, the cubic weights 1/8, 3/8,
// 3/8, 1/8 on (0, 0), (0, 10), (10, 10), (10, 0) give (5, 7.5). Each frame's change is added to
// the current position, so an outside push of 100 in x is kept, yet message 45 still sets the
// exact end point.
TEST(KC_BOT_MOVE_CUBEBEZIER, MovementIsAddedToOtherMovement) {
    KS_TRANSFORM3 t;
    auto curve = fCreateBotMoveCubeBezier(&t, 0, 10, 0, 10, 10, 0, 10, 0, 0, 1.0f, 0, 0.5f);
    EXPECT_EQ(curve->mName, "bot_move_cubebezier");
    EXPECT_EQ(fFrame(curve, 0.5f), 0);  // delay ends, start captured at (0, 0)
    EXPECT_EQ(fFrame(curve, 0.5f), 0);
    EXPECT_NEAR(t.mPosition.x, 5.0f, 1e-5f);
    EXPECT_NEAR(t.mPosition.y, 7.5f, 1e-5f);
    t.mPosition.x += 100;  // another animator pushes it
    EXPECT_EQ(fFrame(curve, 0.25f), 0);
    EXPECT_GT(t.mPosition.x, 105.0f);
    EXPECT_EQ(curve->fMessage(45, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(t.mPosition, KS_VEC3(10, 0, 0));
    EXPECT_EQ(fFrame(curve, 0.25f), -113);
}

// The fade lags one frame like the straight move. After the first 0.5 s frame the vertices are
// still white, after the second each channel is at half, and the third shows black. All four
// vertices get the same colour.
TEST(KC_BOT_COLOR, FadesEveryVertexAndEndsOnTheEndColour) {
    KS_VERTEX vertices[4];
    for (KS_VERTEX& v : vertices) v.color = 0xFFFFFFFF;
    KC_MESH mesh(vertices, 4, nullptr, nullptr, nullptr, 0);
    int calls = 0;
    auto fade = fCreateBotColor(&mesh, 1.0f, 0x00000000, 0.0f);
    EXPECT_EQ(fade->mName, "bot_color");
    fWatch(fade, &calls);
    fFrame(fade, 0.5f);
    EXPECT_EQ(vertices[3].color, 0xFFFFFFFFu);
    fFrame(fade, 0.5f);
    EXPECT_EQ(vertices[0].color, 0x7F7F7F7Fu) << "255 - 127.5 truncates to 127";
    EXPECT_EQ(vertices[3].color, 0x7F7F7F7Fu);
    fFrame(fade, 0.5f);
    EXPECT_EQ(vertices[0].color, 0x00000000u);
    EXPECT_EQ(fFrame(fade, 0.5f), -113);
    EXPECT_EQ(calls, 1);

    // A rising channel and a zero-time fade.
    for (KS_VERTEX& v : vertices) v.color = 0x00000000;
    // With zero time the first zero frame writes the end colour to every channel, rising ones
    // included, and finishes.
    auto instant = fCreateBotColor(&mesh, 0.0f, 0xFF102030, 0.0f);
    EXPECT_EQ(fFrame(instant, 0.0f), -113);
    EXPECT_EQ(vertices[2].color, 0xFF102030u);
}

// The start colour is read when the 0.2 s delay ends, so the change to 0x80000000 during the wait
// becomes the start. Halfway, alpha 128 + 0.5 × 127 = 191.5 and red 0 + 0.5 × 255 = 127.5 truncate
// to 0xBF and 0x7F.
TEST(KC_BOT_COLOR_JS, FadesAWordAfterItsDelay) {
    uint32_t word = 0xFF000000;
    auto fade = fCreateBotColorJs(&word, 1.0f, 0xFFFF0000, 0.2f);
    fFrame(fade, 0.1f);
    word = 0x80000000;  // changed during the delay: the fade starts from here
    fFrame(fade, 0.1f);
    fFrame(fade, 0.5f);
    EXPECT_EQ(word, 0x80000000u);
    fFrame(fade, 0.5f);
    EXPECT_EQ(word, 0xBF7F0000u);
    while (fFrame(fade, 0.5f) != -113) {
    }
    EXPECT_EQ(word, 0xFFFF0000u);
}

// Creating the blob sets the scale to zero before any frame. Growth changes x and y only, z stays
// 0, and the run ends on exactly (1, 1, 0) with one callback; the bound of 20 frames keeps a bot
// that never finishes from hanging the test.
TEST(KC_BOT_BLOB, GrowsThenWobblesAndEndsOnTheEndScale) {
    KS_TRANSFORM3 t;
    int calls = 0;
    auto blob = fCreateBotBlob(&t, 1.0f, 2.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, false);
    EXPECT_EQ(blob->mName, "bot_blob");
    EXPECT_EQ(t.mScale, KS_VEC3(0, 0, 0));
    fWatch(blob, &calls);
    fFrame(blob, 0.25f);
    fFrame(blob, 0.25f);
    EXPECT_FLOAT_EQ(t.mScale.x, 0.25f);
    EXPECT_EQ(t.mScale.z, 0.0f);
    int frames = 0;
    while (fFrame(blob, 0.25f) != -113 && ++frames < 20) {
    }
    EXPECT_EQ(t.mScale, KS_VEC3(1, 1, 0));
    EXPECT_EQ(calls, 1);

    // Start equal to end wobbles from the first frame and ends at 1.
    auto wobble = fCreateBotBlob(&t, 1.0f, 2.0f, 0.5f, 0.0f, 1.0f, 1.0f, 0.0f, false);
    fFrame(wobble, 0.125f);
    EXPECT_FLOAT_EQ(t.mScale.x, 1.0f) << "sine at t = 0";
    fFrame(wobble, 0.125f);
    EXPECT_NEAR(t.mScale.x, 1.0f + 0.5f * std::sin(6.2831855f * 2 * 0.125f), 1e-5f);
    while (fFrame(wobble, 0.25f) != -113) {
    }
    // When the wobble runs out the scale is set to the end value exactly, not left at the last
    // sine sample.
    EXPECT_EQ(t.mScale.x, 1.0f);

    // Zero time: straight to the end, no NaN.
    auto instant = fCreateBotBlob(&t, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 2.0f, 0.0f, false);
    EXPECT_EQ(fFrame(instant, 0.0f), -113);
    EXPECT_EQ(t.mScale.x, 2.0f);
}

// With the repeat flag the half-second blob never answers -113: after the fourth 0.25 s frame it
// has started over at scale 0, and message 45 does not stop it.
TEST(KC_BOT_BLOB, RepeatingBlobRestartsAndIgnoresFinishAtOnce) {
    KS_TRANSFORM3 t;
    auto blob = fCreateBotBlob(&t, 0.5f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fFrame(blob, 0.25f), 0);
    EXPECT_EQ(fFrame(blob, 0.25f), 0) << "past the time it restarts";
    EXPECT_EQ(t.mScale.x, 0.0f);
    blob->fMessage(45, 0, 0, 0, nullptr);
    EXPECT_EQ(fFrame(blob, 0.25f), 0);
}

// Each sleep copies its whole saved record over the target once its 0.1 s has passed, parent
// pointer included, and then finishes. One manager pass at a 0.1 s frame therefore applies both
// sleeps and leaves the manager empty.
TEST(KT_BOT_SLEEP, TransformSleepRestoresTheWholeRecordParentIncluded) {
    KS_TRANSFORM3 parent, target, saved;
    saved.fSetPos(1, 2, 3);
    saved.mParent = &parent;
    KC_BOT_MANAGER manager;
    manager.fAdd(std::make_unique<KT_BOT_SLEEP<KS_TRANSFORM3>>(&target, saved, 0.1f));
    KS_TRANSFORM3_AUTO autoTarget, autoSaved;
    autoSaved.fSetAuto(0.5f, 0.5f);
    manager.fAdd(std::make_unique<KT_BOT_SLEEP<KS_TRANSFORM3_AUTO>>(&autoTarget, autoSaved, 0.1f));
    kfFRAME_DELTA = 0.1f;
    manager.fUpdate();
    EXPECT_EQ(target.mPosition, KS_VEC3(1, 2, 3));
    EXPECT_EQ(target.mParent, &parent);
    EXPECT_EQ(autoTarget.mAutoX, 0.5f);
    EXPECT_EQ(autoTarget.mPosition.x, 512.0f);
    EXPECT_TRUE(manager.fIsEmpty());
}
