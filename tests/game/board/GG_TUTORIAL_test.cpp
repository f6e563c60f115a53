// The tutorial guiding a level through the engine input, wired as the game
// object wires it: the script read, every kind of step ended by what it
// asks and by nothing else, the gating of cells and controls, skipping
// through the question, and when the player counts as having passed it.
#include "game/board/TutorialFixture.h"

#include "game/screens/GG_WINDOW_NAMES.h"

using tutorialtest::TutorialFixture;
using STEP = game::GG_TUTORIAL_STEP;

namespace GG_WINDOW_NAME = game::GG_WINDOW_NAME;

namespace {

// A 5×5 heart. Row 0 has empty cells at columns 0, 2 and 4, so (0,0) takes a cross and (0,1) is
// the first full cell in row order.
const std::vector<std::string> kHEART = {".#.#.", "#####", "#####", ".###.", "..#.."};

// A step with a skip button on its panel.
std::string fStep(const std::string& attributes, const std::string& cells = "") {
    // Every step built here carries the same panel with button 200 at (898, 62), so any step can
    // show it. The cells go in as raw <c> elements.
    return "<step " + attributes +
           "><GUI><BUTTON5 ID=\"200\" TEXTURE=\"data/share/main/GameProcess tutorial_skip.png\">"
           "<POSITION>898 62</POSITION></BUTTON5></GUI><cells>" +
           cells + "</cells></step>";
}

// An empty subclass, so these tests get their own suite name over the shared fixture.
class GG_TUTORIAL_TEST : public TutorialFixture {};

}  // namespace

// ------------------------------------------------------------------ script

TEST_F(GG_TUTORIAL_TEST, ReadsEveryLevelsStepsInOrderWithTheirGating) {
    // Two levels, ids 3 and 4. Level 3's second step has an unknown type, one malformed cell and
    // one cell padded with extra spaces.
    fScript("<level id=\"3\"><step type=\"TOOL\" blocktool=\"false\" blockhint=\"0\"/>"
            "<step type=\"SOMETHING\"><cells><c>2 4</c><c>bad</c><c> 0  1 </c></cells>"
            "<sprite_cells><FILE>data/share/main/GameProcess tutorial_cell.png</FILE></sprite_cells></step></level>"
            "<level id=\"4\"><step type=\"USE_RESET_SELECTION\" blockelements=\"false\" blockstore=\"false\" "
            "blockreset=\"false\"><sprite_arrow><POS>20 30</POS></sprite_arrow></step></level>");
    const auto& steps = mTutorial.fGetSteps();
    // Steps from both levels end up in one list in document order, each tagged with its level id.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0]->fGetLevelId(), 3);
    EXPECT_EQ(steps[0]->fGetType(), STEP::kTOOL);
    EXPECT_EQ(steps[0]->mBlockTool, 0);
    EXPECT_EQ(steps[0]->mBlockHint, 0);
    // Each block flag reads as 1 when its attribute is missing, so the three sum to 3; "false"
    // sets a flag to 0.
    EXPECT_EQ(steps[0]->mBlockElements + steps[0]->mBlockStore + steps[0]->mBlockReset, 3) << "absent means held";
    EXPECT_EQ(steps[1]->fGetType(), STEP::kCELL) << "an unknown word is a cell step";
    ASSERT_EQ(steps[1]->fGetCells().size(), 2u);
    // "2 4" is row 2, column 4, stored as the point x=4, y=2. "bad" is dropped, and " 0  1 " still
    // parses as row 0, column 1.
    EXPECT_EQ(steps[1]->fGetCells()[0], KEL::KS_POINT(4, 2)) << "row first, then column";
    EXPECT_EQ(steps[1]->fGetCells()[1], KEL::KS_POINT(1, 0));
    EXPECT_TRUE(steps[1]->fHasCellSprite());
    EXPECT_FALSE(steps[1]->fHasArrow());
    // A step without sprite_arrow keeps its arrow off-screen at (−100, −100) and reports no arrow.
    EXPECT_EQ(steps[1]->fGetArrow().fGetTransform()->fGetPos2(), KEL::KS_VEC2(-100.0f, -100.0f));
    EXPECT_EQ(steps[2]->fGetLevelId(), 4);
    EXPECT_EQ(steps[2]->fGetType(), STEP::kUSE_RESET_SELECTION);
    EXPECT_EQ(steps[2]->mBlockElements + steps[2]->mBlockStore + steps[2]->mBlockReset, 0);
    EXPECT_EQ(steps[2]->fGetArrow().fGetTransform()->fGetPos2(), KEL::KS_VEC2(20.0f, 30.0f));
    // Listed in code order, so each word's index is the type code fTypeFromString must return:
    // CELL is 0 and USE_RESET_SELECTION is 8.
    const char* const words[] = {"CELL",        "CELL_EMPTY",  "TOOL",
                                 "HINT",        "MAKERROR",    "ENDLESS",
                                 "CLICK_BONUS", "CLICK_STORE", "USE_RESET_SELECTION"};
    for (int32_t code = 0; code < 9; ++code) EXPECT_EQ(STEP::fTypeFromString(words[code]), code) << words[code];
    EXPECT_EQ(STEP::fTypeFromString("cell_empty"), STEP::kCELL) << "keywords are exact";
}

TEST_F(GG_TUTORIAL_TEST, StartsOnlyForALevelWithSteps) {
    fScript("<level id=\"1\">" + fStep("type=\"ENDLESS\"") + "</level>");
    // Gameplay runs level 2 while the script only covers level 1.
    fStart(fLevel(kHEART), 2);
    mTutorial.fSetGameplay(mGameplay.get());
    // Level 2 has no steps, so fStart refuses and loads nothing.
    EXPECT_FALSE(mTutorial.fStart(2));
    EXPECT_FALSE(mTutorial.fIsRunning());
    EXPECT_FALSE(mTutorial.fIsLoaded()) << "nothing loaded for a level it does not guide";
    mTutorial.fSetGameplay(nullptr);
    // Without a gameplay to drive, even the scripted level 1 is refused.
    EXPECT_FALSE(mTutorial.fStart(1)) << "no board to guide";
    mTutorial.fSetGameplay(mGameplay.get());
    // With a gameplay and a scripted level, the tutorial loads and records level id 1.
    EXPECT_TRUE(mTutorial.fStart(1));
    EXPECT_TRUE(mTutorial.fIsLoaded());
    EXPECT_EQ(mTutorial.fGetLevelId(), 1);
}

TEST_F(GG_TUTORIAL_TEST, AScriptGuidesThePackItNamesOrElseTheFirstPack) {
    // Each script in its own tutorial: (the pack read, whether it guides
    // pack 0 and pack 2 when the first pack is 0).
    struct KS_CASE {
        const char* attribute;
        int32_t pack;
        bool guides0;
        bool guides2;
    };
    // Only a plain nonnegative integer names a pack, with surrounding spaces allowed. Letters,
    // trailing characters, a negative number, 70000 and an empty value all give kNO_PACK, which
    // guides no pack.
    const KS_CASE cases[] = {
        {"", game::GG_TUTORIAL::kFIRST_PACK, true, false},
        {" pack=\"2\"", 2, false, true},
        {" pack=\" 0 \"", 0, true, false},
        {" pack=\"two\"", game::GG_TUTORIAL::kNO_PACK, false, false},
        {" pack=\"2x\"", game::GG_TUTORIAL::kNO_PACK, false, false},
        {" pack=\"-1\"", game::GG_TUTORIAL::kNO_PACK, false, false},
        {" pack=\"70000\"", game::GG_TUTORIAL::kNO_PACK, false, false},
        {" pack=\"\"", game::GG_TUTORIAL::kNO_PACK, false, false},
    };
    for (const KS_CASE& c : cases) {
        pugi::xml_document document;
        const std::string text = std::string("<tutorial") + c.attribute +
                                 "><level id=\"1\"><step type=\"ENDLESS\"/></level></tutorial>";
        ASSERT_TRUE(document.load_string(text.c_str()));
        game::GG_TUTORIAL tutorial;
        tutorial.fLoadXml(document.document_element());
        EXPECT_EQ(tutorial.fGetPackId(), c.pack) << text;
        // fGuidesPack takes the pack being played and the game's first pack. With no pack
        // attribute, pack 0 (the first) is guided and pack 2 is not.
        EXPECT_EQ(tutorial.fGuidesPack(0, 0), c.guides0) << text;
        EXPECT_EQ(tutorial.fGuidesPack(2, 0), c.guides2) << text;
        EXPECT_FALSE(tutorial.fGuidesPack(-1, -1)) << "no pack is guided by no script";
        // Clearing resets the pack id to kFIRST_PACK, whatever was read.
        tutorial.fClear();
        EXPECT_EQ(tutorial.fGetPackId(), game::GG_TUTORIAL::kFIRST_PACK) << "a cleared tutorial names no pack";
    }
    // Unnamed, the game's first pack is the guided one, whatever its id.
    EXPECT_TRUE(mTutorial.fGuidesPack(3, 3));
    // The fixture's script names no pack, so it follows the first-pack argument: pack 0 is not
    // guided when the first pack is 3.
    EXPECT_FALSE(mTutorial.fGuidesPack(0, 3));
}

// ------------------------------------------------------------------ cell steps

TEST_F(GG_TUTORIAL_TEST, CellStepsEndWhenTheirCellsAreOpenAtARelease) {
    // A CELL step lists (1,0) and (1,4), both full in the heart. Then comes a CELL_EMPTY step on
    // (0,0), then ENDLESS.
    fScript("<level id=\"1\">" + fStep("type=\"CELL\"", "<c>1 0</c><c>1 4</c>") +
            fStep("type=\"CELL_EMPTY\"", "<c>0 0</c>") + fStep("type=\"ENDLESS\"") + "</level>");
    game::GG_GAMEPLAY& g = fPlay(fLevel(kHEART));
    ASSERT_EQ(fStepType(), STEP::kCELL);
    game::GG_PROCESS& board = g.fGetProcess();
    // During a cell step only the listed cells take presses.
    EXPECT_EQ(board.fGetCell(2, 2)->mBlocked, 1) << "cells not listed are held";
    EXPECT_EQ(board.fGetCell(1, 0)->mBlocked, 0);
    ASSERT_EQ(mTutorial.fGetCurrentStep()->fGetMarkers().size(), 2u);
    // Markers sit at the listed cells' centres, in list order.
    EXPECT_EQ(mTutorial.fGetCurrentStep()->fGetMarkers()[1], fCentre(1, 4));
    fClick(2, 2);
    EXPECT_FALSE(board.fGetCell(2, 2)->fIsRevealed()) << "a held cell takes no press";
    fClick(1, 0);
    // One of two listed cells open is not enough; the step waits until both are open at a release.
    EXPECT_EQ(fStepType(), STEP::kCELL) << "one of two cells open";
    fClickAside();
    // A release that opens nothing leaves the step as it was.
    EXPECT_EQ(fStepType(), STEP::kCELL);
    fClick(1, 4);
    EXPECT_EQ(fStepType(), STEP::kCELL_EMPTY);
    // Button 2 crosses empty (0,0), which ends the CELL_EMPTY step without booking an error.
    fClick(0, 0, 2);
    EXPECT_EQ(fStepType(), STEP::kENDLESS);
    EXPECT_EQ(g.fGetErrors(), 0);
}

TEST_F(GG_TUTORIAL_TEST, ABonusStepMarksTheFirstClosedFullCellEveryTimeTheLevelStarts) {
    // The CLICK_BONUS step turns into a cell step on the heart's first closed full cell, (0,1),
    // stored as x=1, y=0. That cell becomes a bonus that takes presses.
    fScript("<level id=\"1\">" + fStep("type=\"CLICK_BONUS\"") + fStep("type=\"ENDLESS\"") + "</level>");
    game::GG_GAMEPLAY& g = fPlay(fLevel(kHEART));
    ASSERT_EQ(fStepType(), STEP::kCELL);
    ASSERT_EQ(mTutorial.fGetCurrentStep()->fGetCells().size(), 1u);
    EXPECT_EQ(mTutorial.fGetCurrentStep()->fGetCells()[0], KEL::KS_POINT(1, 0));
    EXPECT_TRUE(g.fGetProcess().fGetCell(0, 1)->fIsBonus());
    EXPECT_EQ(g.fGetProcess().fGetCell(0, 1)->mBlocked, 0);
    // Played again, the same step makes the new board's bonus cell.
    g.fRestart();
    fStartTutorial(1);
    ASSERT_EQ(mTutorial.fGetCurrentStep()->fGetCells().size(), 1u);
    EXPECT_TRUE(g.fGetProcess().fGetCell(0, 1)->fIsBonus());
    fClick(0, 1);
    EXPECT_EQ(fStepType(), STEP::kENDLESS);
}

TEST_F(GG_TUTORIAL_TEST, ABonusStepOnAFullyOpenBoardEndsAtTheNextRelease) {
    // The first step lets every cell be pressed, so one drag across row 0 of {"##",".."} opens
    // both full cells and finishes the picture.
    fScript("<level id=\"1\">" + fStep("type=\"ENDLESS\" blockelements=\"false\"") + fStep("type=\"CLICK_BONUS\"") +
            fStep("type=\"ENDLESS\"") + "</level>");
    game::GG_GAMEPLAY& g = fPlay(fLevel({"##", ".."}));
    fDrag(0, 0, 0, 1);  // the whole picture, and the first step's release
    ASSERT_EQ(fStepType(), STEP::kCELL);
    // With no closed full cell left, the bonus step has no cell to mark.
    EXPECT_TRUE(mTutorial.fGetCurrentStep()->fGetCells().empty());
    EXPECT_TRUE(g.fIsEnded());
    mTutorial.fNextStep();  // back to a bonus step, on a board still running
    g.fRestart();
    fStartTutorial(1);
    // The same state, reached another way: the board is opened in full before the bonus step
    // starts.
    g.fGetProcess().fRevealAllFull();
    mTutorial.fNextStep();
    ASSERT_EQ(fStepType(), STEP::kCELL);
    EXPECT_TRUE(mTutorial.fGetCurrentStep()->fGetCells().empty());
    // An empty cell list means the step ends at the next release of any press.
    fClickAside();
    EXPECT_EQ(fStepType(), STEP::kENDLESS);
}

TEST_F(GG_TUTORIAL_TEST, AMistakeStepWaitsForTheFirstMistake) {
    fScript("<level id=\"1\">" + fStep("type=\"MAKERROR\" blockelements=\"false\"") + fStep("type=\"ENDLESS\"") +
            "</level>");
    game::GG_GAMEPLAY& g = fPlay(fLevel(kHEART));
    // Filling full (1,0) is right, and a right move does not end this step.
    fClick(1, 0);  // right
    fClickAside();
    EXPECT_EQ(fStepType(), STEP::kMAKERROR);
    fClick(0, 0);  // a fill on an empty cell
    EXPECT_EQ(g.fGetErrors(), 1);
    // The first error ends the MAKERROR step.
    EXPECT_EQ(fStepType(), STEP::kENDLESS);
}

TEST_F(GG_TUTORIAL_TEST, AnEndlessStepEndsAtTheFirstReleaseOfAPressMadeDuringIt) {
    fScript("<level id=\"1\">" + fStep("type=\"TOOL\" blocktool=\"false\"") + fStep("type=\"ENDLESS\"") +
            fStep("type=\"ENDLESS\"") + "</level>");
    fPlay(fLevel(kHEART));
    // The switch's press brings the next step on; its release is not that
    // step's first.
    fToggleSwitch();
    // The switch's press has already moved the tutorial on to step 1.
    EXPECT_EQ(mTutorial.fGetCurrentIndex(), 1);
    // A keyboard key is no click.
    fLevelInput().fKey(32);
    EXPECT_EQ(mTutorial.fGetCurrentIndex(), 1);
    // The click aside is the first press and release made during step 1, so it ends that step and
    // the index moves to 2.
    fClickAside();
    EXPECT_EQ(mTutorial.fGetCurrentIndex(), 2);
}

TEST_F(GG_TUTORIAL_TEST, AnEventIsARelease) {
    fScript("<level id=\"1\">" + fStep("type=\"ENDLESS\"") + fStep("type=\"ENDLESS\"") + "</level>");
    fPlay(fLevel(kHEART));
    // A mouse-down followed by fOnEvent for the same button ends an ENDLESS step, as a release
    // would.
    mTutorial.fOnMouseDown(KEL::KC_INPUT::kMOUSE_LEFT);
    mTutorial.fOnEvent(KEL::KC_INPUT::kMOUSE_LEFT);
    EXPECT_EQ(mTutorial.fGetCurrentIndex(), 1);
}

// ------------------------------------------------------------------ control steps

TEST_F(GG_TUTORIAL_TEST, ToolHintStoreAndResetStepsEndOnlyThroughTheirControl) {
    fScript("<level id=\"1\">" + fStep("type=\"TOOL\" blocktool=\"false\"") +
            fStep("type=\"HINT\" blockhint=\"false\"", "<c>2 2</c>") + fStep("type=\"CELL\"", "<c>2 2</c>") +
            fStep("type=\"USE_RESET_SELECTION\" blockelements=\"false\" blockreset=\"false\"") +
            fStep("type=\"ENDLESS\"") + "</level>");
    game::GG_GAMEPLAY& g = fPlay(fLevel(kHEART));
    // Neither a click aside nor a press on the board ends a TOOL step.
    fClickAside();
    fClick(1, 1);
    EXPECT_EQ(fStepType(), STEP::kTOOL);
    fToggleSwitch();
    // The switch turns fGetTool to false and ends the TOOL step.
    EXPECT_FALSE(g.fGetControls().fGetTool());
    ASSERT_EQ(fStepType(), STEP::kHINT);
    // The hinted cell is the hint's to open: a hand's press is refused.
    fClick(2, 2, 2);
    EXPECT_FALSE(g.fGetProcess().fGetCell(2, 2)->fIsRevealed());
    EXPECT_EQ(g.fGetProcess().fGetCell(2, 2)->mBlocked, 0) << "open again after the release";
    EXPECT_EQ(fStepType(), STEP::kHINT);
    // The hint opens (2,2) and counts as one use.
    fUseHint();
    EXPECT_EQ(g.fGetHintsUsed(), 1);
    EXPECT_TRUE(g.fGetProcess().fGetCell(2, 2)->fIsRevealed()) << "the hint flew to the one cell left open";
    // The CELL step on (2,2) finds it already open and ends at this release.
    fClickAside();
    ASSERT_EQ(fStepType(), STEP::kUSE_RESET_SELECTION);
    fClick(1, 0, 2);  // a drag let go on the board does not end it
    EXPECT_EQ(fStepType(), STEP::kUSE_RESET_SELECTION);
    // Dropping (1,1) on the reset control ends the step, and (1,1) is left closed.
    fDropOnReset(1, 1);
    EXPECT_FALSE(g.fGetProcess().fGetCell(1, 1)->fIsRevealed());
    EXPECT_EQ(fStepType(), STEP::kENDLESS) << "and the drop's release does not end the next step";
}

TEST_F(GG_TUTORIAL_TEST, AStoreStepEndsWhenTheStoreButtonIsUsedWhileTheHintButtonIsHeld) {
    // The shop window is registered and the player's start_hint count is set to 0 before play.
    fAddWindow(GG_WINDOW_NAME::kSHOP);
    mHost.mPlayer.fSetItemCount("start_hint", 0);
    fScript("<level id=\"1\">" + fStep("type=\"CLICK_STORE\" blockstore=\"false\"") + fStep("type=\"ENDLESS\"") +
            "</level>");
    game::GG_GAMEPLAY& g = fPlay(fLevel(kHEART));
    // Sixty ticks bring the store control into view, and with no hints the hint button is held.
    fTick(60);
    ASSERT_TRUE(g.fGetControls().fGetStore().fIsInView());
    EXPECT_TRUE(g.fGetControls().fGetHint().fIsBlocked());
    fClickAside();
    // A click aside and a board press both leave the store step running.
    fClick(2, 2);
    EXPECT_EQ(fStepType(), STEP::kCLICK_STORE);
    // Pressing the store pauses the level and ends the step.
    fClickAt(fStorePlace());
    EXPECT_TRUE(g.fIsPaused());
    EXPECT_EQ(fStepType(), STEP::kENDLESS);
}

TEST_F(GG_TUTORIAL_TEST, HeldControlsIgnorePressesAndTellTheTutorialNothing) {
    fAddWindow(GG_WINDOW_NAME::kSHOP);
    fScript("<level id=\"1\">" + fStep("type=\"TOOL\"") + fStep("type=\"ENDLESS\"") + "</level>");
    game::GG_GAMEPLAY& g = fPlay(fLevel(kHEART));
    // blocktool is absent, so the switch is held: pressing it neither turns the tool nor ends the
    // step.
    fToggleSwitch();
    EXPECT_TRUE(g.fGetControls().fGetTool()) << "a held switch does not turn";
    EXPECT_EQ(fStepType(), STEP::kTOOL);
    // A held hint button uses nothing, and three hints stay available.
    fUseHint();
    EXPECT_EQ(g.fGetHintsUsed(), 0);
    EXPECT_EQ(g.fGetHintsAvailable(), 3);
    EXPECT_EQ(fStepType(), STEP::kTOOL);
    // Let go, the same controls work and the step ends.
    mTutorial.fNextStep();
    mTutorial.fNextStep();
    EXPECT_FALSE(mTutorial.fIsRunning());
    EXPECT_FALSE(g.fGetControls().fGetHint().fIsBlocked());
    fToggleSwitch();
    EXPECT_FALSE(g.fGetControls().fGetTool());
}

// ------------------------------------------------------------------ life

TEST_F(GG_TUTORIAL_TEST, TheLastStepMarksThePlayerAndSaves) {
    fScript("<level id=\"1\">" + fStep("type=\"ENDLESS\"") + "</level>");
    game::GG_GAMEPLAY& g = fPlay(fLevel(kHEART));
    // While the only step runs, unlisted cell (2,2) is held.
    EXPECT_EQ(g.fGetProcess().fGetCell(2, 2)->mBlocked, 1);
    // Ending the last step of the only scripted level stops and unloads the tutorial, marks the
    // player as passed and saves.
    fClickAside();
    EXPECT_FALSE(mTutorial.fIsRunning());
    EXPECT_FALSE(mTutorial.fIsLoaded());
    EXPECT_TRUE(mHost.mPlayer.fGetPassedTutorial());
    EXPECT_TRUE(mHost.fHas("save"));
    EXPECT_EQ(g.fGetProcess().fGetCell(2, 2)->mBlocked, 0) << "gating off";
    g.fRestart();
    // fStartTutorial(1) returns false once the player has passed.
    EXPECT_FALSE(fStartTutorial(1)) << "a player who passed it is not guided again";
}

TEST_F(GG_TUTORIAL_TEST, ALevelsLastStepBeforeTheNextLevelsStopsWithoutMarking) {
    fScript("<level id=\"1\">" + fStep("type=\"ENDLESS\"") + "</level><level id=\"2\">" + fStep("type=\"ENDLESS\"") +
            "</level>");
    // Plays level 1 of a script that also covers level 2.
    fPlay(fLevel(kHEART), 1);
    // Ending level 1's last step stops the tutorial but neither marks the player nor saves, while
    // level 2 still has steps.
    fClickAside();
    EXPECT_FALSE(mTutorial.fIsRunning());
    EXPECT_FALSE(mHost.mPlayer.fGetPassedTutorial());
    EXPECT_FALSE(mHost.fHas("save"));
    // Inert once stopped: nothing of the next level's step applies here.
    game::GG_GAMEPLAY& g = *mGameplay;
    // A hint, an update and a release all reach the stopped tutorial and change nothing: there is
    // no current step and no gating.
    mTutorial.fOnHintUsed();
    mTutorial.fUpdate();
    fClickAside();
    EXPECT_EQ(mTutorial.fGetCurrentStep(), nullptr);
    EXPECT_EQ(g.fGetProcess().fGetCell(2, 2)->mBlocked, 0);
    // Level 2 then runs, and ending its last step does mark the player.
    fPlay(fLevel(kHEART), 2);
    EXPECT_EQ(mTutorial.fGetLevelId(), 2);
    fClickAside();
    EXPECT_TRUE(mHost.mPlayer.fGetPassedTutorial());
}

TEST_F(GG_TUTORIAL_TEST, LeavingTheLevelMarksNothingAndTheNextStartGuidesFromItsFirstStep) {
    fScript("<level id=\"1\">" + fStep("type=\"ENDLESS\"") + fStep("type=\"TOOL\" blocktool=\"false\"") +
            fStep("type=\"ENDLESS\"") + "</level>");
    const std::string level = fLevel(kHEART);
    fPlay(level);
    fClickAside();
    // After the first release the script is on step 1.
    ASSERT_EQ(mTutorial.fGetCurrentIndex(), 1);
    // Leaving mid-script stops the tutorial, frees its images, marks nothing and saves nothing.
    fLeave();
    EXPECT_FALSE(mTutorial.fIsRunning());
    EXPECT_FALSE(mTutorial.fIsLoaded()) << "its images given back";
    EXPECT_FALSE(mHost.mPlayer.fGetPassedTutorial());
    EXPECT_FALSE(mHost.fHas("save"));
    // A replay starts again at step 0, with gating back on.
    game::GG_GAMEPLAY& g = fPlay(level);
    EXPECT_TRUE(mTutorial.fIsRunning());
    EXPECT_EQ(mTutorial.fGetCurrentIndex(), 0);
    EXPECT_EQ(g.fGetProcess().fGetCell(2, 2)->mBlocked, 1);
}

// ------------------------------------------------------------------ skip

TEST_F(GG_TUTORIAL_TEST, SkippingAsksFirstNoKeepsTheStepAndYesPassesTheTutorial) {
    // fSkipQuestion sets up the confirm window for skipping before the script plays.
    KEL::G_WINDOW_CONFIRM* question = fSkipQuestion();
    ASSERT_NE(question, nullptr);
    fScript("<level id=\"1\">" + fStep("type=\"ENDLESS\"") + fStep("type=\"ENDLESS\"") + "</level>");
    game::GG_GAMEPLAY& g = fPlay(fLevel(kHEART));
    fTick();
    const KEL::KS_VEC2 skip = fSkipPlace();
    // Pressing skip opens the question and pauses the level. That press's release is not counted
    // by the running ENDLESS step.
    fClickAt(skip);
    EXPECT_TRUE(question->fIsOpen());
    EXPECT_TRUE(g.fIsPaused());
    EXPECT_EQ(mTutorial.fGetCurrentIndex(), 0) << "the skip button's release ends no step";
    fTick(60);
    const KEL::KS_VEC2 no = fPlace(question->fGetGui()->fFindChild(KEL::G_WINDOW_CONFIRM::kNO)->fGetTransform());
    // Answering no closes the question and resumes play; the step and the unpassed state stay as
    // they were.
    fClickAt(no);
    fTick(60);
    EXPECT_FALSE(question->fIsOpen());
    EXPECT_FALSE(g.fIsPaused());
    EXPECT_EQ(mTutorial.fGetCurrentIndex(), 0) << "clicks on the question end no step";
    EXPECT_FALSE(mHost.mPlayer.fGetPassedTutorial());
    fClickAt(skip);
    ASSERT_TRUE(question->fIsOpen());
    fTick(60);
    // Answering yes stops the tutorial, marks the player, saves, resumes the level and lifts the
    // gating.
    fClickAt(fPlace(question->fGetGui()->fFindChild(KEL::G_WINDOW_CONFIRM::kYES)->fGetTransform()));
    EXPECT_FALSE(mTutorial.fIsRunning());
    EXPECT_TRUE(mHost.mPlayer.fGetPassedTutorial());
    EXPECT_TRUE(mHost.fHas("save"));
    EXPECT_FALSE(g.fIsPaused());
    EXPECT_EQ(g.fGetProcess().fGetCell(2, 2)->mBlocked, 0);
}

// This test never calls fSkipQuestion. Pressing skip then neither pauses the level nor stops the
// tutorial.
TEST_F(GG_TUTORIAL_TEST, WithoutTheQuestionTheSkipButtonLeavesTheLevelRunning) {
    fScript("<level id=\"1\">" + fStep("type=\"ENDLESS\"") + "</level>");
    game::GG_GAMEPLAY& g = fPlay(fLevel(kHEART));
    fTick();
    fClickAt(fSkipPlace());
    EXPECT_FALSE(g.fIsPaused());
    EXPECT_TRUE(mTutorial.fIsRunning());
}

// ------------------------------------------------------------------ shipped scripts

namespace {

// A new player does what each step of a shipped script asks, on the first
// two pictures of the first pack, and has passed it at the end.
class GG_TUTORIAL_SHIPPED : public TutorialFixture {
protected:
    // Plays pack0 level01 and level02 as a new player, with the shop window in place, performing
    // what each step asks until the tutorial stops. Each level allows at most 20 steps. Each
    // action must end the tutorial or move the index, and no error may be booked.
    void fFollow(const std::string& script) {
        fShippedScript(script);
        KEL::G_WINDOW* shop = fAddWindow(GG_WINDOW_NAME::kSHOP);
        ASSERT_FALSE(mHost.mPlayer.fGetPassedTutorial());
        for (int32_t level : {1, 2}) {
            fPlay("data/share/levels/pack0 level0" + std::to_string(level) + ".xml", level);
            ASSERT_TRUE(mTutorial.fIsRunning()) << level;
            for (int guard = 0; guard < 20 && mTutorial.fIsRunning(); ++guard) {
                const int32_t index = mTutorial.fGetCurrentIndex();
                ASSERT_NO_FATAL_FAILURE(fDoWhatItAsks(*mTutorial.fGetCurrentStep(), index, *shop));
                // If the tutorial is still running and the index has not moved, the action did not
                // satisfy the step.
                ASSERT_FALSE(mTutorial.fIsRunning() && mTutorial.fGetCurrentIndex() == index) << "stuck at " << index;
                EXPECT_EQ(mGameplay->fGetErrors(), 0) << index;
            }
            EXPECT_FALSE(mTutorial.fIsRunning());
            // Leaves after each level so the next fPlay starts from a stopped tutorial.
            fLeave();
        }
        // After both levels the player must be marked as passed.
        EXPECT_TRUE(mHost.mPlayer.fGetPassedTutorial());
    }

    // Every shipped step must carry a GUI that holds the skip widget.
    void fDoWhatItAsks(game::GG_TUTORIAL_STEP& step, int32_t index, KEL::G_WINDOW& shop) {
        game::GG_GAMEPLAY& g = *mGameplay;
        ASSERT_TRUE(step.fHasGui());
        ASSERT_NE(step.fGetGui().fFindChild(game::GG_TUTORIAL::kSKIP_WIDGET), nullptr) << index;
        switch (step.fGetType()) {
            case STEP::kCELL:
            case STEP::kCELL_EMPTY: {
                // kCELL asks for fills on full cells and kCELL_EMPTY for crosses on empty ones, so
                // the listed cells must match that kind.
                const bool fill = step.fGetType() == STEP::kCELL;
                const bool fills = g.fGetControls().fGetTool();
                for (const KEL::KS_POINT& cell : step.fGetCells()) {
                    ASSERT_NE(g.fGetProcess().fGetCell(cell.y, cell.x), nullptr) << index;
                    ASSERT_EQ(g.fGetProcess().fGetCell(cell.y, cell.x)->fIsFull(), fill) << index;
                }
                // Uses button 1 when the current tool already does what the step asks, and button
                // 2 otherwise. (cell.y, cell.x) turns the stored point back into row and column.
                for (const KEL::KS_POINT& cell : step.fGetCells()) fClick(cell.y, cell.x, fill == fills ? 1 : 2);
                // A step with no cells, or one still current after its presses, needs a separate
                // release to end.
                if (step.fGetCells().empty() || mTutorial.fGetCurrentIndex() == index) fClickAside();
                break;
            }
            case STEP::kTOOL: fToggleSwitch(); break;
            case STEP::kHINT: fUseHint(); break;
            case STEP::kCLICK_STORE:
                // Ticks bring the store into view before it is pressed.
                fTick(60);
                fClickAt(fStorePlace());
                // The player closes the shop; the game resumes the level.
                EXPECT_TRUE(shop.fIsOpen());
                mHost.mWindows.fHideWindow(GG_WINDOW_NAME::kSHOP, true);
                g.fResume();
                break;
            // Drops the cell at row 1, column 2 on the reset control.
            case STEP::kUSE_RESET_SELECTION: fDropOnReset(1, 2); break;
            case STEP::kENDLESS: fClickAside(); break;
            // Any other step type fails the test.
            default: FAIL() << "step " << index << " asks what a player here cannot do";
        }
    }
};

}  // namespace

TEST_F(GG_TUTORIAL_SHIPPED, TheScriptGuidesANewPlayerThroughTheFirstPictures) {
    fFollow("data/share/main/other tutorial.xml");
}

TEST_F(GG_TUTORIAL_SHIPPED, TheInAppScriptGuidesANewPlayerWhoStartsWithoutHints) {
    // The in-app edition is selected through mInApp before its own script is followed.
    mHost.mEdition.mInApp = "data/share/main/other inapp.xml";
    fFollow("data/share/main/other tutorial_inapp.xml");
}
