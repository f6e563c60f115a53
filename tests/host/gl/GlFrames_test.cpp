/*
 * Tests GlFrames, which records each frame's packets, compares them with the frame last shown, and
 * decides whether the screen can be kept or only part of it redrawn. The helpers build clear and
 * draw packets for fRecord. Each test then asks fKeep or fPlanRedraw and calls fShown to make the
 * recorded frame the shown one. Merging of damage rectangles is tested directly through
 * fAddDamage.
 */
#include "host/gl/GlFrames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/gl/GlVertexLayout.h"

namespace {

using host::GlFrames;
using host::GlPacket;

// The same size feeds the projection and every fKeep or fPlanRedraw call, so a test that changes
// one changes what the frames are compared against.
constexpr int32_t kWIDTH = 640, kHEIGHT = 480;

// A clear of the window, as a frame starts.
GlPacket fClear(uint32_t colour) {
    GlPacket clear(GlPacket::kCLEAR);
    clear.head.clearFlags = host::kCLEAR_TARGET;
    clear.head.clearColor = colour;
    return clear;
}

// An untextured rectangle in window pixels from the top left.
GlPacket fRectangle(float x, float y, float w, float h) {
    GlPacket draw(GlPacket::kDRAW);
    draw.head.type = uint32_t(host::GPrimitive::TRIANGLELIST);
    draw.head.count = 2;
    draw.head.fvf = host::kFVF_VERTEX;
    draw.head.stride = host::layout::vertex::kBYTES;
    // Writes the diagonal of each 4x4 matrix held as 16 floats, making every transform an identity
    // before the projection is set.
    for (auto& m : draw.head.transforms) m[0] = m[5] = m[10] = m[15] = 1.0f;
    float* p = draw.head.transforms[size_t(host::GTransform::PROJECTION)];
    // Maps window pixels to clip space with y downward: x 0 goes to -1 and x 640 to 2*640/640-1 =
    // 1; y 0 goes to 1 and y 480 to -1.
    p[0] = 2.0f / kWIDTH;
    p[12] = -1.0f;
    p[5] = -2.0f / kHEIGHT;
    p[13] = 1.0f;
    // Two triangles sharing the diagonal from (x, y) to (x+w, y+h), six corners to match count 2
    // of a triangle list.
    const float corners[6][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y}, {x + w, y + h}, {x, y + h}};
    draw.vertices.resize(6 * host::layout::vertex::kBYTES);
    for (size_t i = 0; i < 6; ++i) {
        const float at[3] = {corners[i][0], corners[i][1], 0.0f};
        // Only the three position floats of each vertex are written at the start of its stride.
        std::memcpy(draw.vertices.data() + i * host::layout::vertex::kBYTES, at, sizeof at);
    }
    return draw;
}

void fRecord(GlFrames& frames, std::vector<GlPacket> packets) {
    for (auto& packet : packets) frames.fRecord(std::move(packet));
}

}  // namespace

// The screen is kept only when nothing could differ from what it shows.
TEST(GlFramesTest, AFrameIsKeptOnlyWhenItAndTheWindowAreAsShown) {
    GlFrames frames;
    // With no frame shown yet there is nothing to compare against, so the first frame is never
    // kept.
    fRecord(frames, {fClear(0xFF000000), fRectangle(10, 10, 50, 50)});
    EXPECT_FALSE(frames.fKeep(kWIDTH, kHEIGHT)) << "nothing shown yet";
    frames.fShown(kWIDTH, kHEIGHT);
    EXPECT_FALSE(frames.fRecording());

    fRecord(frames, {fClear(0xFF000000), fRectangle(10, 10, 50, 50)});
    // The same packets at the same size match the shown frame, so it is kept and counted.
    EXPECT_TRUE(frames.fKeep(kWIDTH, kHEIGHT));
    EXPECT_FALSE(frames.fRecording()) << "the record is dropped";
    EXPECT_EQ(frames.fFramesKept(), 1);

    fRecord(frames, {fClear(0xFF000000), fRectangle(10, 10, 50, 50)});
    EXPECT_FALSE(frames.fKeep(kWIDTH, kHEIGHT + 1)) << "the window changed size";
    frames.fShown(kWIDTH, kHEIGHT);

    fRecord(frames, {fClear(0xFF000000), fRectangle(10, 10, 50, 50)});
    frames.fForget();
    EXPECT_FALSE(frames.fKeep(kWIDTH, kHEIGHT)) << "the window lost its pixels";
    frames.fShown(kWIDTH, kHEIGHT);

    fRecord(frames, {fClear(0xFF000000), fRectangle(10, 10, 50, 50)});
    // Marking the frame unsure refuses the keep. The frame shown after it is unsure too, so the
    // next identical frame is refused as well.
    frames.fMarkUnsure();
    EXPECT_FALSE(frames.fKeep(kWIDTH, kHEIGHT)) << "an unsure frame";
    frames.fShown(kWIDTH, kHEIGHT);
    fRecord(frames, {fClear(0xFF000000), fRectangle(10, 10, 50, 50)});
    EXPECT_FALSE(frames.fKeep(kWIDTH, kHEIGHT)) << "after an unsure frame the screen is not known";
    // Four because fShown ran four times. The fifth refused frame at the end was never shown.
    EXPECT_EQ(frames.fFramesDrawn(), 4);
}

// A rectangle moved: the redraw covers where it was and where it is, and
// nothing else; a frame that differs otherwise is drawn whole.
TEST(GlFramesTest, AMovedRectangleRedrawsWhereItWasAndIsAndNoMore) {
    GlFrames frames;
    fRecord(frames, {fClear(0xFF000000), fRectangle(0, 0, 640, 40), fRectangle(100, 100, 20, 20)});
    EXPECT_FALSE(frames.fPlanRedraw(kWIDTH, kHEIGHT, true, 1)) << "nothing shown yet";
    frames.fShown(kWIDTH, kHEIGHT);

    fRecord(frames, {fClear(0xFF000000), fRectangle(0, 0, 640, 40), fRectangle(400, 300, 20, 20)});
    // The false argument says the target no longer holds the shown frame, so only a full draw will
    // do.
    EXPECT_FALSE(frames.fPlanRedraw(kWIDTH, kHEIGHT, false, 1)) << "the target lost the shown frame";
    ASSERT_TRUE(frames.fPlanRedraw(kWIDTH, kHEIGHT, true, 1));
    const auto damage = frames.fDamage();
    ASSERT_EQ(damage.size(), 2u);
    int64_t area = 0;
    for (const auto& r : damage) area += int64_t(r.w) * r.h;
    // At most 26 by 26 each: the 20 pixel rectangle plus up to three pixels on every side.
    EXPECT_LE(area, 2 * 26 * 26) << "each a pixel or three round the rectangle";
    auto covers = [&](int32_t x, int32_t yFromTop) {
        // Damage rectangles count y from the bottom, so the top row 0 becomes 479.
        const int32_t y = kHEIGHT - 1 - yFromTop;
        for (const auto& r : damage)
            if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
        return false;
    };
    EXPECT_TRUE(covers(100, 100) && covers(119, 119) && covers(400, 300) && covers(419, 319));
    EXPECT_FALSE(covers(10, 10)) << "the bar stayed";
    frames.fShown(kWIDTH, kHEIGHT);
    EXPECT_TRUE(frames.fDamage().empty()) << "a present's rectangles end with it";
    EXPECT_EQ(frames.fLastDamage().size(), 2u);

    fRecord(frames, {fClear(0xFF202020), fRectangle(0, 0, 640, 40), fRectangle(400, 300, 20, 20)});
    // A new clear colour changes every pixel, so no partial plan is made and no damage is left
    // over.
    EXPECT_FALSE(frames.fPlanRedraw(kWIDTH, kHEIGHT, true, 1)) << "another clear colour changes every pixel";
    EXPECT_TRUE(frames.fDamage().empty());
}

TEST(GlDamageTest, RectanglesThatMeetBecomeOneAndNoneEverOverlap) {
    using Rect = host::GlFrames::DamageRect;
    std::vector<Rect> rects;
    host::GlFrames::fAddDamage(rects, {0, 0, 0, 10});
    EXPECT_TRUE(rects.empty()) << "an empty rectangle adds nothing";
    host::GlFrames::fAddDamage(rects, {10, 10, 20, 20});
    host::GlFrames::fAddDamage(rects, {500, 400, 30, 30});
    ASSERT_EQ(rects.size(), 2u) << "far apart: two passes";
    // The first rectangle ends at x 30, four pixels short of 34. They join into x 10 to 44, width
    // 34, and the joined rectangle moves to the back.
    host::GlFrames::fAddDamage(rects, {34, 10, 10, 10});  // four pixels from the first
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects.back().x, 10);
    EXPECT_EQ(rects.back().w, 34);
    // A rectangle reaching two joins them both.
    host::GlFrames::fAddDamage(rects, {40, 20, 470, 390});
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, 10);
    EXPECT_EQ(rects[0].y, 10);
    EXPECT_EQ(rects[0].w, 520);
    EXPECT_EQ(rects[0].h, 420);
    // Past the most, the cheapest pair is joined, and what it then meets.
    rects.clear();
    const Rect spread[] = {{0, 0, 10, 10}, {100, 0, 10, 10}, {200, 0, 10, 10}, {0, 300, 10, 10}, {60, 300, 10, 10}};
    // A limit of three forces joins among the five small squares.
    for (const Rect& r : spread) host::GlFrames::fAddDamage(rects, r, 3);
    EXPECT_LE(rects.size(), 3u);
    int64_t covered = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        covered += int64_t(rects[i].w) * rects[i].h;
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const Rect& a = rects[i];
            const Rect& b = rects[j];
            EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) << i << " " << j;
        }
    }
    for (const Rect& r : spread) {
        bool inside = false;
        for (const Rect& o : rects)
            inside = inside || (r.x >= o.x && r.y >= o.y && r.x + r.w <= o.x + o.w && r.y + r.h <= o.y + o.h);
        EXPECT_TRUE(inside) << r.x << "," << r.y;
    }
    // The limit must be met by joining within each row, not by one box spanning both rows, which
    // would cover 210 by 310 = 65100 pixels.
    EXPECT_LT(covered, 30000) << "the far rows stay apart";
}
