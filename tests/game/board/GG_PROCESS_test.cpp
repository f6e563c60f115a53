/*
 * Exercises the board class through levels built from row strings. The tests treat '#' as a full
 * cell and '.' as an empty one. Level parses the settings into a GG_BOARD_LAYOUT, then loads the
 * board against that layout and a numbers document. The tests read back cell geometry and hit
 * rectangles, load rejections, reveal verdicts with progress and clue crossing, delayed showing,
 * hint and bonus choice, press paths, effect templates and the shine sweep. Time moves only
 * through the engine global KEL::kfFRAME_DELTA and one fUpdate per frame, so tests that set it put
 * it back to zero. A fixture points the global repository at its own KC_REPOSITORY for the
 * numbers-from-disk tests, and one test walks every built default level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include <pugixml.hpp>

#include "BoardFixture.h"
#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/platform/KC_INPUT.h"
#include "engine/platform/KC_RANDOM.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/resources/KC_RESOURCE.h"
#include "game/board/GG_PROCESS.h"
#include "support/BuiltContent.h"
#include "support/TestEnvironment.h"

using game::GG_ELEMENT;
using game::GG_PROCESS;

namespace {

// Describes ten by ten cells of 30 pixels in blocks of five around (512, 400). The negative block
// shift leaves a 4-pixel gap between the two blocks. So the board is 10·30+4 = 304 pixels across
// and its left edge is 512−152 = 360.
const char* const kTEN = R"(elSize="30 30" grid="10 10" block="5 5" shiftBlock="-4 -4" position="512 400")";

// A level read from text the way the gameplay reads it: settings, geometry,
// then the board with numbers.xml.
struct Level {
    // Stops at the first step that fails and returns false. The XML lives in members so the nodes
    // handed on belong to documents that outlive the call.
    bool fLoad(const std::string& settings, const std::vector<std::string>& rows) {
        const std::string xml = boardtest::fLevel(settings, rows);
        if (!doc.load_string(xml.c_str()) || !numbers.load_string(boardtest::kNUMBERS)) return false;
        const pugi::xml_node root = doc.document_element();
        if (!layout.fLoad(root.child("settings"))) return false;
        return board.fLoad(root.child("gElements"), &layout, numbers.document_element());
    }
    pugi::xml_document doc;
    pugi::xml_document numbers;
    game::GG_BOARD_LAYOUT layout;
    GG_PROCESS board;
};

// Returns size rows of size copies of fill; fSquare(2,'#') is {"##","##"}.
std::vector<std::string> fSquare(int size, char fill) {
    return std::vector<std::string>(size, std::string(size, fill));
}

}  // namespace

TEST(GG_PROCESS, PlacesCellCentresWithTheShiftBeforeEveryBlock) {
    Level level;
    ASSERT_TRUE(level.fLoad(std::string(kTEN) + R"( bonuses="0")", fSquare(10, '#')));
    GG_PROCESS& b = level.board;
    ASSERT_EQ(b.fGetCells().size(), 100u);
    // Cell (0,0) sits at the left edge 360 plus half a cell, which is 375. Column 4 adds 4·30 to
    // give 495. Column 5 adds one more cell plus the 4-pixel gap, giving 495+34 = 529.
    EXPECT_FLOAT_EQ(b.fGetCell(0, 0)->fGetPosition().x, 375.0f);
    EXPECT_FLOAT_EQ(b.fGetCell(0, 4)->fGetPosition().x, 495.0f);
    EXPECT_FLOAT_EQ(b.fGetCell(0, 5)->fGetPosition().x, 529.0f);
    EXPECT_FLOAT_EQ(b.fGetCell(0, 9)->fGetPosition().x, 649.0f);
    // Rows follow the same rule. The top edge is 400−152 = 248, so row 0 is at 263, row 5 at
    // 263+150+4 = 417 and row 9 at 417+120 = 537.
    EXPECT_FLOAT_EQ(b.fGetCell(0, 0)->fGetPosition().y, 263.0f);
    EXPECT_FLOAT_EQ(b.fGetCell(5, 0)->fGetPosition().y, 417.0f);
    EXPECT_FLOAT_EQ(b.fGetCell(9, 9)->fGetPosition().y, 537.0f);
    EXPECT_EQ(b.fGetCell(3, 7)->fGetRow(), 3);
    EXPECT_EQ(b.fGetCell(3, 7)->fGetColumn(), 7);
    // A row or column outside the grid yields nullptr rather than a cell.
    EXPECT_EQ(b.fGetCell(10, 0), nullptr);
    EXPECT_EQ(b.fGetCell(0, -1), nullptr);

    Level tall;
    // Here the first grid number is the column count (15) and the second the row count (20). The
    // width 15·28+2·3 = 426 around 600 puts column 0 at 387+14 = 401, column 5 at 401+140+3 = 544
    // and column 14 at 401+392+6 = 799.
    ASSERT_TRUE(
        tall.fLoad(R"(elSize="28 28" grid="15 20" block="5 5" shiftBlock="-3 -3" position="600 450" bonuses="0")",
                   std::vector<std::string>(20, std::string(15, '#'))));
    EXPECT_FLOAT_EQ(tall.board.fGetCell(0, 0)->fGetPosition().x, 401.0f);
    EXPECT_FLOAT_EQ(tall.board.fGetCell(0, 5)->fGetPosition().x, 544.0f);
    EXPECT_FLOAT_EQ(tall.board.fGetCell(0, 14)->fGetPosition().x, 799.0f);
    // The height 20·28+3·3 = 569 around 450 gives a top of 165.5. So row 0 sits at 179.5, row 10
    // at 179.5+280+6 = 465.5 and row 19 at 179.5+532+9 = 720.5.
    EXPECT_FLOAT_EQ(tall.board.fGetCell(10, 0)->fGetPosition().y, 465.5f);
    EXPECT_FLOAT_EQ(tall.board.fGetCell(19, 0)->fGetPosition().y, 720.5f);
    // The hit rectangle's top is the centre less half a cell, 706.5, which is held as the integer
    // 706.
    EXPECT_EQ(tall.board.fGetCell(19, 14)->fGetRectPosition().y, 706);
}

TEST(GG_PROCESS, HitRectanglesIncludeTheirEdgesAndGapsHitNothing) {
    Level level;
    ASSERT_TRUE(level.fLoad(std::string(kTEN) + R"( bonuses="0")", fSquare(10, '#')));
    GG_PROCESS& b = level.board;
    const GG_ELEMENT* first = b.fGetCell(0, 0);
    // The rectangle's corner is the cell centre less 15 on each axis. Both (360, 248) and the far
    // edge at 390, 278 hit, so the rectangle spans 31 pixels each way.
    EXPECT_EQ(first->fGetRectPosition().x, 360);
    EXPECT_EQ(first->fGetRectPosition().y, 248);
    EXPECT_TRUE(first->fHitTestAt(KEL::KC_INPUT::kMOUSE_LEFT, {360, 248}));
    EXPECT_TRUE(first->fHitTestAt(KEL::KC_INPUT::kMOUSE_RIGHT, {390, 278}));
    EXPECT_FALSE(first->fHitTestAt(KEL::KC_INPUT::kMOUSE_LEFT, {391, 263}));
    EXPECT_FALSE(first->fHitTestAt(KEL::KC_INPUT::kMOUSE_LEFT, {359, 263}));
    EXPECT_FALSE(first->fHitTestAt(4, {375, 263})) << "only buttons 1 and 2 press cells";

    // Columns 4 and 5 lie either side of the 4-pixel block gap.
    const KEL::KS_POINT gap{512, 263};
    // Column 4 covers x 480..510 and column 5 starts at 514, so x 512 lies in neither.
    EXPECT_FALSE(b.fGetCell(0, 4)->fHitTestAt(KEL::KC_INPUT::kMOUSE_LEFT, gap));
    EXPECT_FALSE(b.fGetCell(0, 5)->fHitTestAt(KEL::KC_INPUT::kMOUSE_LEFT, gap));
    EXPECT_TRUE(b.fGetCell(0, 5)->fHitTestAt(KEL::KC_INPUT::kMOUSE_LEFT, {514, 263}));

    // Blocking set through the board turns presses off for this cell, and 0 turns them back on.
    b.fSetCellsBlocked(1);
    EXPECT_FALSE(first->fHitTestAt(KEL::KC_INPUT::kMOUSE_LEFT, {375, 263})) << "a blocked cell ignores presses";
    b.fSetCellsBlocked(0);
    EXPECT_TRUE(first->fHitTestAt(KEL::KC_INPUT::kMOUSE_LEFT, {375, 263}));
}

TEST(GG_PROCESS, RejectsLevelsThatCannotBePlayed) {
    const std::string settings = std::string(kTEN) + R"( bonuses="0")";
    Level fewer;
    auto rows = fSquare(10, '#');
    // 99 cells for a 10×10 grid fail the load, leave the board with no cells and leave nothing to
    // fetch.
    rows.back().pop_back();
    EXPECT_FALSE(fewer.fLoad(settings, rows));
    EXPECT_TRUE(fewer.board.fGetCells().empty());
    EXPECT_EQ(fewer.board.fGetCell(0, 0), nullptr);

    Level more;
    rows = fSquare(10, '#');
    // 101 cells fail as well, so the element count has to equal the grid exactly.
    rows.push_back("#");
    EXPECT_FALSE(more.fLoad(settings, rows));

    Level blank;
    EXPECT_FALSE(blank.fLoad(settings, fSquare(10, '.'))) << "a picture needs a full cell";
    EXPECT_TRUE(blank.board.fGetCells().empty());
    EXPECT_EQ(blank.board.fGetProgress(), 0.0);

    Level noCells;
    ASSERT_TRUE(noCells.doc.load_string("<level><settings/></level>"));
    // With a null gElements node the load fails even though the layout has a 1×1 grid set by hand.
    noCells.layout.mGrid = {1, 1};
    ASSERT_TRUE(noCells.numbers.load_string(boardtest::kNUMBERS));
    EXPECT_FALSE(noCells.board.fLoad(pugi::xml_node(), &noCells.layout, noCells.numbers.document_element()));

    Level noNumbers;
    // This numbers document holds only the left-side entry; the level itself is well formed, yet
    // the load is refused.
    pugi::xml_document partial;
    ASSERT_TRUE(partial.load_string(
        R"(<numbers><numbersLeft font="a" font_color="FF000000" font_cross="FF000000" interval="3" shift_first="1 1"/></numbers>)"));
    ASSERT_TRUE(noNumbers.doc.load_string(boardtest::fLevel(settings, fSquare(10, '#')).c_str()));
    ASSERT_TRUE(noNumbers.layout.fLoad(noNumbers.doc.document_element().child("settings")));
    EXPECT_FALSE(noNumbers.board.fLoad(noNumbers.doc.document_element().child("gElements"), &noNumbers.layout,
                                       partial.document_element()));
}

TEST(GG_PROCESS, CellsFromTypesAndNonElementNodesAreSkipped) {
    pugi::xml_document doc;
    // pugi::parse_comments keeps the comment as a node, so the loader really meets a comment as
    // well as CDATA text. Neither takes a cell. The four elements fill the 2×2 grid row by row:
    // (0,0)=100, (0,1)=103, (1,0)=untyped and (1,1)=101.
    ASSERT_TRUE(doc.load_string(
        "<gElements><a type=\"100\"/><!-- note --><![CDATA[text]]><b type=\"103\"/><c/><d type=\"101\"/></gElements>",
        pugi::parse_default | pugi::parse_comments));
    game::GG_BOARD_LAYOUT layout;
    layout.mGrid = {2, 2};
    layout.mElSize = {10, 10};
    GG_PROCESS b;
    pugi::xml_document numbers;
    ASSERT_TRUE(numbers.load_string(boardtest::kNUMBERS));
    ASSERT_TRUE(b.fLoad(doc.child("gElements"), &layout, numbers.document_element()));
    // Only the type 100 cell counts as full; 101 and 103 do not.
    EXPECT_EQ(b.fGetFullCells().size(), 1u);
    EXPECT_TRUE(b.fGetCell(0, 1)->fIsRevealed()) << "a fixed cell is open from the start";
    EXPECT_EQ(b.fGetCell(0, 1)->fGetShownState(), 103);
    EXPECT_EQ(b.fGetCell(1, 0)->fGetType(), 0) << "a cell without a type";
    EXPECT_EQ(b.fGetCell(1, 0)->fRevealWithFill(0.0f), GG_ELEMENT::kREVEAL_WRONG) << "is wrong for either tool";
    // Crossing the 101 cell is right, so it acts as an empty cell here.
    EXPECT_EQ(b.fGetCell(1, 1)->fRevealWithCross(0.0f), GG_ELEMENT::kREVEAL_RIGHT);
    // The 103 cell is already open, so a cross changes nothing.
    EXPECT_EQ(b.fGetCell(0, 1)->fRevealWithCross(0.0f), GG_ELEMENT::kREVEAL_NONE);
}

TEST(GG_PROCESS, BonusesNeverExceedTheFullCells) {
    // Reseeding this KC_RANDOM object to 5 before each of the last two loads is what the matching
    // bonus layouts below rely on.
    KEL::KC_RANDOM random(0);
    Level many;
    // There are three full cells and nine bonuses asked for. The count comes out as 3, and each
    // bonus lies on a full cell.
    ASSERT_TRUE(many.fLoad(R"(elSize="30 30" grid="3 2" block="5 5" shiftBlock="-4 -4" position="0 0" bonuses="9")",
                           {"#.#", ".#."}));
    int bonuses = 0;
    for (const auto& cell : many.board.fGetCells()) {
        bonuses += cell->fIsBonus();
        if (cell->fIsBonus()) {
            EXPECT_TRUE(cell->fIsFull());
        }
    }
    EXPECT_EQ(bonuses, 3);

    Level two;
    ASSERT_TRUE(two.fLoad(std::string(kTEN) + R"( bonuses="2")", fSquare(10, '#')));
    bonuses = 0;
    for (const auto& cell : two.board.fGetCells()) bonuses += cell->fIsBonus();
    EXPECT_EQ(bonuses, 2);

    // Seeded alike, two loads place the same bonus cells.
    random.fSetSeed(5);
    Level again;
    ASSERT_TRUE(again.fLoad(std::string(kTEN) + R"( bonuses="2")", fSquare(10, '#')));
    random.fSetSeed(5);
    Level twin;
    ASSERT_TRUE(twin.fLoad(std::string(kTEN) + R"( bonuses="2")", fSquare(10, '#')));
    for (size_t i = 0; i < 100; ++i)
        EXPECT_EQ(again.board.fGetCells()[i]->fIsBonus(), twin.board.fGetCells()[i]->fIsBonus());
}

TEST(GG_PROCESS, RevealsBookProgressAndCrossings) {
    Level level;
    // Row 0 "##.#" has clues 2 and 1, and row 1 "...#" has a single 1. With four full cells, each
    // full cell opened adds 0.25 to progress.
    ASSERT_TRUE(level.fLoad(R"(elSize="30 30" grid="4 2" block="5 5" shiftBlock="-4 -4" position="0 0" bonuses="0")",
                            {"##.#", "...#"}));
    GG_PROCESS& b = level.board;
    ASSERT_EQ(b.fGetFullCells().size(), 4u);
    EXPECT_EQ(b.fGetProgress(), 0.0);

    // Crossing (0,3) settles row 0's second clue, the "1" at index 1, even though the verdict is
    // wrong.
    EXPECT_EQ(b.fRevealCell(*b.fGetCell(0, 3), false, 0.0f), GG_ELEMENT::kREVEAL_WRONG)
        << "a full cell crossed is wrong";
    EXPECT_DOUBLE_EQ(b.fGetProgress(), 0.25) << "but counts as open";
    EXPECT_TRUE(b.fGetClues().fGetRows()[0][1]->mCrossed);
    EXPECT_EQ(b.fGetCell(0, 3)->fGetShownState(), 100) << "it shows its true content";

    // Revealing an open cell returns kREVEAL_NONE and books nothing again, so fGetRevealedFull
    // still holds one cell.
    EXPECT_EQ(b.fRevealCell(*b.fGetCell(0, 3), true, 0.0f), GG_ELEMENT::kREVEAL_NONE) << "open cells stay as they are";
    EXPECT_EQ(b.fGetRevealedFull().size(), 1u);

    // Crossing empty (1,0) is right and filling empty (1,1) is wrong; neither moves progress.
    EXPECT_EQ(b.fRevealCell(*b.fGetCell(1, 0), false, 0.0f), GG_ELEMENT::kREVEAL_RIGHT);
    EXPECT_EQ(b.fRevealCell(*b.fGetCell(1, 1), true, 0.0f), GG_ELEMENT::kREVEAL_WRONG);
    EXPECT_DOUBLE_EQ(b.fGetProgress(), 0.25) << "empty cells do not count";

    // Filling the three remaining full cells brings progress to 4 of 4.
    for (auto [r, c] : {std::pair{0, 0}, {0, 1}, {1, 3}})
        EXPECT_EQ(b.fRevealCell(*b.fGetCell(r, c), true, 0.0f), GG_ELEMENT::kREVEAL_RIGHT);
    EXPECT_DOUBLE_EQ(b.fGetProgress(), 1.0);
    ASSERT_EQ(b.fGetRevealedFull().size(), 4u);
    EXPECT_EQ(b.fGetRevealedFull()[0], b.fGetCell(0, 3)) << "in the order they were opened";
    for (const auto& line : b.fGetClues().fGetRows())
        for (const auto* clue : line) EXPECT_TRUE(clue->mCrossed);
}

TEST(GG_PROCESS, DelayedRevealShowsItselfWhenTheDelayRunsOut) {
    Level level;
    ASSERT_TRUE(level.fLoad(R"(elSize="30 30" grid="4 1" block="5 5" shiftBlock="-4 -4" position="0 0" bonuses="0")",
                            {"####"}));
    GG_PROCESS& b = level.board;
    // A step of 0.05 gives the four path cells delays of 0, 0.05, 0.10 and 0.15.
    b.mRevealStep = 0.05f;
    float delay = 0.0f;
    for (GG_ELEMENT* cell : b.fCellsOnPath(0, 0, 0, 3)) {
        b.fRevealCell(*cell, true, delay);
        delay += b.mRevealStep;
    }
    GG_ELEMENT* fourth = b.fGetCell(0, 3);
    EXPECT_TRUE(fourth->fIsRevealed()) << "open for the logic at once";
    EXPECT_DOUBLE_EQ(b.fGetProgress(), 1.0);
    EXPECT_FALSE(b.fGetCell(0, 0)->fIsWaiting());

    // A 0.1-second frame shows cells whose delay is up to 0.1, while the fourth cell still waits.
    KEL::kfFRAME_DELTA = 0.1f;
    b.fUpdate();
    EXPECT_FALSE(b.fGetCell(0, 2)->fIsWaiting());
    EXPECT_TRUE(fourth->fIsWaiting()) << "the fourth cell shows 0.15 s after the press";
    // Another 0.06 brings the elapsed time to 0.16, past the fourth cell's 0.15.
    KEL::kfFRAME_DELTA = 0.06f;
    b.fUpdate();
    EXPECT_FALSE(fourth->fIsWaiting());
    // Reset so later tests do not inherit a nonzero global frame delta.
    KEL::kfFRAME_DELTA = 0.0f;
}

TEST(GG_PROCESS, HintPickAndBonusCellSkipOpenAndBlockedCells) {
    Level level;
    // The full cells are (0,0), (0,2), (1,0), (1,1), (1,2) and (2,2). Below, (0,0) is filled,
    // (1,1) is crossed (wrong, but open) and (2,2) is blocked. That leaves three hint candidates.
    ASSERT_TRUE(level.fLoad(R"(elSize="30 30" grid="3 3" block="5 5" shiftBlock="-4 -4" position="0 0" bonuses="0")",
                            {"#.#", "###", "..#"}));
    GG_PROCESS& b = level.board;
    b.fRevealCell(*b.fGetCell(0, 0), true, 0.0f);
    b.fRevealCell(*b.fGetCell(1, 1), false, 0.0f);
    b.fGetCell(2, 2)->mBlocked = 1;
    const std::set<GG_ELEMENT*> allowed{b.fGetCell(0, 2), b.fGetCell(1, 0), b.fGetCell(1, 2)};
    KEL::KC_RANDOM random(0);
    std::set<GG_ELEMENT*> picked;
    // Sixty picks are made from three candidates, and all three are expected to appear among them.
    for (int i = 0; i < 60; ++i) {
        GG_ELEMENT* pick = b.fPickHintCell();
        ASSERT_NE(pick, nullptr);
        EXPECT_TRUE(allowed.count(pick));
        picked.insert(pick);
    }
    EXPECT_EQ(picked, allowed) << "the pick is spread over every candidate";

    // fMakeBonusCell returns row and column, here (0,2), the first closed full cell in row order,
    // and marks it as a bonus.
    const auto first = b.fMakeBonusCell();
    EXPECT_EQ(first, (std::pair<int32_t, int32_t>{0, 2}));
    EXPECT_TRUE(b.fGetCell(0, 2)->fIsBonus());

    for (GG_ELEMENT* cell : allowed) b.fRevealCell(*cell, true, 0.0f);
    // With (0,2), (1,0) and (1,2) opened, only the blocked (2,2) is closed. The hint pick refuses
    // it, but the bonus pick still takes it.
    EXPECT_EQ(b.fPickHintCell(), nullptr) << "only a blocked full cell is left";
    EXPECT_EQ(b.fMakeBonusCell(), (std::pair<int32_t, int32_t>{2, 2})) << "blocking does not matter here";
    b.fRevealCell(*b.fGetCell(2, 2), true, 0.0f);
    // With no closed full cell left, the result is {-1, -1}.
    EXPECT_EQ(b.fMakeBonusCell(), (std::pair<int32_t, int32_t>{-1, -1}));
}

TEST(GG_PROCESS, PathRunsAlongTheDominantAxisWithBothEnds) {
    Level level;
    ASSERT_TRUE(level.fLoad(R"(elSize="30 30" grid="6 6" block="5 5" shiftBlock="-4 -4" position="0 0" bonuses="0")",
                            fSquare(6, '#')));
    // Collects the row and column of each cell on the path from press (pr, pc) to end (er, ec), in
    // the order returned.
    auto places = [&](int pr, int pc, int er, int ec) {
        std::vector<std::pair<int, int>> out;
        for (GG_ELEMENT* cell : level.board.fCellsOnPath(pr, pc, er, ec))
            out.push_back({cell->fGetRow(), cell->fGetColumn()});
        return out;
    };
    using P = std::vector<std::pair<int, int>>;
    // From (2,3) to (5,4) the rows differ by 3 and the columns by 1. So the path runs down column
    // 3 and ignores the end column.
    EXPECT_EQ(places(2, 3, 5, 4), (P{{2, 3}, {3, 3}, {4, 3}, {5, 3}})) << "down the press column";
    // Rows and columns both differ by 2 here, and the row direction wins the tie.
    EXPECT_EQ(places(2, 3, 4, 5), (P{{2, 3}, {2, 4}, {2, 5}})) << "a tie runs along the row";
    EXPECT_EQ(places(2, 3, 2, 1), (P{{2, 3}, {2, 2}, {2, 1}})) << "in press order";
    EXPECT_EQ(places(1, 1, 1, 1), (P{{1, 1}}));
    // End column 8 is past the 6-column grid, so the path stops at column 5.
    EXPECT_EQ(places(0, 4, 0, 8), (P{{0, 4}, {0, 5}})) << "cells outside are left out";
}

TEST(GG_PROCESS, EffectsGiveTheRevealStepTemplatesSweepSpeedAndShine) {
    pugi::xml_document effects;
    // effect_open_cell's anim_delay feeds the reveal step, and end_level_effect's speed feeds the
    // sweep speed. Its yes and locked children name the fill and locked templates; there is no
    // cross child.
    ASSERT_TRUE(effects.load_string(R"(<effects>
        <effect_open_cell anim_delay="0.04"><yes><FILE>f.png</FILE></yes><locked><FILE>l.png</FILE></locked></effect_open_cell>
        <end_level_effect speed="600"><sprite_anim><FILE>s.png</FILE><ANIMATION loop="false" frames="2"/></sprite_anim></end_level_effect>
        </effects>)"));
    Level level;
    // Read into a layout before any level is loaded. After fLoad and fLoadResources, cell (4,4)
    // carries the fill template's texture.
    level.board.fReadEffects(effects.document_element(), level.layout);
    EXPECT_FLOAT_EQ(level.board.mRevealStep, 0.04f);
    EXPECT_FLOAT_EQ(level.board.mSweepSpeed, 600.0f);
    EXPECT_EQ(level.layout.mFill.fGetTextureName(), "f.png");
    EXPECT_EQ(level.layout.mCross.fGetTextureName(), "") << "an absent template stays empty";
    EXPECT_EQ(level.layout.mLocked.fGetTextureName(), "l.png");

    ASSERT_TRUE(level.fLoad(std::string(kTEN) + R"( bonuses="0")", fSquare(10, '#')));
    level.board.fLoadResources(nullptr);
    EXPECT_EQ(level.board.fGetCell(4, 4)->fGetFill()->fGetTextureName(), "f.png");
    GG_ELEMENT* corner = level.board.fGetCell(0, 0);
    EXPECT_FALSE(corner->fIsShinePlaying());
    // The sweep runs at 600 per second, and one 0.01 s frame is enough for the top-left cell's
    // shine to be playing.
    level.board.fStartSweep(level.board.mSweepSpeed, nullptr);
    KEL::kfFRAME_DELTA = 0.01f;
    level.board.fUpdate();
    EXPECT_TRUE(corner->fIsShinePlaying()) << "every full cell got the shine at load";
    KEL::kfFRAME_DELTA = 0.0f;

    pugi::xml_document none;
    ASSERT_TRUE(none.load_string("<effects/>"));
    // An empty effects element leaves the reveal step at the 0.04 read before.
    level.board.fReadEffects(none.document_element(), level.layout);
    EXPECT_FLOAT_EQ(level.board.mRevealStep, 0.04f) << "absent parts keep what was there";
}

TEST(GG_PROCESS, SweepShinesFullCellsFromTheTopLeftAndCallsBackOnce) {
    Level level;
    ASSERT_TRUE(level.fLoad(std::string(kTEN) + R"( bonuses="0")", fSquare(10, '#')));
    GG_PROCESS& b = level.board;
    int finished = 0;
    // KC_CALLBACK wraps a plain function that receives the counter pointer. Each call adds one to
    // finished and returns 0.
    KEL::KC_CALLBACK finish(
        [](void* counter) -> int32_t {
            ++*static_cast<int*>(counter);
            return 0;
        },
        "sweep", &finished);
    // The returned duration is √2·312 divided by the speed: at 100 that is about 4.41 s.
    const float duration = b.fStartSweep(100.0f, &finish);
    EXPECT_NEAR(duration, std::sqrt(2.0f) * 312.0f / 100.0f, 1e-3);
    EXPECT_TRUE(b.mSweepRunning);

    // With 0.1 s frames, after one frame only corner (0,0) has started. After 26 frames, 2.6 s,
    // which is past half of 4.41 s, (0,9) and (9,0) have started but (9,9) has not.
    KEL::kfFRAME_DELTA = 0.1f;
    b.fUpdate();
    EXPECT_TRUE(b.fGetCell(0, 0)->mShineStarted);
    EXPECT_FALSE(b.fGetCell(0, 9)->mShineStarted);
    EXPECT_FALSE(b.fGetCell(9, 9)->mShineStarted);
    for (int frame = 0; frame < 25; ++frame) b.fUpdate();
    EXPECT_TRUE(b.fGetCell(0, 9)->mShineStarted) << "the line reaches the other corners half-way";
    EXPECT_TRUE(b.fGetCell(9, 0)->mShineStarted);
    EXPECT_FALSE(b.fGetCell(9, 9)->mShineStarted);
    EXPECT_EQ(finished, 0);
    // After 56 frames, 5.6 s, past the full 4.41 s, every cell has started and the callback has
    // run exactly once.
    for (int frame = 0; frame < 30; ++frame) b.fUpdate();
    for (const auto& cell : b.fGetCells()) EXPECT_TRUE(cell->mShineStarted);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(b.mSweepRunning) << "stays set until the next load";
    KEL::kfFRAME_DELTA = 0.0f;

    // A restart of the sweep starts every shine again.
    b.fStartSweep(100.0f, nullptr);
    // Restarting clears the started flags, so the far corner waits for the line again.
    EXPECT_FALSE(b.fGetCell(9, 9)->mShineStarted);
    // Runs a frame on the cleared board right after a sweep was started; the frame delta is zero
    // here.
    b.fClear();
    b.fUpdate();
}

namespace {

// Each test runs against an empty Resources folder, with the engine's global repository pointing
// at this fixture's repository. TearDown clears that pointer so no later test reaches the
// destroyed member.
class BoardRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The filesystem singleton is created before the folder is emptied and the repository is
        // used.
        KEL::KC_FILESYSTEM::fGetInstance();
        testsupport::TestEnvironment::fEmptyFolder("Resources");
        KEL::kcREPOSITORY = &mRepository;
    }
    void TearDown() override { KEL::kcREPOSITORY = nullptr; }

    // Uses the two-argument fLoad on a 2×2 level, so the board has to find its numbers document
    // through the global repository.
    bool fLoadLevel(game::GG_PROCESS& board) {
        const std::string xml = boardtest::fLevel(
            R"(elSize="30 30" grid="2 2" block="5 5" shiftBlock="-4 -4" position="100 100" bonuses="0")", {"#.", "##"});
        if (!mLevel.load_string(xml.c_str())) return false;
        if (!mLayout.fLoad(mLevel.document_element().child("settings"))) return false;
        return board.fLoad(mLevel.document_element().child("gElements"), &mLayout);
    }

    KEL::KC_REPOSITORY mRepository;
    pugi::xml_document mLevel;
    game::GG_BOARD_LAYOUT mLayout;
};

}  // namespace

TEST_F(BoardRepositoryTest, NumbersComeFromTheGameProcessFolderAndAreGivenBack) {
    testsupport::TestEnvironment::fWriteFile("Resources/data/share/main/GameProcess/numbers.xml", boardtest::kNUMBERS);
    // Loading the folder registers one resource, the numbers.xml written just above.
    ASSERT_EQ(mRepository.fLoad("data/share/main/GameProcess"), 1);
    game::GG_PROCESS board;
    ASSERT_TRUE(fLoadLevel(board));
    // The left and up intervals are read from kNUMBERS as stored on disk. Row 1 "##" gives a first
    // clue of length 2.
    EXPECT_EQ(board.fGetLeftView().fGetInterval(), 18);
    EXPECT_EQ(board.fGetUpView().fGetInterval(), 16);
    EXPECT_EQ(board.fGetClues().fGetRows()[1][0]->mLength, 2);
    KEL::KC_RESOURCE* record = mRepository.fFindByName(game::GG_PROCESS::kNUMBERS_FILE);
    ASSERT_NE(record, nullptr);
    // The record is found under kNUMBERS_FILE, and its use count is back at zero once the load has
    // finished.
    EXPECT_EQ(record->mUses, 0) << "the document is released after reading";
}

TEST_F(BoardRepositoryTest, MissingNumbersFailTheLoad) {
    // The folder holds a resource, but not numbers.xml.
    testsupport::TestEnvironment::fWriteFile("Resources/data/share/main/GameProcess/other.xml", "<x/>");
    ASSERT_EQ(mRepository.fLoad("data/share/main/GameProcess"), 1);
    game::GG_PROCESS board;
    EXPECT_FALSE(fLoadLevel(board));
    EXPECT_TRUE(board.fGetCells().empty());
    // With no repository at all the load fails as well; TearDown's reset still applies afterwards.
    KEL::kcREPOSITORY = nullptr;
    EXPECT_FALSE(fLoadLevel(board)) << "no repository";
}

// Levels come from the build tree's Resources, which fCheckBuilt must confirm exist. Each level
// must fit inside 1024×768 and reach full progress once every full cell is filled. Every clue of
// nonzero length must then be crossed.
TEST(GG_PROCESS, EveryDefaultLevelLoadsAndSolvesWithTheDefaultNumbers) {
    const std::filesystem::path resources = std::filesystem::path(NONOGRAM_BINARY_DIR) / "Resources";
    const std::filesystem::path levels = resources / "data/share/levels";
    ASSERT_TRUE(testsupport::BuiltContent::fCheckBuilt());
    pugi::xml_document numbers;
    ASSERT_TRUE(numbers.load_file((resources / "data/share/main/GameProcess/numbers.xml").c_str()));
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(levels)) {
        if (entry.path().extension() != ".xml") continue;
        SCOPED_TRACE(entry.path().string());
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(entry.path().c_str()));
        game::GG_BOARD_LAYOUT layout;
        ASSERT_TRUE(layout.fLoad(doc.document_element().child("settings")));
        GG_PROCESS board;
        ASSERT_TRUE(board.fLoad(doc.document_element().child("gElements"), &layout, numbers.document_element()));
        EXPECT_GE(layout.mOrigin.x, 0.0f);
        EXPECT_GE(layout.mOrigin.y, 0.0f);
        EXPECT_LE(layout.mOrigin.x + layout.mWidth, 1024.0f);
        EXPECT_LE(layout.mOrigin.y + layout.mHeight, 768.0f);
        for (GG_ELEMENT* cell : board.fGetFullCells()) board.fRevealCell(*cell, true, 0.0f);
        EXPECT_DOUBLE_EQ(board.fGetProgress(), 1.0);
        for (const auto* lines : {&board.fGetClues().fGetRows(), &board.fGetClues().fGetColumns()})
            for (const auto& line : *lines)
                for (const auto* clue : line)
                    if (clue->mLength > 0) {
                        EXPECT_TRUE(clue->mCrossed);
                    }
        ++count;
    }
    // Makes sure the walk found at least one level instead of passing on an empty folder.
    EXPECT_GT(count, 0);
}

TEST(GG_PROCESS, RevealAllOpensOnlyClosedFullCellsAndSettlesEveryClue) {
    Level level;
    ASSERT_TRUE(level.fLoad(R"(elSize="30 30" grid="4 2" block="5 5" shiftBlock="-4 -4" position="0 0" bonuses="0")",
                            {"##.#", "...#"}));
    GG_PROCESS& b = level.board;
    // Fills full cell (1,3) first; the verdict is compared with 1.
    ASSERT_EQ(b.fRevealCell(*b.fGetCell(1, 3), true, 0.0f), 1);
    // Opens the three closed full cells that remain. (1,3) stays first in the revealed list and is
    // not added again.
    b.fRevealAllFull();
    EXPECT_DOUBLE_EQ(b.fGetProgress(), 1.0);
    ASSERT_EQ(b.fGetRevealedFull().size(), 4u) << "the cell already open is booked once";
    EXPECT_EQ(b.fGetRevealedFull()[0], b.fGetCell(1, 3));
    EXPECT_FALSE(b.fGetCell(0, 2)->fIsRevealed()) << "empty cells stay closed";
    for (const auto& line : b.fGetClues().fGetRows())
        for (const auto* clue : line) EXPECT_TRUE(clue->mCrossed);
}

TEST(GG_PROCESS, CellHitTestReadsTheInputsMousePosition) {
    Level level;
    ASSERT_TRUE(level.fLoad(std::string(kTEN) + R"( bonuses="0")", fSquare(10, '#')));
    const GG_ELEMENT* first = level.board.fGetCell(0, 0);
    // No input object exists at this point, and fHitTest then reports no press.
    ASSERT_EQ(KEL::kcINPUT, nullptr);
    EXPECT_FALSE(first->fHitTest(KEL::KC_INPUT::kMOUSE_LEFT)) << "no input, no press";
    {
        // Inside this block, fHitTest reads this KC_INPUT instance. Moving its mouse to the cell
        // centre (375, 263) hits, and moving it to (600, 600) does not.
        KEL::KC_INPUT input;
        input.fOnMouseMove(375, 263);
        EXPECT_TRUE(first->fHitTest(KEL::KC_INPUT::kMOUSE_LEFT));
        input.fOnMouseMove(600, 600);
        EXPECT_FALSE(first->fHitTest(KEL::KC_INPUT::kMOUSE_LEFT));
    }
    // Once the input object is destroyed, the global pointer is null again.
    EXPECT_EQ(KEL::kcINPUT, nullptr);
}
