/*
 * Tests G_ANIMATION, a sprite that steps through the cells of a grid on one texture, by reading
 * back which cell its texture coordinates show. The fixture mounts one sheet of 256 by 128; its
 * helpers set a 4 by 2 grid at 10 cells a second, set the global frame delta that fUpdate reads,
 * and record the cell after each update that returns true. The timing checks therefore rely on
 * kfFRAME_DELTA being set before every fUpdate, and on fCell matching how the quad lays out its
 * vertices. Other cases cover copying, attributes read from XML, and clamping of hostile frame and
 * grid counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include <pugixml.hpp>

#include "SceneFixture.h"
#include "engine/scene/G_ANIMATION.h"
#include "support/FuzzFindings.h"

using namespace KEL;

namespace {

class AnimationTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        scenetest::SceneFixture::SetUp();
        // The written text gives the sheet's size, 256 wide and 128 high, as the widths read back
        // below show.
        fWrite("sheet.png", "256 128");
        fMount();
    }

    // The cell an animation shows, from its top-left texture coordinate.
    static int fCell(const G_ANIMATION& a) {
        const int columns = a.fGetGrid().x, rows = a.fGetGrid().y;
        // A flipped quad swaps u between its top vertices, so the cell's left edge is then found
        // on vertex 1.
        const float u = a.mFlip ? a.mVertices[1].u : a.mVertices[0].u;
        // Adding 0.5 before truncating rounds, so float error cannot drop a column; for cell 5 of
        // a 4 by 2 grid u is 0.25 and v 0.5, giving column 1, row 1 and 1 * 4 + 1 = 5.
        const int column = int(u * float(columns) + 0.5f);
        const int row = int(a.mVertices[0].v * float(rows) + 0.5f);
        return row * columns + column;
    }

    // Plays n frames of dt and lists the cell after each frame that showed one.
    static std::vector<int> fRun(G_ANIMATION& a, int frames, float dt) {
        std::vector<int> shown;
        // fUpdate reads its frame time from this global, so it must be set before the loop.
        kfFRAME_DELTA = dt;
        for (int i = 0; i < frames; ++i)
            if (a.fUpdate()) shown.push_back(fCell(a));
        return shown;
    }

    static void fSetUp(G_ANIMATION& a, int frames, bool loop, bool pingPong) {
        a.fSetGrid(4, 2);
        a.fSetFrames(frames);
        // 10 cells a second gives each cell 0.1 seconds.
        a.fSetFps(10.0f);
        a.mLoop = loop;
        a.mPingPong = pingPong;
    }
};

}  // namespace

TEST_F(AnimationTest, AssignmentKeepsTheSourcesCellSize) {
    G_ANIMATION source("sheet.png");
    source.fSetGrid(4, 2);
    source.fReloadTexture();
    G_ANIMATION target("sheet.png");
    target.fReloadTexture();
    ASSERT_EQ(target.fGetWidth(), 256.0f) << "one cell: the whole sheet";

    target = source;
    EXPECT_EQ(target.fGetGrid(), KS_POINT(4, 2));
    EXPECT_EQ(target.fGetWidth(), 64.0f);
    EXPECT_EQ(target.fGetHeight(), 64.0f);
    EXPECT_EQ(target.mVertices[2].x - target.mVertices[0].x, 64.0f) << "the quad drawn is one cell too";
    EXPECT_EQ(fUses("sheet.png"), 2);
}

TEST_F(AnimationTest, GridSizesTheQuadToOneCellOfTheRealTexture) {
    G_ANIMATION a("sheet.png");
    a.fSetGrid(4, 2);
    a.fReloadTexture();
    EXPECT_EQ(a.fGetWidth(), 64.0f);
    EXPECT_EQ(a.fGetHeight(), 64.0f);
    EXPECT_TRUE(a.mState.wrapU && a.mState.wrapV) << "animations wrap";
    a.fSetGrid(0, -3);
    EXPECT_EQ(a.fGetGrid(), KS_POINT(1, 1)) << "an empty grid counts as 1 x 1";
}

TEST_F(AnimationTest, PlaybackOrdersByLoopAndPingPong) {
    G_ANIMATION loop;
    fSetUp(loop, 4, true, false);
    loop.fPlay();
    EXPECT_EQ(fCell(loop), 0);
    // At 0.06 seconds a frame and 0.1 seconds a cell, a new cell shows every second frame: 60
    // frames list 30 cells, wrapping from 3 back to 0.
    EXPECT_EQ(fRun(loop, 60, 0.06f), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2,
                                                       3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1}));

    G_ANIMATION bounce;
    fSetUp(bounce, 4, true, true);
    bounce.fPlay();
    // Ping-pong turns at each end without showing the end cell twice: 3 is followed by 2, and 0 by
    // 1.
    EXPECT_EQ(fRun(bounce, 18, 0.06f), (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2}));

    G_ANIMATION once;
    fSetUp(once, 4, false, false);
    once.fPlay();
    EXPECT_EQ(fRun(once, 40, 0.06f), (std::vector<int>{0, 1, 2, 3}));
    // Without loop, updates after the last cell show nothing and playback ends.
    EXPECT_FALSE(once.fIsPlaying());
    EXPECT_EQ(fCell(once), 3) << "stops on its last cell";

    G_ANIMATION unlooped;
    fSetUp(unlooped, 4, true, false);
    // fSetLoop is called after fSetUp, so it overrides the mLoop that fSetUp wrote.
    unlooped.fSetLoop(false);
    unlooped.fPlay();
    EXPECT_EQ(fRun(unlooped, 40, 0.06f), (std::vector<int>{0, 1, 2, 3})) << "a loop switched off plays once";
}

TEST_F(AnimationTest, CellsAdvanceOnlyWhenMoreThanAFrameTimeGathered) {
    G_ANIMATION a;
    fSetUp(a, 8, true, false);
    // 8 cells a second makes each cell last exactly 0.125 seconds, the unit the deltas below are
    // measured in.
    a.fSetFps(8.0f);
    a.fPlay(0.5f);
    EXPECT_TRUE(fRun(a, 3, 0.125f).empty()) << "the delay holds the first cell";
    EXPECT_TRUE(fRun(a, 1, 0.125f).empty()) << "exactly one cell's time is not yet more";
    // The comparison is strict: only the extra 0.001 seconds pushes the gathered time past one
    // cell.
    EXPECT_EQ(fRun(a, 1, 0.001f).size(), 1u);
    EXPECT_TRUE(fRun(a, 3, 0.0f).empty()) << "a zero frame does nothing";
    a.fStop();
    EXPECT_TRUE(fRun(a, 5, 0.5f).empty());
    a.fResume();
    EXPECT_EQ(fRun(a, 1, 0.5f).size(), 1u);

    // With 8 frames the index 9 wraps to 9 - 8 = 1, and the cell shown follows it.
    a.fShowFrame(9);
    EXPECT_EQ(a.fGetFrame(), 1);
    EXPECT_EQ(fCell(a), 1);
    // After mFlip and a one-row grid of four, cell 0 spans u from 0 to 0.25, laid out mirrored.
    a.mFlip = 1;
    a.fSetGrid(4, 1);
    a.fShowFrame(0);
    EXPECT_FLOAT_EQ(a.mVertices[0].u, 0.25f) << "flipped: u runs from 0.25 on the left";
    EXPECT_FLOAT_EQ(a.mVertices[1].u, 0.0f);
}

TEST_F(AnimationTest, XmlAttributesAndBrokenCounts) {
    pugi::xml_document doc;
    doc.load_string(R"(<a><FILE>sheet.png</FILE><SIZE>10 10</SIZE>
        <ANIMATION loop="0" flip="no" ping_pong="yes" reverese="true" grid="4 2" frames="6" fps="12.5"/></a>
        <b><ANIMATION frames="0" grid="0 0"/></b>
        <c><ANIMATION frames="abc"/></c>)");
    // Attribute values are read as numbers or words: "0" and "no" give 0, "yes" and "true" give 1.
    G_ANIMATION a(doc.child("a"));
    EXPECT_EQ(a.mLoop, 0);
    EXPECT_EQ(a.mFlip, 0);
    EXPECT_EQ(a.mPingPong, 1);
    EXPECT_EQ(a.mReverese, 1);
    EXPECT_EQ(a.fGetFrames(), 6);
    EXPECT_EQ(a.fGetGrid(), KS_POINT(4, 2));
    // After reload, the 256-wide sheet split into 4 columns gives the width 64, not the 10 from
    // SIZE.
    a.fReloadTexture();
    EXPECT_EQ(a.fGetWidth(), 64.0f) << "the grid overrides SIZE";

    // A zero frame count and an empty grid fall back to 1 and 1 by 1, and the non-numeric count in
    // c does the same.
    G_ANIMATION b(doc.child("b"));
    EXPECT_EQ(b.fGetFrames(), 1);
    EXPECT_EQ(b.fGetGrid(), KS_POINT(1, 1));
    b.fPlay();
    // A two-second step on a one-frame animation drives the stepping with nothing to step to.
    kfFRAME_DELTA = 2.0f;
    b.fUpdate();
    G_ANIMATION c(doc.child("c"));
    EXPECT_EQ(c.fGetFrames(), 1);

    G_ANIMATION copy(a);
    EXPECT_EQ(copy.fGetFrames(), 6);
    EXPECT_EQ(copy.fGetGrid(), KS_POINT(4, 2));
    // Only a and its copy name the sheet, so it has two users; b and c have no FILE.
    EXPECT_EQ(fUses("sheet.png"), 2);
}

// 88888 frames once overflowed the stepping's arithmetic. Frame counts and
// grid sides beyond any sprite sheet are clamped, and such an animation
// still plays, loops and bounces.
TEST_F(AnimationTest, HostileFrameAndGridCountsAreClamped) {
    pugi::xml_document doc;
    // The finding holds a frame count above the limit, which loading clamps to kMAX_FRAMES.
    ASSERT_TRUE(doc.load_string(testsupport::fFinding("anim-frames.xml").c_str()));
    G_ANIMATION a(doc.child("y"));
    EXPECT_EQ(a.fGetFrames(), G_ANIMATION::kMAX_FRAMES);
    // Each side of the grid is clamped on its own to kMAX_GRID.
    a.fSetGrid(INT32_MAX, INT32_MAX);
    EXPECT_EQ(a.fGetGrid(), KS_POINT(G_ANIMATION::kMAX_GRID, G_ANIMATION::kMAX_GRID));
    a.fSetFrames(INT32_MAX);
    EXPECT_EQ(a.fGetFrames(), G_ANIMATION::kMAX_FRAMES);
    a.mReverese = 0;  // starts from the last frame, stepping past it at once
    for (bool pingPong : {false, true}) {
        a.mPingPong = pingPong;
        // At a billion cells a second every 0.5-second frame gathers far more than one cell's
        // time, so each of the three updates shows a cell, looping and bouncing alike.
        a.fSetFps(1.0e9f);
        a.fPlay();
        EXPECT_EQ(fRun(a, 3, 0.5f).size(), 3u);
    }
}
