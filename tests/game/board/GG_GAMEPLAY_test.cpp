// Playing a level through the engine input: presses, drags along one line,
// the judging of every opened cell, errors against the limit, score, hints,
// bonus flights, pause and the end of the level with its records.
#include "game/board/GameplayFixture.h"

#include "engine/audio/KC_AUDIO.h"
#include "engine/audio/KC_SOUND_LIST.h"
#include "engine/audio/KS_SOUND_GROUP.h"
#include "game/product/GG_SOUND_GROUP.h"
#include "game/profile/GG_PACK_RECORD.h"
#include "game/profile/GG_SAVE_LAYOUT.h"
#include "game/screens/GG_WINDOW_NAMES.h"

using gameplaytest::GameplayFixture;

namespace GG_WINDOW_NAME = game::GG_WINDOW_NAME;

namespace {

// One string per row, '#' for a full cell and '.' for an empty one. The Heart has 2 + 5 + 5 + 3 +
// 1 = 16 full cells, so a flawless solve scores 160 at 10 points a cell.
const std::vector<std::string> kHEART = {".#.#.", "#####", "#####", ".###.", "..#.."};

// No members of its own. fStart, fLevel, the mouse helpers and mHost all come from
// GameplayFixture.
class GG_GAMEPLAY_TEST : public GameplayFixture {};

}  // namespace

// The error limit comes from the player's kITEM_ERRORS item count and is mirrored in the error
// panel. Three hints are held at the start, so the store button stays out of view, and the
// defaults are 10 points a cell and 50 for a bonus.
TEST_F(GG_GAMEPLAY_TEST, StartsTheLevelWithThePlayersLimitAndHints) {
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    EXPECT_TRUE(g.fIsRunning());
    EXPECT_GT(g.fGetErrorLimit(), 0);
    EXPECT_EQ(g.fGetErrorLimit(), mHost.mPlayer.fGetItemCount(KEL::kITEM_ERRORS));
    EXPECT_EQ(g.fGetAmbient().fGetErrorPanel().fGetLimit(), g.fGetErrorLimit());
    EXPECT_EQ(g.fGetHintsAvailable(), 3);
    EXPECT_EQ(g.fGetControls().fGetHint().fGetCount(), 3);
    EXPECT_FALSE(g.fGetControls().fGetStore().fIsInView());
    EXPECT_EQ(g.fGetSunimeOne(), 10);
    EXPECT_EQ(g.fGetSunimeBonus(), 50);
    EXPECT_TRUE(g.fGetControls().fGetTool());
}

TEST_F(GG_GAMEPLAY_TEST, InputBlockedForAWhileComesBackOnItsOwn) {
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    // At 60 frames a second, the rate the music test also counts in, the 40 frames below last
    // about 0.67 s, which is past the 0.5 s block.
    g.fBlockInputFor(0.5f);
    fClick(1, 0);
    EXPECT_FALSE(g.fGetProcess().fGetCell(1, 0)->fIsRevealed()) << "a press while blocked opens nothing";
    fFrames(40);
    EXPECT_FALSE(g.fIsEnded());
    fClick(1, 0);
    EXPECT_TRUE(g.fGetProcess().fGetCell(1, 0)->fIsRevealed());
}

// ------------------------------------------------------------------ drags

TEST_F(GG_GAMEPLAY_TEST, DragsOpenTheirLineInEveryDirection) {
    // Worked score: rows 1 and 2 give 10 full cells and column 2 in rows 3 and 4 gives 2. Column 1
    // adds only (0,1) and (3,1), because (1,1) and (2,1) are already open and score nothing again.
    // That is 14 cells, all full, so there are no errors.
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    game::GG_PROCESS& board = g.fGetProcess();
    fDrag(1, 0, 1, 4);  // right along a full row
    for (int c = 0; c < 5; ++c) EXPECT_TRUE(board.fGetCell(1, c)->fIsRevealed()) << c;
    fDrag(2, 4, 2, 0);  // left
    for (int c = 0; c < 5; ++c) EXPECT_TRUE(board.fGetCell(2, c)->fIsRevealed()) << c;
    fDrag(4, 2, 3, 2);  // up
    EXPECT_TRUE(board.fGetCell(3, 2)->fIsRevealed());
    EXPECT_TRUE(board.fGetCell(4, 2)->fIsRevealed());
    fDrag(0, 1, 3, 1);  // down, over cells already open
    EXPECT_TRUE(board.fGetCell(0, 1)->fIsRevealed());
    EXPECT_EQ(g.fGetErrors(), 0);
    EXPECT_EQ(g.fGetScore(), 14 * 10);
    EXPECT_FALSE(g.fIsPressed());
}

// While the button is held, the axis with the larger distance from the press cell wins. From (3,1)
// to (4,3) the distances are 1 row and 2 columns, so the drag stays on row 3 and selects columns 1
// to 3. From (3,1) to (1,2) they are 2 and 1, so column 1 wins, and from (3,1) to (2,2) they are 1
// and 1, so the tie goes to the row.
TEST_F(GG_GAMEPLAY_TEST, AHeldDragKeepsToThePressRowOrColumn) {
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    fMoveTo(3, 1);
    fDown();
    fMoveTo(4, 3);  // one row down, two columns right: the row wins
    EXPECT_EQ(g.fGetHoveredRow(), 3);
    EXPECT_EQ(g.fGetHoveredColumn(), 3);
    ASSERT_EQ(g.fGetSelection().size(), 3u);
    fMoveTo(1, 2);  // two up, one right: the column wins
    EXPECT_EQ(g.fGetHoveredRow(), 1);
    EXPECT_EQ(g.fGetHoveredColumn(), 1);
    fMoveTo(2, 2);  // equal distances: the row
    EXPECT_EQ(g.fGetHoveredRow(), 3);
    fUp();
    EXPECT_TRUE(g.fGetSelection().empty());
}

TEST_F(GG_GAMEPLAY_TEST, BlockGapsBelongToNoCellButADragCrossesThem) {
    // Ten by ten, all full. The geometry puts a gap between columns 4 and 5, taken here as the
    // midpoint of their centres.
    std::vector<std::string> rows(10, "##########");
    game::GG_GAMEPLAY& g = fStart(fLevel(rows));
    const KEL::KS_VEC2 left = fCentre(0, 4);
    const KEL::KS_VEC2 right = fCentre(0, 5);
    // Every pixel of the last column's cell maps to it, and the gap between
    // the blocks to none.
    fMoveTo(right.x + 13.0f, right.y);
    EXPECT_EQ(g.fGetHoveredColumn(), 5);
    // The gap maps to no cell, so the row reads -1.
    fMoveTo((left.x + right.x) * 0.5f, left.y);
    EXPECT_EQ(g.fGetHoveredRow(), -1);
    fDown();
    EXPECT_FALSE(g.fIsPressed()) << "a press in a gap takes no cell";
    fUp();
    fDrag(0, 3, 0, 7);
    for (int c = 3; c <= 7; ++c) EXPECT_TRUE(g.fGetProcess().fGetCell(0, c)->fIsRevealed()) << c;
    // Held, the gap counts as the cell before it.
    fMoveTo(2, 2);
    fDown();
    fMoveTo((left.x + right.x) * 0.5f, fCentre(2, 2).y);
    EXPECT_EQ(g.fGetHoveredColumn(), 4);
    fUp();
    EXPECT_TRUE(g.fGetProcess().fGetCell(2, 4)->fIsRevealed());
    EXPECT_FALSE(g.fGetProcess().fGetCell(2, 5)->fIsRevealed());
}

// Once the pointer leaves the board, the last hovered cell is kept until the left button is
// released.
TEST_F(GG_GAMEPLAY_TEST, LeavingTheBoardKeepsTheDragUntilItsButtonComesUp) {
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    fMoveTo(1, 0);
    fDown();
    fMoveTo(1, 3);
    fMoveTo(1000.0f, 20.0f);  // off the board: the last cell stays
    EXPECT_FALSE(g.fIsOverBoard());
    EXPECT_EQ(g.fGetHoveredColumn(), 3);
    // The other button and a key come and go meanwhile: nothing opens.
    fDown(2);
    fUp(2);
    fDown(65);
    fUp(65);
    EXPECT_FALSE(g.fGetProcess().fGetCell(1, 0)->fIsRevealed());
    EXPECT_TRUE(g.fIsPressed());
    // Coming back to (1,1) shortens the path, so only columns 0 and 1 open.
    fMoveTo(1, 1);  // back on the board
    fUp();
    EXPECT_TRUE(g.fGetProcess().fGetCell(1, 1)->fIsRevealed());
    EXPECT_FALSE(g.fGetProcess().fGetCell(1, 2)->fIsRevealed());
    // Released off the board: the path to the last cell is applied.
    fMoveTo(2, 0);
    fDown();
    fMoveTo(2, 4);
    fMoveTo(1000.0f, 700.0f);
    fUp();
    EXPECT_TRUE(g.fGetProcess().fGetCell(2, 4)->fIsRevealed());
}

// ---------------------------------------------------------------- judging

TEST_F(GG_GAMEPLAY_TEST, ACrossOnAFullCellAndAFillOnAnEmptyOneAreErrors) {
    // Button 2 is the cross. A cross on a full cell still opens it and scores 10, but counts as an
    // error. A fill on an empty cell is an error and scores nothing, and a cross on an empty cell
    // is correct.
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    fClick(0, 1, 2);  // right button: the cross, on a full cell
    EXPECT_EQ(g.fGetErrors(), 1);
    EXPECT_EQ(g.fGetScore(), 10) << "a full cell opened with the cross still scores";
    EXPECT_TRUE(g.fGetProcess().fGetCell(0, 1)->fIsRevealed());
    fClick(0, 0);  // the fill on an empty cell
    EXPECT_EQ(g.fGetErrors(), 2);
    EXPECT_EQ(g.fGetScore(), 10);
    fClick(0, 2, 2);  // the cross on an empty cell is right
    EXPECT_EQ(g.fGetErrors(), 2);
    EXPECT_EQ(g.fGetAmbient().fGetErrorPanel().fGetErrors(), 2);
    EXPECT_FALSE(g.fIsEnded());
}

// Two wrong fills leave the third error as the losing one. In the row-4 drag, cell (4,0) is that
// third error, yet the other cells are still judged, giving 2 + 4 = 6 errors. The loss spends one
// heart, records "health" on the host and opens the restart question.
TEST_F(GG_GAMEPLAY_TEST, TheLastAllowedErrorPlaysOnAndTheNextLosesWithTheDragStillJudged) {
    KEL::G_WINDOW_CONFIRM* restart = fAddQuestion(GG_WINDOW_NAME::kRESTART_FINISH_QUESTION);
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    fClick(0, 0);
    fClick(0, 2);
    EXPECT_EQ(g.fGetErrors(), 2);
    EXPECT_FALSE(g.fIsEnded()) << "two of three allowed";
    fDrag(4, 0, 4, 4);  // fill: four of the five wrong, the first of them loses
    EXPECT_TRUE(g.fIsEndHandled());
    EXPECT_TRUE(g.fIsEnded());
    EXPECT_EQ(g.fGetErrors(), 6) << "the rest of the drag is judged";
    for (int c = 0; c < 5; ++c) EXPECT_TRUE(g.fGetProcess().fGetCell(4, c)->fIsRevealed());
    EXPECT_TRUE(mHost.fHas("health"));
    EXPECT_EQ(mHost.mPlayer.fGetHealth().fGetCount(), 4) << "a heart spent";
    EXPECT_EQ(mHost.mPlayer.fGetStatistic().mBadLevel, 1);
    EXPECT_TRUE(restart->fIsOpen()) << "hearts left: restart?";
    // Input is refused now.
    fClick(1, 0);
    EXPECT_FALSE(g.fGetProcess().fGetCell(1, 0)->fIsRevealed());
}

TEST_F(GG_GAMEPLAY_TEST, AWinOnTheLastCellOfADragAndNoWinAfterALossInTheSameDrag) {
    fAddQuestion(GG_WINDOW_NAME::kRESTART_FINISH_QUESTION);
    game::GG_GAMEPLAY& g = fStart(fLevel({"###", "#.."}, 0, 0));
    fClick(1, 0);
    // The last argument 2 drags with the cross button, so the two empty cells are marked
    // correctly.
    fDrag(1, 2, 1, 1, 2);  // the cross on the two empty cells
    EXPECT_FALSE(g.fIsEnded());
    fMoveTo(0, 0);
    fDown();
    fMoveTo(0, 2);
    EXPECT_FALSE(g.fIsEndHandled());
    // The picture is complete only when the release applies the drag path, not while the button is
    // still held.
    fUp();  // the drag's last cell completes the picture
    EXPECT_TRUE(g.fIsEndHandled());
    EXPECT_EQ(g.fGetResult().mWon, 1);
    EXPECT_EQ(g.fGetErrors(), 0);

    game::GG_GAMEPLAY& h = fStart(fLevel({"#.#"}, 0, 0));
    // With a limit of 1, the wrong fill on (0,1) loses at once. The full cell (0,2) after it still
    // opens and brings progress to 1.0, but the result stays a loss because the end is handled
    // only once.
    h.fSetErrorLimit(1);
    fClick(0, 0);
    fDrag(0, 1, 0, 2);  // the error loses; the full cell after it completes the picture
    EXPECT_TRUE(h.fIsEndHandled());
    EXPECT_EQ(h.fGetResult().mWon, 0) << "the end is handled once";
    EXPECT_EQ(h.fGetProcess().fGetProgress(), 1.0);
}

// ------------------------------------------------------------------ hints

TEST_F(GG_GAMEPLAY_TEST, HintsAreEarnedAtEachFifthOfThePictureOnePerReveal) {
    // The picture has 10 cells, so a fifth is 2 cells and one hint is earned at every second
    // opened cell, which is what the expected array encodes. Only nine cells are opened so the
    // level keeps running. The store button shows while no hints are held and goes away once hints
    // are held.
    mHost.mPlayer.fSetItemCount("start_hint", 0);
    game::GG_GAMEPLAY& g = fStart(fLevel({"##########"}, 0, 0));
    EXPECT_EQ(g.fGetHintsAvailable(), 0);
    EXPECT_TRUE(g.fGetControls().fGetStore().fIsInView());
    const int expected[10] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
    for (int c = 0; c < 9; ++c) {
        fClick(0, c);
        EXPECT_EQ(g.fGetHintsAvailable(), expected[c]) << "after " << c + 1 << " of 10 cells";
    }
    EXPECT_EQ(g.fGetHintsEarned(), 4);
    EXPECT_EQ(g.fGetControls().fGetHint().fGetCount(), 4);
    EXPECT_FALSE(g.fGetControls().fGetStore().fIsInView());
}

TEST_F(GG_GAMEPLAY_TEST, ADragOverManyCellsEarnsOneHintPerRightReveal) {
    // Worked case: the drag crosses the fifths at 2, 4 and 6 cells, but only the first one earns a
    // hint. Going from 3 held to 4 stops the other two.
    mHost.mPlayer.fSetItemCount("start_hint", 3);
    game::GG_GAMEPLAY& g = fStart(fLevel({"##########", ".........."}, 0, 0));
    fDrag(0, 0, 0, 6);
    EXPECT_EQ(g.fGetHintsAvailable(), 4) << "only while fewer than four are held";
    EXPECT_EQ(g.fGetHintsEarned(), 1);
}

TEST_F(GG_GAMEPLAY_TEST, AHintFliesToAClosedFullCellAndTheButtonWorksAgain) {
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    fFrames(30);  // the button slides into view
    // The position is read from the button's absolute transform once it has slid into view, so the
    // press lands on it.
    const KEL::KS_VEC2 button = g.fGetControls().fGetHint().fGetButton().fGetTransform()->fGetAbsolute().fGetPos2();
    for (int hint = 1; hint <= 2; ++hint) {
        fMoveTo(button.x, button.y);
        fDown();
        fUp();
        fFrames(30);  // the button slides away, then the hint flies
        // After 30 frames the hint is either still flying or has already landed; both count.
        EXPECT_TRUE(g.fIsHintFlying() || g.fGetHintsUsed() == hint) << hint;
        for (int i = 0; i < 240 && g.fIsHintFlying(); ++i) fFrame();
        EXPECT_FALSE(g.fIsHintFlying());
        EXPECT_FALSE(g.fIsEnded());
        EXPECT_EQ(g.fGetHintsUsed(), hint);
        // Each hint opens exactly one closed full cell, as a fill.
        EXPECT_EQ(static_cast<int>(g.fGetProcess().fGetRevealedFull().size()), hint);
        EXPECT_EQ(g.fGetErrors(), 0) << "opened as a fill";
        fFrames(30);  // the button comes back
    }
    // Three hints held at the start, minus two used, leaves 1. The trophy progress equals the
    // number of uses.
    EXPECT_EQ(g.fGetHintsAvailable(), 1);
    EXPECT_EQ(mHost.mPlayer.fGetStatistic().mHintUse, 2);
    EXPECT_EQ(mHost.mTrophies["pc_tr_hint_use"], 2.0f);
}

TEST_F(GG_GAMEPLAY_TEST, WithNoCellLeftToHintNothingFliesAndTheButtonStays) {
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    // With the board's cells set blocked, no cell is left as a target, so fUseHint starts no
    // flight and spends nothing. The button stays shown.
    g.fGetProcess().fSetCellsBlocked(1);
    g.fUseHint();
    EXPECT_FALSE(g.fIsHintFlying());
    EXPECT_FALSE(g.fIsEnded());
    EXPECT_EQ(g.fGetHintsAvailable(), 3);
    EXPECT_EQ(g.fGetControls().fGetHint().fGetCount(), 3);
    EXPECT_TRUE(g.fGetControls().fGetHint().fIsShown());
}

// ------------------------------------------------------------------ bonus

TEST_F(GG_GAMEPLAY_TEST, ABonusCellScoresAtOnceAndItsFlightLandsOnTheCounter) {
    // The second fLevel argument gives the Heart a bonus cell, and the ASSERT makes sure one
    // exists. The gameplay score takes 10 + 50 = 60 at once, while the ambient counter shows 10
    // until the flight lands. The 600-frame cap keeps a stuck flight from hanging the test.
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART, 1));
    game::GG_ELEMENT* bonus = nullptr;
    for (game::GG_ELEMENT* cell : g.fGetProcess().fGetFullCells())
        if (cell->fIsBonus()) bonus = cell;
    ASSERT_NE(bonus, nullptr);
    fClick(bonus->fGetRow(), bonus->fGetColumn());
    EXPECT_EQ(g.fGetScore(), 60);
    EXPECT_EQ(g.fGetBonusFlightCount(), 1);
    EXPECT_EQ(g.fGetAmbient().fGetScore(), 10) << "the bonus waits for its flight";
    for (int i = 0; i < 600 && g.fGetBonusFlightCount() > 0; ++i) fFrame();
    EXPECT_EQ(g.fGetBonusFlightCount(), 0);
    EXPECT_EQ(g.fGetAmbient().fGetScore(), 60);
}

TEST_F(GG_GAMEPLAY_TEST, ABonusCellCrossedGivesNoBonus) {
    // A crossed bonus cell scores only its 10 points, starts no flight and counts one error.
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART, 1));
    for (game::GG_ELEMENT* cell : g.fGetProcess().fGetFullCells())
        if (cell->fIsBonus()) fClick(cell->fGetRow(), cell->fGetColumn(), 2);
    EXPECT_EQ(g.fGetScore(), 10);
    EXPECT_EQ(g.fGetBonusFlightCount(), 0);
    EXPECT_EQ(g.fGetErrors(), 1);
}

// A damaged "sunime_one" or "sunime_bonus" once turned the 32-bit score
// over: the rules are kept within 0 to kMAX_POINTS where they are read,
// nothing is taken from a file that lacks one, and a picture large enough
// to pass the top leaves every score there.
TEST_F(GG_GAMEPLAY_TEST, DamagedScoreRulesAreBoundedAndTheScoreNeverTurnsOver) {
    // Each rule is clamped to the range 0 to kMAX_POINTS when it is read. A value of INT32_MAX
    // clamps to the top, a negative value clamps to 0, and a value beyond 32 bits clamps to
    // kMAX_POINTS.
    game::GG_GAMEPLAY& g = fStart(fLevel(std::vector<std::string>(50, std::string(50, '#')), 3));
    pugi::xml_document rules;
    rules.load_string("<settings sunime_one=\"2147483647\" sunime_bonus=\"-2147483648\" max_hints=\"4\"/>");
    g.fReadSettings(rules.document_element());
    EXPECT_EQ(g.fGetSunimeOne(), game::GG_GAMEPLAY::kMAX_POINTS);
    EXPECT_EQ(g.fGetSunimeBonus(), 0);
    // This document has no max_hints attribute, so none of its values is taken: sunime_one keeps
    // the clamped top instead of becoming 1.
    rules.load_string("<settings sunime_one=\"1\" sunime_bonus=\"99999999999\"/>");
    g.fReadSettings(rules.document_element());
    EXPECT_EQ(g.fGetSunimeOne(), game::GG_GAMEPLAY::kMAX_POINTS) << "without max_hints nothing is taken";
    rules.load_string("<settings sunime_one=\"2000000\" sunime_bonus=\"99999999999\" max_hints=\"4\"/>");
    g.fReadSettings(rules.document_element());
    EXPECT_EQ(g.fGetSunimeBonus(), game::GG_GAMEPLAY::kMAX_POINTS);

    // 2,500 cells of a million points each, and three bonuses.
    g.fGetProcess().fRevealAllFull();
    EXPECT_TRUE(g.fIsEndHandled());
    EXPECT_EQ(g.fGetScore(), INT32_MAX);
    EXPECT_EQ(g.fGetAmbient().fGetScore(), INT32_MAX);
    EXPECT_EQ(mHost.mPlayer.fGetStatistic().mScore, INT32_MAX);
}

// ------------------------------------------------------------ end of level

// Opens every full cell of the Heart, making `errors` mistakes first.
class GG_GAMEPLAY_END : public GameplayFixture {
protected:
    // First makes `errors` wrong fills, taken in order from the top-row blanks (0,0), (0,2) and
    // (0,4), so at most three. Then it opens all 16 full cells, with the click on (4,2) completing
    // the picture.
    void fSolve(game::GG_GAMEPLAY& g, int errors) {
        const int wrong[3][2] = {{0, 0}, {0, 2}, {0, 4}};
        for (int i = 0; i < errors; ++i) fClick(wrong[i][0], wrong[i][1]);
        fClick(0, 1);
        fClick(0, 3);
        fDrag(1, 0, 1, 4);
        fDrag(2, 0, 2, 4);
        fDrag(3, 1, 3, 3);
        fClick(4, 2);
    }
};

// With no errors and no hints, the win gives 3 stars and a best time equal to the time shown. The
// next level opens, and the score is 16 × 10 = 160. The pack trophy moves by 1/12, one of the
// pack's twelve levels. The host records both a save and a submit.
TEST_F(GG_GAMEPLAY_END, AFlawlessWinGivesThreeStarsStatisticsUnlocksAndTheResult) {
    KEL::G_WINDOW* finish = fAddWindow(GG_WINDOW_NAME::kFINISH);
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    fFrames(60);
    fSolve(g, 0);
    ASSERT_TRUE(g.fIsEndHandled());
    EXPECT_TRUE(g.fIsEnded());
    game::GG_LEVEL_RECORD* record = mHost.fGetCurrentLevel();
    EXPECT_EQ(record->fGetStars(), 3);
    EXPECT_GT(record->fGetBestTime(), 1.0f);
    EXPECT_FLOAT_EQ(record->fGetBestTime(), mHost.mShown.mLevelTime);
    EXPECT_TRUE(mHost.mPlayer.fFindLevel(0, 2)->fIsOpen()) << "the next level opens";
    const game::GG_STATISTIC& s = mHost.mPlayer.fGetStatistic();
    EXPECT_EQ(s.mWithoutError, 1);
    EXPECT_EQ(s.mWithoutHint, 1);
    EXPECT_EQ(s.mBadLevel, 0);
    EXPECT_EQ(s.mScore, 160);
    EXPECT_FLOAT_EQ(s.mMinLevelTime, mHost.mShown.mLevelTime);
    EXPECT_EQ(mHost.mShown.mStars, 3);
    EXPECT_EQ(mHost.mShown.mScore, 160);
    EXPECT_EQ(mHost.mShown.mLevelNumber, 1);
    EXPECT_NEAR(mHost.mTrophies["tr_pack_1"], 1.0f / 12.0f, 1e-6);
    EXPECT_EQ(mHost.mTrophies["tr_stars_3"], 1.0f);
    EXPECT_TRUE(mHost.fHas("save"));
    EXPECT_TRUE(mHost.fHas("submit"));
    EXPECT_GT(mHost.mHeld, 0.0f);
    // The result window opens once the sweep is through.
    EXPECT_FALSE(finish->fIsOpen());
    // The result window opens only after the sweep's frames have run, and once shown it pauses the
    // level.
    fWindowFrames(240);
    EXPECT_TRUE(finish->fIsOpen());
    EXPECT_TRUE(g.fIsPaused()) << "the shown result pauses the level";
}

TEST_F(GG_GAMEPLAY_END, StarsFollowTheErrorsAndAReplayKeepsTheBest) {
    fAddQuestion(GG_WINDOW_NAME::kRESTART_FINISH_QUESTION);
    // Raising the limit to 5 keeps two mistakes from losing the level.
    mHost.mPlayer.fSetItemCount("errors", 5);
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    fSolve(g, 2);
    // The stars follow the error count: 2 errors give 1 star, 1 gives 2 and 0 gives 3. The level
    // record keeps the best result, 3, across the replays.
    EXPECT_EQ(g.fGetResult().mStars, 1);
    EXPECT_EQ(mHost.mPlayer.fGetStatistic().mWithoutError, 0);
    g.fRestart();
    fSolve(g, 0);
    EXPECT_EQ(g.fGetResult().mStars, 3);
    g.fRestart();
    fSolve(g, 1);
    EXPECT_EQ(g.fGetResult().mStars, 2);
    EXPECT_EQ(mHost.fGetCurrentLevel()->fGetStars(), 3);
}

TEST_F(GG_GAMEPLAY_END, TheLastLevelOfAPackOpensTheNextPackAndTheLastPackEndsQuietly) {
    // The arguments after the level are its level number and its pack, matching fFindLevel(pack,
    // level). Winning level 12 of pack 0 opens the first level of pack 1.
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART), 12, 0);
    fSolve(g, 0);
    EXPECT_TRUE(mHost.mPlayer.fFindLevel(1, 1)->fIsOpen());
    // For level 12 of pack 3 the test only checks that the end is handled and the stars are
    // recorded.
    game::GG_GAMEPLAY& h = fStart(fLevel(kHEART), 12, 3);
    fSolve(h, 0);
    EXPECT_TRUE(h.fIsEndHandled());
    EXPECT_EQ(mHost.mPlayer.fFindLevel(3, 12)->fGetStars(), 3);
}

TEST_F(GG_GAMEPLAY_END, TheMusicIsHalvedWhileTheWinPlaysAndComesBackAfterIt) {
    // Real audio is set up and installed in the kcAUDIO global, then removed again at the end so
    // no later test finds it.
    KEL::KC_AUDIO audio;
    ASSERT_EQ(audio.fInit(), 1);
    KEL::kcAUDIO = &audio;
    ASSERT_EQ(mRepository.fLoad("data/share/sound"), 1);
    KEL::KC_SOUND_LIST sounds;
    pugi::xml_document* list = mRepository.fGetXml("data/share/main/other sound.xml");
    ASSERT_NE(list, nullptr);
    sounds.fRead(list->document_element());
    mRepository.fReleaseXml(list);
    ASSERT_EQ(sounds.fLoadGroup(game::GG_SOUND_GROUP::kSOUNDS), 1);
    // A group volume of 50 gives a gain of 0.5. The win halves it to 0.25 for as long as the win
    // sound plays, that length counted at 60 frames a second plus 5 frames of margin.
    sounds.fSetGroupVolume(game::GG_SOUND_GROUP::kMUSIC, 50.0f);
    mHost.mSound = &sounds;
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    fSolve(g, 0);
    EXPECT_FLOAT_EQ(sounds.fGetGroup(game::GG_SOUND_GROUP::kMUSIC)->mGain, 0.25f);
    const double length = sounds.fGetLength(game::GG_SOUND_GROUP::kSOUNDS, game::GG_SOUND::kLEVEL_WIN);
    ASSERT_GT(length, 0.1);
    fFrames(static_cast<int>(length * 60.0) + 5);
    EXPECT_FLOAT_EQ(sounds.fGetGroup(game::GG_SOUND_GROUP::kMUSIC)->mGain, 0.5f);
    // A level left while the win plays never keeps the music low.
    g.fRestart();
    fSolve(g, 0);
    g.fStop();
    EXPECT_FLOAT_EQ(sounds.fGetGroup(game::GG_SOUND_GROUP::kMUSIC)->mGain, 0.5f);
    mHost.mSound = nullptr;
    sounds.fDeleteAll();
    KEL::kcAUDIO = nullptr;
}

namespace {

// A pack record locked as one sold in the store is.
void fLockPack(game::GG_PACK_RECORD& pack) {
    // The lock goes through the same path as a saved file: the record is written to XML, lock = 1
    // is added and the record is read back. Callers wrap this in ASSERT_NO_FATAL_FAILURE, because
    // its ASSERTs only leave this helper.
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("pack");
    const game::GG_SAVE_LAYOUT layout;
    pack.fSaveXml(node, layout);
    node.append_attribute("lock") = 1;
    ASSERT_TRUE(pack.fLoadXml(node, layout));
    ASSERT_EQ(pack.fGetLock(), 1);
}

}  // namespace

TEST_F(GG_GAMEPLAY_END, WithPacksOpenedByStarsEveryLaterPackIsWeighed) {
    // Packs open by stars, and pack 1 is locked as a sold pack.
    mHost.mEdition.mPackLogicStars = 1;
    mHost.mEdition.mUnlockPackImmediately = 1;
    ASSERT_NO_FATAL_FAILURE(fLockPack(*mHost.mPlayer.fFindPack(1)));
    // Worked count: twelve levels at 2 stars make 24, and replaying level 5 flawlessly raises it
    // to 3, for 25 in all. That is enough for pack 1 but not for pack 2.
    for (int level = 1; level <= 12; ++level) mHost.mPlayer.fFindLevel(0, level)->fSetStars(2);
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART), 5, 0);
    EXPECT_FALSE(mHost.mPlayer.fFindLevel(1, 1)->fIsOpen());
    fSolve(g, 0);  // 25 stars: pack 1 asks for 20, pack 2 for 45
    EXPECT_TRUE(mHost.mPlayer.fFindLevel(1, 1)->fIsOpen());
    EXPECT_FALSE(mHost.mPlayer.fFindLevel(2, 1)->fIsOpen());
    EXPECT_TRUE(mHost.mPlayer.fFindLevel(0, 6)->fIsOpen());
    EXPECT_EQ(mHost.mPlayer.fFindPack(1)->fGetLock(), 1) << "a paid edition still sells the pack";
}

TEST_F(GG_GAMEPLAY_END, AFreeEditionOpensTheWholePackWithTheStars) {
    // In a free edition the stars also remove pack 1's lock, while pack 2 stays locked.
    mHost.mEdition.mPackLogicStars = 1;
    mHost.mEdition.mFree = 1;
    ASSERT_NO_FATAL_FAILURE(fLockPack(*mHost.mPlayer.fFindPack(1)));
    ASSERT_NO_FATAL_FAILURE(fLockPack(*mHost.mPlayer.fFindPack(2)));
    for (int level = 1; level <= 12; ++level) mHost.mPlayer.fFindLevel(0, level)->fSetStars(2);
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART), 5, 0);
    fSolve(g, 0);
    EXPECT_EQ(mHost.mPlayer.fFindPack(1)->fGetLock(), 0);
    EXPECT_EQ(mHost.mPlayer.fFindPack(2)->fGetLock(), 1) << "short of its stars";
}

TEST_F(GG_GAMEPLAY_END, TheInAppEditionGivesEarnsAndSpendsNoHints) {
    mHost.mEdition.mInApp = "data/share/main/other inapp.xml";
    // The in-app edition starts with no hints and earns none, even over a whole solve.
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    EXPECT_TRUE(g.fIsInApp());
    EXPECT_EQ(g.fGetHintsAvailable(), 0);
    fSolve(g, 0);
    EXPECT_EQ(g.fGetHintsEarned(), 0);
    EXPECT_EQ(g.fGetHintsAvailable(), 0);
}

TEST_F(GG_GAMEPLAY_END, TheResultWaitsForTheLastBonusFlight) {
    KEL::G_WINDOW* finish = fAddWindow(GG_WINDOW_NAME::kFINISH);
    // A single full cell that is also a bonus, so the click wins at once with one flight in the
    // air.
    game::GG_GAMEPLAY& g = fStart(fLevel({"#"}, 1, 0));
    fClick(0, 0);
    ASSERT_TRUE(g.fIsEndHandled());
    ASSERT_EQ(g.fGetBonusFlightCount(), 1);
    // The window manager is updated on every frame, and the result window must stay closed until
    // the flight lands.
    while (g.fGetBonusFlightCount() > 0) {
        mHost.mWindows.fUpdate();
        EXPECT_FALSE(finish->fIsOpen());
        fFrame();
    }
    fWindowFrames(30);
    EXPECT_TRUE(finish->fIsOpen());
}

TEST_F(GG_GAMEPLAY_END, ASecondChanceTakenRestartsAndRefusedLeaves) {
    KEL::G_WINDOW_CONFIRM* chance = fAddQuestion(GG_WINDOW_NAME::kSECOND_CHANCE_QUESTION);
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    // With a limit of 1, the single wrong fill ends the level.
    g.fSetErrorLimit(1);
    fClick(0, 0);
    ASSERT_TRUE(g.fIsEndHandled());
    // The question waits for the mistake's icon, then pauses the level.
    fWindowFrames(2);
    ASSERT_TRUE(chance->fIsOpen());
    for (int i = 0; i < 600 && chance->fIsAnimating(); ++i) fWindowFrames(1);
    EXPECT_TRUE(g.fIsPaused());
    chance->fOnAnswer(KEL::G_WINDOW_CONFIRM::kYES);
    EXPECT_TRUE(mHost.fHas("restart"));
    EXPECT_TRUE(g.fIsRunning());
    EXPECT_EQ(g.fGetErrors(), 0);
    EXPECT_FALSE(g.fGetProcess().fGetCell(0, 0)->fIsRevealed()) << "a new board";

    // The restart gives back the player's own limit: that many mistakes end it.
    const int limit = mHost.mPlayer.fGetItemCount(KEL::kITEM_ERRORS);
    EXPECT_EQ(g.fGetErrorLimit(), limit);
    // The Heart's nine empty cells, each one a sure mistake for a fill.
    const std::vector<std::pair<int, int>> blanks = {{0, 0}, {0, 2}, {0, 4}, {3, 0}, {3, 4},
                                                     {4, 0}, {4, 1}, {4, 3}, {4, 4}};
    ASSERT_LE(limit, static_cast<int>(blanks.size())) << "the heart has too few blanks for this limit";
    fWindowFrames(2);
    for (int i = 0; i < limit; ++i) {
        EXPECT_FALSE(chance->fIsOpen()) << "ended after " << i << " of " << limit << " mistakes";
        fClick(blanks[i].first, blanks[i].second);
    }
    fWindowFrames(2);
    ASSERT_TRUE(chance->fIsOpen());
    // Refusing with no fade window registered sends the level straight to the level list, which
    // the host records as "leave".
    chance->fOnAnswer(KEL::G_WINDOW_CONFIRM::kCLOSE);
    EXPECT_TRUE(mHost.fHas("leave")) << "no fade window: straight to the level list";
    EXPECT_FALSE(g.fIsRunning());
}

TEST_F(GG_GAMEPLAY_END, ABoughtSecondChanceGoesOnWithTheSameBoard) {
    KEL::G_WINDOW_CONFIRM* chance = fAddQuestion(GG_WINDOW_NAME::kSECOND_CHANCE_QUESTION);
    KEL::G_WINDOW_CONFIRM* buy = fAddQuestion(GG_WINDOW_NAME::kSECOND_CHANCE_BUY_QUESTION);
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    g.fSetErrorLimit(1);
    // The first click is a correct fill. It must survive the second chance, which keeps the same
    // board and only resets the errors.
    fClick(1, 0);
    fClick(0, 0);
    fWindowFrames(2);
    chance->fOnAnswer(KEL::G_WINDOW_CONFIRM::kNO);
    fWindowFrames(2);
    ASSERT_TRUE(buy->fIsOpen());
    // Saying no to the free chance opens the buy question, and the host is asked for the price
    // before the purchase.
    EXPECT_TRUE(mHost.fHas("price second_chance"));
    buy->fOnAnswer(KEL::G_WINDOW_CONFIRM::kYES);
    EXPECT_TRUE(mHost.fHas("purchase second_chance"));
    g.fGiveSecondChance();
    EXPECT_FALSE(g.fIsEnded());
    EXPECT_FALSE(g.fIsPaused());
    EXPECT_EQ(g.fGetErrors(), 0);
    EXPECT_TRUE(g.fGetProcess().fGetCell(1, 0)->fIsRevealed()) << "the same board";
    fClick(1, 1);
    EXPECT_TRUE(g.fGetProcess().fGetCell(1, 1)->fIsRevealed());
}

TEST_F(GG_GAMEPLAY_END, TheOfferDeclinedAsksTheQuestionAgainAtOnce) {
    KEL::G_WINDOW_CONFIRM* chance = fAddQuestion(GG_WINDOW_NAME::kSECOND_CHANCE_QUESTION);
    KEL::G_WINDOW_CONFIRM* buy = fAddQuestion(GG_WINDOW_NAME::kSECOND_CHANCE_BUY_QUESTION);
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    g.fSetErrorLimit(1);
    fClick(0, 0);
    // A pending time above zero means the error icon is still animating, so the question has not
    // come up yet.
    ASSERT_GT(g.fGetAmbient().fGetErrorPanel().fGetPendingTime(), 0.0f) << "the mistake's icon still pops in";
    for (int i = 0; i < 600 && !chance->fIsOpen(); ++i) fWindowFrames(1);
    ASSERT_TRUE(chance->fIsOpen());
    chance->fOnAnswer(KEL::G_WINDOW_CONFIRM::kNO);
    fWindowFrames(2);
    ASSERT_TRUE(buy->fIsOpen());
    buy->fOnAnswer(KEL::G_WINDOW_CONFIRM::kNO);
    // After both refusals, the first question comes back within these frames.
    fWindowFrames(600);
    EXPECT_TRUE(chance->fIsOpen()) << "asked again, not left hiding";
    EXPECT_FALSE(buy->fIsOpen());
    EXPECT_TRUE(g.fIsEnded());
}

TEST_F(GG_GAMEPLAY_END, WithoutHeartsTheLossOffersTheShopAndTheCurtainLifts) {
    KEL::G_WINDOW_CONFIRM* noHealth = fAddQuestion(GG_WINDOW_NAME::kRESTART_NO_HEALTH_QUESTION);
    KEL::G_WINDOW* fade = fAddWindow(GG_WINDOW_NAME::kFADE);
    // With one heart, the loss spends the last one and the no-health question opens. Answering yes
    // leaves for the shop, and the fade window is closed afterwards.
    mHost.mPlayer.fGetHealth().fSetCount(1);
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    g.fSetErrorLimit(1);
    fClick(0, 0);
    EXPECT_EQ(mHost.mPlayer.fGetHealth().fGetCount(), 0);
    fWindowFrames(2);
    ASSERT_TRUE(noHealth->fIsOpen());
    noHealth->fOnAnswer(KEL::G_WINDOW_CONFIRM::kYES);
    fWindowFrames(4);
    EXPECT_TRUE(mHost.fHas("leave shop")) << "a shop paid with points is a shop too";
    fWindowFrames(4);
    EXPECT_FALSE(fade->fIsOpen()) << "the curtain never stays in front of the level list";
}

TEST_F(GG_GAMEPLAY_END, WithNoQuestionWindowsALossReturnsToTheLevels) {
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    g.fSetErrorLimit(1);
    fMoveTo(0, 0);
    fDown();
    fUp();
    // The loss is not acted on while its press is being judged; the leave happens on the next
    // frame.
    EXPECT_TRUE(g.fIsRunning()) << "not while the press is judged";
    fFrame();
    EXPECT_TRUE(mHost.fHas("leave"));
    EXPECT_FALSE(g.fIsRunning());
}

// ------------------------------------------------- pause, restart and leave

TEST_F(GG_GAMEPLAY_TEST, PauseMidDragDropsTheDragAndRestartStartsClean) {
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    fMoveTo(1, 0);
    fDown();
    fMoveTo(1, 3);
    // Pausing drops the drag in progress, so the later release opens nothing.
    g.fPause();  // focus lost: the game object pauses the level
    fUp();
    fFrames(10);
    g.fResume();
    EXPECT_FALSE(g.fIsPressed());
    EXPECT_FALSE(g.fGetProcess().fGetCell(1, 0)->fIsRevealed());
    const float time = g.fGetLevelTime();
    g.fPause();
    fFrames(10);
    // The level clock stands still while paused.
    EXPECT_EQ(g.fGetLevelTime(), time) << "paused time does not count";
    g.fResume();
    fMoveTo(2, 0);
    fDown();
    fMoveTo(2, 2);
    // Restarting drops the press and the selection and sets the level time back to 0, so the
    // following release opens nothing.
    g.fRestart();
    EXPECT_FALSE(g.fIsPressed());
    EXPECT_TRUE(g.fGetSelection().empty());
    EXPECT_EQ(g.fGetLevelTime(), 0.0f);
    fUp();
    EXPECT_FALSE(g.fGetProcess().fGetCell(2, 0)->fIsRevealed()) << "the old press is gone";
}

TEST_F(GG_GAMEPLAY_TEST, PauseMidFlightThenRestartOrLeaveLeavesNothingFlying) {
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART, 1));
    g.fUseHint();
    ASSERT_TRUE(g.fIsHintFlying());
    fFrames(5);
    g.fPause();
    fFrames(30);
    // A paused hint flight waits in the air. Restarting removes it and sets the hint uses back to
    // 0, and no cell opens afterwards.
    EXPECT_TRUE(g.fIsHintFlying()) << "a paused flight waits";
    g.fRestart();
    EXPECT_FALSE(g.fIsHintFlying());
    EXPECT_FALSE(g.fIsEnded());
    EXPECT_EQ(g.fGetHintsUsed(), 0);
    fFrames(60);
    EXPECT_EQ(g.fGetProcess().fGetRevealedFull().size(), 0u);
    for (game::GG_ELEMENT* cell : g.fGetProcess().fGetFullCells())
        if (cell->fIsBonus()) fClick(cell->fGetRow(), cell->fGetColumn());
    g.fUseHint();
    ASSERT_EQ(g.fGetBonusFlightCount(), 1);
    // Stopping the level clears both the hint flight and the bonus flight.
    g.fStop();
    EXPECT_FALSE(g.fIsHintFlying());
    EXPECT_EQ(g.fGetBonusFlightCount(), 0);
    fFrames(10);
    fStart(fLevel(kHEART));
    fClick(1, 1);
    EXPECT_TRUE(g.fGetProcess().fGetCell(1, 1)->fIsRevealed());
    EXPECT_EQ(g.fGetScore(), 10);
}

TEST_F(GG_GAMEPLAY_TEST, PurchasesRefillHintsAndRaiseTheLimit) {
    game::GG_GAMEPLAY& g = fStart(fLevel(kHEART));
    mHost.mPlayer.fSetItemCount("errors", 5);
    // The purchase reads the player's new count of 5 into the error limit and the panel.
    g.fOnPurchase("buy", "errors");
    EXPECT_EQ(g.fGetErrorLimit(), 5);
    EXPECT_EQ(g.fGetAmbient().fGetErrorPanel().fGetLimit(), 5);
    // Buying refill_hint takes the hints from 3 to 6, and a "sell" action on the same item changes
    // nothing.
    g.fOnPurchase("buy", "refill_hint");
    EXPECT_EQ(g.fGetHintsAvailable(), 6);
    g.fOnPurchase("sell", "refill_hint");
    EXPECT_EQ(g.fGetHintsAvailable(), 6);
}

TEST_F(GG_GAMEPLAY_TEST, ALevelWithoutItsPlayerRecordsDoesNotLoad) {
    // With no player record for level 99 the load fails, and a missing level file fails as well.
    // Once the level id is set back to 1 the same level loads.
    mHost.mLevelId = 99;
    game::GG_GAMEPLAY g(&mHost);
    EXPECT_FALSE(g.fLoad(fLevel(kHEART)));
    EXPECT_FALSE(g.fIsRunning());
    mHost.mLevelId = 1;
    EXPECT_FALSE(g.fLoad("data/test missing.xml"));
    EXPECT_FALSE(g.fIsRunning());
    EXPECT_TRUE(g.fLoad(fLevel(kHEART)));
}
