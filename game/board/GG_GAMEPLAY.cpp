/*
 * Runs one level of the cell puzzle. fLoad reads the level file into the layout, the cells
 * (mProcess) and the frame round them (mAmbient), and fLoadResources then fetches their textures.
 * Each frame updates the bots, the controls, the cells and the flights, and draws every part in a
 * fixed order. Pointer moves and presses become a hovered cell and a straight drag, which mProcess
 * judges on release; it reports back through fOnCellRight, fOnCellWrong and fCheckWin via mJudge.
 * A win sweeps the picture, updates the records, feeds trophies and saves. A loss walks a chain of
 * question windows to a restart, the shop or the level list. mEnded blocks input meanwhile, and
 * mEndHandled lets the end run only once.
 */
#include "game/board/GG_GAMEPLAY.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"
#include "engine/audio/KC_SOUND_LIST.h"
#include "engine/bots/KC_BOT_MOVE_CUBEBEZIER.h"
#include "engine/bots/KC_BOT_SLEEP.h"
#include "engine/bots/KT_BOT_SLEEP.h"
#include "engine/platform/KC_INPUT.h"
#include "engine/render/KC_RENDER.h"
#include "engine/resources/KC_DECODE_MODE.h"
#include "engine/resources/KC_FONT.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/scene/KE_ANCHOR.h"
#include "engine/util/KF_SMALL_HELPERS.h"
#include "engine/windows/G_WINDOW.h"
#include "engine/windows/G_WINDOW_CONFIRM.h"
#include "engine/windows/G_WINDOW_MANAGER.h"
#include "game/board/GG_GAMEPLAY_HOST.h"
#include "game/product/GG_EDITION.h"
#include "game/product/GG_ERROR.h"
#include "game/product/GG_PACK_INFO.h"
#include "game/product/GG_SOUND_GROUP.h"
#include "game/profile/GG_LEVEL_RECORD.h"
#include "game/profile/GG_PACK_RECORD.h"
#include "game/profile/GG_PLAYER.h"
#include "game/progress/GG_TROPHY_NAMES.h"
#include "game/screens/GG_WINDOW_NAMES.h"

namespace game {

namespace {

constexpr uint32_t kINVISIBLE = 0x00FFFFFFu;
constexpr uint32_t kVISIBLE = 0xFFFFFFFFu;
// Where the follow emitter's area is put as a hint flight starts, before the first update moves it
// onto the flying sprite.
constexpr float kPARKED = -500.0f;
// Duration in seconds given to the finish particle system when a hint lands, so it bursts only
// briefly at the cell.
constexpr float kFINISH_BURST = 0.15f;

}  // namespace

// The three timer callbacks pair a static trampoline with this object. Settings and effects are
// read once here, not per level, and the control actions are bound to member functions before the
// controls load.
GG_GAMEPLAY::GG_GAMEPLAY(GG_GAMEPLAY_HOST* host)
    : mHost(host),
      mFinishCallback(&fOnFinishTimer, "gameplay_finish", this),
      mMusicCallback(&fOnMusicTimer, "gameplay_music", this),
      mLeaveCallback(&fOnLeaveTimer, "gameplay_leave", this) {
    // In-app editions keep no local hint count: fLoad, fEarnHint, fUseHint and fOnPurchase leave
    // mHintsAvailable alone when this is set.
    mInApp = mHost && !mHost->fGetEdition().mInApp.empty() ? 1 : 0;
    // Cell judgements come back to this object; the destructor clears it again, so the cells never
    // call a deleted judge.
    mProcess.mJudge = this;
    // Both files are optional: without the repository or the file, the members keep their
    // defaults.
    fReadSettingsFile();
    fReadEffectsFile();
    GG_CONTROLS::KS_ACTIONS actions;
    actions.mHint = KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fUseHint>(this);
    actions.mReset = KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fResetSelection>(this);
    actions.mPause = KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fOpenMenu>(this);
    actions.mStore = KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fOpenShop>(this);
    actions.mFeedback = KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fOpenResetFeedback>(this);
    mControls.fSetActions(actions);
    // A missing control is left out; its error stays in the error text.
    mControls.fLoad(mHost && mHost->fGetEdition().mStoreButton);
}

// The judge is detached first. The hint flight, the bonus flights and the bots are then dropped,
// because they hold this object, its cells or its timer callbacks.
GG_GAMEPLAY::~GG_GAMEPLAY() {
    mProcess.mJudge = nullptr;
    mHintFlight.fClear();
    mBonusFlights.clear();
    // The bots carry the finish, music and leave callbacks and the address of mEnded; deleting
    // them keeps any timer from firing into a deleted object.
    mBots.fDeleteAll();
}

// ---------------------------------------------------------------- reading

void GG_GAMEPLAY::fReadSettingsFile() {
    // kcREPOSITORY may be null (no repository yet); then nothing is read.
    pugi::xml_document* doc = KEL::kcREPOSITORY ? KEL::kcREPOSITORY->fGetXml(kSETTINGS_FILE) : nullptr;
    if (!doc) return;
    fReadSettings(doc->document_element());
    KEL::kcREPOSITORY->fReleaseXml(doc);
}

void GG_GAMEPLAY::fReadSettings(const pugi::xml_node& root) {
    const pugi::xml_attribute one = root.attribute("sunime_one");
    const pugi::xml_attribute bonus = root.attribute("sunime_bonus");
    const pugi::xml_attribute hints = root.attribute("max_hints");
    // All three attributes must be present, otherwise all three keep their values; a partial file
    // changes nothing.
    if (one && bonus && hints) {
        // Points are never taken away, and no picture's score comes near the
        // largest a score holds: a damaged value cannot turn the sums over.
        mSunimeOne = std::clamp(one.as_int(), 0, kMAX_POINTS);
        mSunimeBonus = std::clamp(bonus.as_int(), 0, kMAX_POINTS);
        mMaxHints = hints.as_uint();
    }
}

void GG_GAMEPLAY::fReadEffectsFile() {
    // Hidden first, so the hint sprite stays hidden even when the effects file is missing.
    mHintSprite.fSetColor(kINVISIBLE);
    pugi::xml_document* doc = KEL::kcREPOSITORY ? KEL::kcREPOSITORY->fGetXml(kEFFECTS_FILE) : nullptr;
    if (!doc) return;
    fReadEffects(doc->document_element());
    KEL::kcREPOSITORY->fReleaseXml(doc);
}

void GG_GAMEPLAY::fReadEffects(const pugi::xml_node& root) {
    mProcess.fReadEffects(root, mLayout);
    // A missing child is an empty node, on which fReadHintFlight returns at once.
    fReadHintFlight(root.child("hint_fly"));
    // Bonus flights are made only when this element exists and reads; otherwise fOnCellRight adds
    // the bonus to the counter at once.
    if (const pugi::xml_node bonus = root.child(GG_SUNIME_EFFECT::kELEMENT))
        mHasFlyingScore = mFlyingScore.fRead(bonus) ? 1 : 0;
}

void GG_GAMEPLAY::fReadHintFlight(const pugi::xml_node& node) {
    if (!node) return;
    // Both deflections are added to the y of the curve's control points in fLaunchHint.
    mDeflection1 = node.attribute("deflection1").as_int();
    mDeflection2 = node.attribute("deflection2").as_int();
    // A speed of 0 or less would never arrive.
    const float speed = node.attribute("speed").as_float();
    // A missing or non-positive speed keeps the previous value.
    if (speed > 0.0f) mHintSpeed = speed;
    // The animation is rebuilt from its node, which resets its colour, so it is hidden again on
    // the next line.
    mHintSprite = KEL::G_ANIMATION(node.child("sprite_fly"));
    mHintSprite.fSetColor(kINVISIBLE);
    // Each particle effect is used only when its node names a texture; the two flags gate its
    // reload, update and draw.
    mHasHintFinish = node.child("particles_finish").attribute("texture") ? 1 : 0;
    if (mHasHintFinish) mHintFinish.fRead(node.child("particles_finish"));
    mHasHintFollow = node.child("particles_follow").attribute("texture") ? 1 : 0;
    if (mHasHintFollow) mHintFollow.fRead(node.child("particles_follow"));
}

// ---------------------------------------------------------------- loading

bool GG_GAMEPLAY::fLoad(const std::string& levelFile) {
    // A level still held is stopped before anything of the new one is read.
    if (!mLevelFile.empty()) fStop();
    // Cleared even when fStop returned early because no level was running.
    fClearLevelState();
    // The records are taken before the file: without a player, pack record or level record the
    // load fails with nothing read.
    if (!fTakeRecords()) return false;
    pugi::xml_document* doc = KEL::kcREPOSITORY ? KEL::kcREPOSITORY->fGetXml(levelFile) : nullptr;
    // The error text names the level file.
    if (!doc) return GG_ERROR::fFail("Level file missing: " + levelFile);
    mLevelFile = levelFile;
    const bool loaded = fReadLevel(doc->document_element());
    KEL::kcREPOSITORY->fReleaseXml(doc);
    // On a failed read the cells are cleared and the file name emptied, so the object holds no
    // half-read level.
    if (!loaded) {
        mProcess.fClear();
        mLevelFile.clear();
        return false;
    }
    // The pack's background sprite is copied for this level, replacing the previous copy.
    if (const GG_PACK_INFO* pack = mHost->fGetCurrentPack(); pack && pack->fGetBackground())
        mBackground = std::make_unique<KEL::G_SPRITE>(*pack->fGetBackground());
    // May still be null here: the ambient finds its fonts only in fLoadResources, which sets this
    // again.
    mSelectionFont = mAmbient.fGetHighlightFont();
    mPackId = mPackRecord->fGetId();
    mLevelId = mLevelRecord->fGetId();
    // The player's count of the errors item is the limit; with 3, the third wrong move ends the
    // level.
    fSetErrorLimit(mPlayer->fGetItemCount(KEL::kITEM_ERRORS));
    // fClearLevelState left 0 hints, so a non in-app level starts with the player's start-hint
    // count.
    if (!mInApp) mHintsAvailable += mPlayer->fGetItemCount(KEL::kITEM_START_HINT);
    mControls.fReset();
    // A default KS_BLOCKED blocks no control; the tutorial may block some later.
    mControls.fSetBlocked(GG_CONTROLS::KS_BLOCKED{});
    fShowHints();
    // Running and unpaused; fLoadResources must still follow before the level looks right, as
    // fRestart does.
    mRunning = 1;
    mPaused = 0;
    return true;
}

// The current player with its records of the current pack and level; a
// missing one fails the load.
bool GG_GAMEPLAY::fTakeRecords() {
    // The host's current player, pack and level; the pack record is the player's own one found by
    // the pack's id.
    mPlayer = mHost ? mHost->fGetCurrentPlayer() : nullptr;
    const GG_PACK_INFO* pack = mHost ? mHost->fGetCurrentPack() : nullptr;
    mPackRecord = mPlayer && pack ? mPlayer->fFindPack(pack->fGetId()) : nullptr;
    mLevelRecord = mHost ? mHost->fGetCurrentLevel() : nullptr;
    if (mPlayer && mPackRecord && mLevelRecord) return true;
    // On a failure all three are nulled, so the later checks of mPlayer, mPackRecord and
    // mLevelRecord hold.
    GG_ERROR::fFail("No player record of the level to load");
    mPlayer = nullptr;
    mPackRecord = nullptr;
    mLevelRecord = nullptr;
    return false;
}

bool GG_GAMEPLAY::fReadLevel(const pugi::xml_node& level) {
    // The layout comes first because the cells and the ambient are both sized from it; each step
    // stops the read at its failure.
    if (!mLayout.fLoad(level.child("settings"))) return false;
    // The cells get the sound list before they load.
    mProcess.mSounds = mHost->fGetSound();
    if (!mProcess.fLoad(level.child("gElements"), &mLayout)) return false;
    return mAmbient.fLoad(&mLayout);
}

void GG_GAMEPLAY::fLoadResources() { fLoadResources(false); }

void GG_GAMEPLAY::fLoadResources(bool decodeAhead) {
    using KE_MODE = KEL::KC_DECODE_MODE::KE_MODE;
    // Every texture fetch below is made under this decode mode, which lives for the length of this
    // call.
    const KEL::KC_DECODE_MODE mode(decodeAhead ? KE_MODE::kAHEAD : KE_MODE::kNOW);
    KEL::KC_FONT_LIST* fonts = mHost ? mHost->fGetFonts() : nullptr;
    mLayout.mBlockSprite.fReloadTexture();
    mLayout.mSelection.fReloadTexture();
    mLayout.mSelectionYes.fReloadTexture();
    mLayout.mSelectionNo.fReloadTexture();
    mProcess.fLoadResources(fonts);
    mAmbient.fLoadResources(fonts);
    // Re-read here, since the ambient only now found the highlight font.
    mSelectionFont = mAmbient.fGetHighlightFont();
    mControls.fLoadResources();
    if (mBackground) mBackground->fReloadTexture();
    mHintSprite.fReloadTexture();
    if (mHasHintFinish) mHintFinish.fReloadTexture();
    if (mHasHintFollow) mHintFollow.fReloadTexture();
    if (mHasFlyingScore) mFlyingScore.fLoadResources(fonts, mHost ? mHost->fGetStrings() : nullptr);
    // Only decode-ahead loads hold the level until fPicturesReady sees the renderer finished.
    mPicturesPending = decodeAhead;
}

bool GG_GAMEPLAY::fPicturesReady() {
    // Pending clears once the renderer has no decodes ahead outstanding (or there is no renderer)
    // and stays cleared; any other picture decoding ahead also holds the level.
    if (mPicturesPending && (!KEL::kcRENDER || KEL::kcRENDER->fGetDecodesAhead() == 0)) mPicturesPending = false;
    return !mPicturesPending;
}

void GG_GAMEPLAY::fReleaseResources() {
    // Nothing to wait for once the textures are gone.
    mPicturesPending = false;
    mLayout.mBlockSprite.fUnloadTexture();
    mLayout.mSelection.fUnloadTexture();
    mLayout.mSelectionYes.fUnloadTexture();
    mLayout.mSelectionNo.fUnloadTexture();
    mProcess.fReleaseResources();
    mAmbient.fReleaseResources();
    mControls.fReleaseResources();
    if (mBackground) mBackground->fUnloadTexture();
    mHintSprite.fUnloadTexture();
    // Both particle effects are unloaded whatever their flags; fLoadResources reloads them only
    // when flagged.
    mHintFinish.fUnloadTexture();
    mHintFollow.fUnloadTexture();
    for (auto& flight : mBonusFlights) flight->fReleaseResources();
    mFlyingScore.fReleaseResources();
    mSelectionFont = nullptr;
}

bool GG_GAMEPLAY::fStop() {
    // False when no level runs; true when this call stopped one.
    if (!mRunning) return false;
    mRunning = 0;
    mPicturesPending = false;
    mLevelFile.clear();
    // The level state is cleared before the cells, since the flights it drops point at cells.
    fClearLevelState();
    mProcess.fClear();
    mAmbient.fReset();
    mPlayer = nullptr;
    mPackRecord = nullptr;
    mLevelRecord = nullptr;
    mSelectionFont = nullptr;
    return true;
}

// Nothing of one level may reach the next: the held press, the flights
// (they point at cells), the timers and the counters all start again.
void GG_GAMEPLAY::fClearLevelState() {
    // The end flags clear first, so the next level takes input and can end again.
    mEnded = 0;
    mEndHandled = 0;
    // mRunning is already 0 on the paths through fStop, so the reset does not re-hover.
    fResetSelection();
    mOverBoard = 0;
    mHoverRow = mHoverColumn = -1;
    mAmbient.fShowHighlight(false);
    mHintFlight.fClear();
    mBonusFlights.clear();
    // The particles are stopped and emptied, so none of the last flight is drawn on the next
    // level.
    mHintFinish.fGetSystem()->fStop();
    mHintFinish.fGetSystem()->fClear();
    mHintFollow.fGetSystem()->fStop();
    mHintFollow.fGetSystem()->fClear();
    mHintSprite.fSetColor(kINVISIBLE);
    mBots.fDeleteAll();
    // The music never stays at half its volume.
    if (mMusicDucked) fRestoreMusic();
    mPackId = mLevelId = 0;
    mLevelTime = 0.0f;
    mErrors = mHintsEarned = mHintsAvailable = mHintsUsed = mScore = 0;
    mResult = GG_LEVEL_RESULT();
}

void GG_GAMEPLAY::fRestart() {
    // Copied, because fStop empties mLevelFile.
    const std::string name = mLevelFile;
    fStop();
    fReleaseResources();
    // Textures are fetched at once (not ahead) and only when the level read again.
    if (fLoad(name)) fLoadResources();
}

void GG_GAMEPLAY::fPause() {
    // The release of a held drag would be lost while paused: drop the drag.
    if (mPressed) fResetSelection();
    mPaused = 1;
}

void GG_GAMEPLAY::fResume() {
    // A stopped level cannot be resumed; it stays paused until the next fLoad.
    if (mRunning) mPaused = 0;
}

// ---------------------------------------------------------------- frame

int32_t GG_GAMEPLAY::fUpdate() {
    // Bots run even while paused, stopped or decoding: the music, finish and leave timers and the
    // input block keep counting while the finish window pauses the level.
    mBots.fUpdate();
    if (!mRunning || mPaused || !fPicturesReady()) {
        // mLive false makes the next live frame look at the pointer again.
        mLive = false;
        return KEL::KS_RESULT::kFAILED;
    }
    if (!mLive) {
        // A level begun or resumed under a pointer that does not move: its
        // buttons arm only in a move, so they look once where it is.
        mLive = true;
        if (KEL::kcINPUT && KEL::kcINPUT->fHasMousePosition()) fOnMouseMove();
    }
    // Only live frames count, so pauses and decoding time are not in the level's time.
    mLevelTime += KEL::kfFRAME_DELTA;
    mAmbient.fUpdate();
    mControls.fUpdate();
    mProcess.fUpdate();
    fUpdateFlights();
    return KEL::KS_RESULT::kNOTHING;
}

void GG_GAMEPLAY::fDraw() {
    // Drawn while paused too, unlike fUpdate, but not until the pictures decoded ahead are ready.
    if (!mRunning || !fPicturesReady()) return;
    if (mBackground) mBackground->fDrawWith();
    // Layering: background, tiles, strips and highlight under the cells, then the selection marks
    // and the hint and store buttons, the border, errors and score over them, then the other
    // controls, with the flights on top.
    mAmbient.fDrawTiles();
    mAmbient.fDrawStrips();
    mAmbient.fDrawHighlight();
    mProcess.fDraw();
    fDrawSelection();
    mControls.fDrawHint();
    mControls.fDrawStore();
    mAmbient.fDrawBorder();
    mAmbient.fDrawErrors();
    mAmbient.fDrawScore();
    mControls.fDrawReset();
    mControls.fDrawSwitch();
    mControls.fDrawPause();
    fDrawFlights();
}

// ---------------------------------------------------------------- pointer

void GG_GAMEPLAY::fOnMouseMove() {
    // Paused or stopped levels ignore pointer moves.
    if (!mRunning || mPaused) return;
    mControls.fOnMouseMove();
    fUpdateHover();
}

// The cell along one axis whose hit span holds the position; -1 in a gap
// or off the cells. With the nearest, a gap gives the cell before it and
// the ends clamp, so a held drag always has a cell.
int32_t GG_GAMEPLAY::fAxisCell(float position, KE_AXIS axis, KE_GAP gap) const {
    // Walks the first row's cells for columns, or the first column's cells for rows, comparing the
    // position with each cell's rect. With cells at x 100 and 135, each 30 wide: x 132 is in the
    // gap, giving -1, or 0 with the nearest; x 50 gives 0 with the nearest; x 500 gives the last
    // cell, 1.
    const bool column = axis == KE_AXIS::kCOLUMN;
    const int32_t count = column ? mLayout.mGrid.x : mLayout.mGrid.y;
    int32_t before = 0;
    for (int32_t i = 0; i < count; ++i) {
        const GG_ELEMENT* cell = column ? mProcess.fGetCell(0, i) : mProcess.fGetCell(i, 0);
        // A missing cell gives -1 even with the nearest.
        if (!cell) return -1;
        const float start = static_cast<float>(column ? cell->fGetRectPosition().x : cell->fGetRectPosition().y);
        const float size = column ? cell->fGetRectSize().x : cell->fGetRectSize().y;
        if (position < start) break;
        if (position <= start + size) return i;
        before = i;
    }
    return gap == KE_GAP::kNEAREST ? before : -1;
}

void GG_GAMEPLAY::fUpdateHover() {
    // Without the input service the pointer counts as at (0, 0).
    const KEL::KS_POINT pointer = KEL::kcINPUT ? KEL::kcINPUT->fGetMousePosition() : KEL::KS_POINT();
    const float x = static_cast<float>(pointer.x);
    const float y = static_cast<float>(pointer.y);
    const KEL::KS_VEC2& base = mLayout.mCellBase;
    // The board rect starts at mCellBase and is mWidth by mHeight, edges included.
    const bool over = x >= base.x && x <= base.x + static_cast<float>(mLayout.mWidth) && y >= base.y &&
                      y <= base.y + static_cast<float>(mLayout.mHeight);
    mOverBoard = over ? 1 : 0;
    int32_t row = mHoverRow;
    int32_t column = mHoverColumn;
    // A drag stays on one line: the axis moved further from the press wins, and a tie keeps the
    // press row. Pressed at (2,2) with the pointer at (4,3): row moved 2, column 1, so the column
    // is pinned and the drag ends at (4,2).
    if (over && mPressed) {
        row = fAxisCell(y, KE_AXIS::kROW, KE_GAP::kNEAREST);
        column = fAxisCell(x, KE_AXIS::kCOLUMN, KE_GAP::kNEAREST);
        if (std::abs(row - mPressRow) <= std::abs(column - mPressColumn)) row = mPressRow;
        else column = mPressColumn;
    } else if (over) {
        // Hovering a gap between cells hovers no cell.
        row = fAxisCell(y, KE_AXIS::kROW, KE_GAP::kNONE);
        column = fAxisCell(x, KE_AXIS::kCOLUMN, KE_GAP::kNONE);
        if (row < 0 || column < 0) row = column = -1;
    } else if (!mPressed) {
        row = column = -1;
        mAmbient.fShowHighlight(false);
    }
    // With no change there is no rebuild and no highlight move.
    if (row == mHoverRow && column == mHoverColumn) return;
    mHoverRow = row;
    mHoverColumn = column;
    fRebuildSelection();
    if (mHoverRow >= 0) {
        mAmbient.fShowHighlight(true);
        mAmbient.fMoveHighlight(mHoverRow, mHoverColumn);
    } else {
        mAmbient.fShowHighlight(false);
    }
}

KEL::KS_MOUSE_RESULT GG_GAMEPLAY::fOnMouseDown(int32_t button) {
    // The end flag blocks presses during hint flights, questions and the level's end.
    if (!mRunning || mPaused || mEnded) return KEL::KS_MOUSE_RESULT::fNotTaken();
    // Controls see the press first; a hint or the pause button may set mEnded or mPaused, checked
    // next.
    mControls.fOnMouseDown(button);
    // A control may have ended input (a hint on its way) or paused.
    if (mEnded || mPaused || !mOverBoard || mPressed) return KEL::KS_MOUSE_RESULT::fNotTaken();
    GG_ELEMENT* cell = mProcess.fGetCell(mHoverRow, mHoverColumn);
    if (!cell) return KEL::KS_MOUSE_RESULT::fNotTaken();
    // A cell that does not take this button leaves the press untaken.
    if (!cell->fHitTest(button)) return KEL::KS_MOUSE_RESULT::fNotTaken();
    const bool switchFills = mControls.fGetTool();
    // The left button uses the switch's tool and any other button the opposite one: with the
    // switch on cross, left crosses and right fills.
    mTool = (button == KEL::KC_INPUT::kMOUSE_LEFT ? switchFills : !switchFills) ? 1 : 0;
    mPressed = 1;
    mPressButton = button;
    mPressRow = mHoverRow;
    mPressColumn = mHoverColumn;
    fRebuildSelection();
    mControls.fOnBoardPress();
    return KEL::KS_MOUSE_RESULT::fTakenNoEvent();
}

KEL::KS_MOUSE_RESULT GG_GAMEPLAY::fOnMouseUp(int32_t button) {
    if (!mRunning || mPaused || mEnded) return KEL::KS_MOUSE_RESULT::fNotTaken();
    // The controls see the release first; a drop on the reset target clears the drag through
    // fResetSelection.
    mControls.fOnMouseUp(button);
    // Only the button that started the drag ends it; a reset target may
    // already have dropped it.
    if (!mPressed || mPressRow < 0 || button != mPressButton) return KEL::KS_MOUSE_RESULT::fNotTaken();
    // Copied before fResetSelection, which clears the press and re-hovers, changing mHoverRow and
    // mHoverColumn.
    const int32_t pressRow = mPressRow;
    const int32_t pressColumn = mPressColumn;
    const int32_t endRow = mHoverRow;
    const int32_t endColumn = mHoverColumn;
    const bool fill = mTool != 0;
    fResetSelection();
    // The selection is already cleared, so a level that ends inside this judgement finds no drag.
    // The release is reported as not taken.
    mProcess.fOnClick(pressRow, pressColumn, endRow, endColumn, fill);
    return KEL::KS_MOUSE_RESULT::fNotTaken();
}

void GG_GAMEPLAY::fResetSelection() {
    // Only a real drag re-hovers; fOnBoardRelease below is sent in every case.
    const bool wasPressed = mPressed != 0;
    mSelection.clear();
    mPressed = 0;
    mPressButton = 0;
    mPressRow = mPressColumn = -1;
    // The pointer stays where it is: the cell under it is hovered again.
    if (wasPressed && mRunning) {
        // Setting the hover to -1 makes fUpdateHover see a change, so the highlight and selection
        // are rebuilt for the cell under the pointer.
        mHoverRow = mHoverColumn = -1;
        fUpdateHover();
    }
    mControls.fOnBoardRelease();
}

void GG_GAMEPLAY::fRebuildSelection() {
    mSelection.clear();
    // Empty without a drag or a hovered cell; otherwise the cells from the press to the hovered
    // cell.
    if (!mPressed || mHoverRow < 0) return;
    mSelection = mProcess.fCellsOnPath(mPressRow, mPressColumn, mHoverRow, mHoverColumn);
}

void GG_GAMEPLAY::fDrawSelection() {
    KEL::G_SPRITE& yes = mLayout.mSelectionYes;
    KEL::G_SPRITE& no = mLayout.mSelectionNo;
    // Before a drag the mark shows the switch's tool; during one, the tool the drag took at its
    // press.
    const bool fill = mSelection.empty() ? mControls.fGetTool() : mTool != 0;
    KEL::G_SPRITE& mark = fill ? yes : no;
    const KEL::KS_POINT shift = mAmbient.fGetHighlightShift();
    int32_t anchor = KEL::kANCHOR_CENTRE;
    // The font is shared with the ambient's highlight, so its anchor is saved here and restored at
    // the end.
    if (mSelectionFont) {
        anchor = mSelectionFont->fGetAnchor();
        mSelectionFont->fSetAnchor(KEL::kANCHOR_CENTRE);
        mSelectionFont->fSetColor(mAmbient.fGetHighlightColor().fGetARGB());
    }
    // Every cell but the last of the selection is numbered from 1; the hovered cell is drawn after
    // with the selection's size. Three cells read 1, 2, then 3 on the hovered one.
    for (size_t i = 0; i + 1 < mSelection.size(); ++i) {
        const KEL::KS_VEC2 at = mSelection[i]->fGetPosition();
        mark.fDrawAt(at.x, at.y, 0.0f, 1.0f, 1.0f);
        if (mSelectionFont)
            mSelectionFont->fPrintW(at.x + static_cast<float>(shift.x), at.y + static_cast<float>(shift.y), L"%i",
                                    static_cast<int32_t>(i + 1));
    }
    if (const GG_ELEMENT* hovered = mProcess.fGetCell(mHoverRow, mHoverColumn)) {
        const KEL::KS_VEC2 at = hovered->fGetPosition();
        mark.fDrawAt(at.x, at.y, 0.0f, 1.0f, 1.0f);
        // Without a drag the hovered cell gets its mark but no number.
        if (mSelectionFont && !mSelection.empty())
            mSelectionFont->fPrintW(at.x + static_cast<float>(shift.x), at.y + static_cast<float>(shift.y), L"%i",
                                    static_cast<int32_t>(mSelection.size()));
    }
    if (mSelectionFont) mSelectionFont->fSetAnchor(anchor);
}

// ---------------------------------------------------------------- judging

void GG_GAMEPLAY::fOnCellRight(GG_ELEMENT& cell) {
    // Only full cells score. Each adds mSunimeOne to the level's score and to the counter.
    if (!cell.fIsFull()) return;
    fAddScore(mSunimeOne);
    mAmbient.fAddScore(mSunimeOne);
    // The bonus goes into the level's score at once but reaches the counter only when its flight
    // lands, or at once without a flying score.
    if (cell.fIsBonus()) {
        fAddScore(mSunimeBonus);
        if (mHasFlyingScore)
            mBonusFlights.push_back(
                std::make_unique<GG_EFFECT_BONUS>(mFlyingScore, cell.fGetPosition(), mSunimeBonus,
                                                  KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fOnBonusLanded>(this)));
        else mAmbient.fAddScore(mSunimeBonus);
    }
    fEarnHint();
}

// Saturating, as the counter and the player's score are.
void GG_GAMEPLAY::fAddScore(int32_t points) {
    // Summed in double and clamped, so the score saturates at the int limits instead of wrapping.
    mScore = KEL::fClampToInt(static_cast<double>(mScore) + static_cast<double>(points));
}

// At most one hint per right reveal, at each step of 1 / (max + 1) of the
// picture, while fewer than the most are held. Counted in whole cells: in
// floating point 3 x 0.2 exceeds 6 / 10 and the step would come a cell late.
void GG_GAMEPLAY::fEarnHint() {
    // With max_hints 4 there are 5 steps; in a 20-cell picture the first hint comes at 4 cells
    // opened (4 x 5 >= 1 x 20), the second at 8. At most one per call, only while fewer than the
    // most are held, and never in an in-app edition.
    const int64_t opened = static_cast<int64_t>(mProcess.fGetRevealedFull().size());
    const int64_t full = static_cast<int64_t>(mProcess.fGetFullCells().size());
    const int64_t steps = static_cast<int64_t>(mMaxHints) + 1;
    if (static_cast<int64_t>(mMaxHints) > mHintsAvailable && opened * steps >= (mHintsEarned + 1) * full && !mInApp) {
        ++mHintsEarned;
        ++mHintsAvailable;
    }
    fShowHints();
}

void GG_GAMEPLAY::fOnCellWrong(GG_ELEMENT& cell) {
    // A full cell opened by a wrong move still adds its point.
    if (cell.fIsFull()) {
        fAddScore(mSunimeOne);
        mAmbient.fAddScore(mSunimeOne);
    }
    ++mErrors;
    mAmbient.fAddError();
    // With a limit of 3 the second error loads the questions ahead and the third ends the level
    // lost. A limit of 1 ends at the first error with nothing loaded ahead.
    if (mErrors >= mErrorLimit) fEndLevel(false);
    else if (mErrors + 1 == mErrorLimit) fLoadQuestionsAhead();
}

void GG_GAMEPLAY::fCheckWin() {
    // Won once the cells report a progress of 1 or more; fEndLevel runs it only once.
    if (mProcess.fGetProgress() >= 1.0) fEndLevel(true);
}

void GG_GAMEPLAY::fSetErrorLimit(int32_t limit) {
    mErrorLimit = limit;
    mAmbient.fSetErrorLimit(limit);
}

void GG_GAMEPLAY::fShowHints() {
    mControls.fSetHintCount(mHintsAvailable);
    mControls.fSetCount(mHintsAvailable);
}

bool GG_GAMEPLAY::fCanRefillHints() const {
    // A refill is offered only with no hints held and start hints in the player's items.
    return mPlayer && mHintsAvailable == 0 && mPlayer->fGetItemCount(KEL::kITEM_START_HINT) > 0;
}

void GG_GAMEPLAY::fOnPurchase(const std::string& kind, const std::string& item) {
    // Only "buy" purchases reach a running level with a player.
    if (!mRunning || kind != "buy" || !mPlayer) return;
    if (item == KEL::kITEM_REFILL_HINT) {
        // A refill adds the player's start-hint count again, outside in-app editions.
        if (!mInApp) mHintsAvailable += mPlayer->fGetItemCount(KEL::kITEM_START_HINT);
        fShowHints();
    } else if (item == KEL::kITEM_ERRORS) {
        // The limit becomes the player's new errors count; errors already made stay counted.
        fSetErrorLimit(mPlayer->fGetItemCount(KEL::kITEM_ERRORS));
    }
}

void GG_GAMEPLAY::fBlockInputFor(float seconds) {
    // Input is blocked at once. A sleep bot holding mEnded's address and 0 is added for that many
    // seconds; nothing else here clears the flag.
    mEnded = 1;
    mBots.fAdd(std::make_unique<KEL::KT_BOT_SLEEP<uint8_t>>(&mEnded, 0, seconds));
}

// ---------------------------------------------------------------- controls

void GG_GAMEPLAY::fOpenMenu() {
    // The menu pauses the level before it opens; the shop opens first, then pauses.
    fPause();
    if (KEL::G_WINDOW_MANAGER* windows = mHost ? mHost->fGetWindowManager() : nullptr)
        windows->fShowWindow(GG_WINDOW_NAME::kGAME_MENU);
}

void GG_GAMEPLAY::fOpenShop() {
    if (KEL::G_WINDOW_MANAGER* windows = mHost ? mHost->fGetWindowManager() : nullptr)
        windows->fShowWindow(GG_WINDOW_NAME::kSHOP);
    fPause();
}

void GG_GAMEPLAY::fOpenResetFeedback() {
    KEL::G_WINDOW_MANAGER* windows = mHost ? mHost->fGetWindowManager() : nullptr;
    KEL::G_WINDOW* window = windows ? windows->fFindWindow(GG_WINDOW_NAME::kRESET_FEEDBACK) : nullptr;
    if (!window) return;
    // Once the window has shown, its shown callback hides it again; the callback is set anew on
    // each open.
    window->fSetCallback(KEL::G_WINDOW::kCB_SHOWN,
                         KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fCloseResetFeedback>(this));
    windows->fShowWindow(GG_WINDOW_NAME::kRESET_FEEDBACK);
}

void GG_GAMEPLAY::fCloseResetFeedback() {
    if (KEL::G_WINDOW_MANAGER* windows = mHost ? mHost->fGetWindowManager() : nullptr)
        windows->fHideWindow(GG_WINDOW_NAME::kRESET_FEEDBACK);
}

// ---------------------------------------------------------------- flights

void GG_GAMEPLAY::fUseHint() {
    GG_ELEMENT* cell = mProcess.fPickHintCell();
    // With no cell to hint, or no level, the count is shown again, which brings the slid-away
    // button back.
    if (!cell || !mRunning) {
        // The button slid away for nothing: bring it back.
        fShowHints();
        return;
    }
    // Input stays blocked until fOnHintArrived.
    mEnded = 1;
    fLaunchHint(*cell);
    // Counted only outside in-app editions and while a hint is held.
    if (!mInApp && mHintsAvailable > 0) {
        --mHintsAvailable;
        ++mHintsUsed;
    }
    fShowHints();
}

// A cubic curve from the hint's start to the cell, its two control points
// a third and two thirds of the way, each dropped by its deflection.
void GG_GAMEPLAY::fLaunchHint(GG_ELEMENT& cell) {
    KEL::KS_TRANSFORM3* sprite = mHintSprite.fGetTransform();
    // The first flight takes the sprite's position as the effects file placed it; every later
    // flight starts there, since the sprite ends each flight on its cell.
    if (!mHintStartKnown) {
        mHintStart = sprite->fGetPos2();
        mHintStartKnown = 1;
    }
    mHintSprite.fSetColor(kVISIBLE);
    sprite->fSetPos(mHintStart.x, mHintStart.y, 0.0f);
    const KEL::KS_VEC2 s = mHintStart;
    const KEL::KS_VEC2 c = cell.fGetPosition();
    // From (100, 600) to a cell at (400, 300) with deflections -50 and 20: c1 is (199, 501 - 50 =
    // 451), c2 is (298, 402 + 20 = 422).
    const KEL::KS_VEC2 c1(s.x + 0.33f * (c.x - s.x), s.y + 0.33f * (c.y - s.y) + static_cast<float>(mDeflection1));
    const KEL::KS_VEC2 c2(s.x + 0.66f * (c.x - s.x), s.y + 0.66f * (c.y - s.y) + static_cast<float>(mDeflection2));
    // A new effect calls fOnHintArrived with this object and the cell when its bots finish; the
    // curve's move bot, at mHintSpeed, is added to that effect.
    mHintFlight.fAddEffect(&fOnHintArrived, this, &cell);
    mHintFlight.fBack()->fAdd(KEL::fCreateBotMoveCubeBezier(sprite, c1.x, c1.y, 0.0f, c2.x, c2.y, 0.0f, c.x, c.y, 0.0f,
                                                            0.0f, mHintSpeed, 0.0f));
    if (mHasHintFollow) {
        mHintFollow.fSetAreaCentre(kPARKED, kPARKED);
        mHintFollow.fGetSystem()->fStart();
    }
    mHintSprite.fPlay(0.0f);
}

void GG_GAMEPLAY::fOnHintArrived(void* self, GG_ELEMENT* cell) {
    // Static so the effect can call it with self; it reopens input first.
    GG_GAMEPLAY& gameplay = *static_cast<GG_GAMEPLAY*>(self);
    gameplay.mEnded = 0;
    const KEL::KS_VEC2 at = cell->fGetPosition();
    if (gameplay.mHasHintFinish) {
        gameplay.mHintFinish.fSetAreaCentre(at.x, at.y);
        // The finish particles burst briefly at the cell.
        gameplay.mHintFinish.fGetSystem()->fSetDuration(kFINISH_BURST);
    }
    gameplay.mHintFollow.fGetSystem()->fStop();
    gameplay.mHintSprite.fSetColor(kINVISIBLE);
    if (gameplay.mPlayer) {
        GG_STATISTIC& statistic = gameplay.mPlayer->fGetStatistic();
        // Each landed hint raises the player's hint-use count and feeds that total to the hint
        // trophy.
        ++statistic.mHintUse;
        gameplay.mHost->fFeedTrophy(GG_TROPHY::kHINT_USE, static_cast<float>(statistic.mHintUse));
    }
    // The hint fills its cell as a one-cell drag, so the cells judge it like a player's fill: it
    // scores, may earn a hint and may win the level.
    gameplay.mProcess.fOnClick(cell->fGetRow(), cell->fGetColumn(), cell->fGetRow(), cell->fGetColumn(), true);
}

// The bonus reaches the counter only here; fShowFinishWhenIdle waits for these landings.
void GG_GAMEPLAY::fOnBonusLanded(int32_t amount) { mAmbient.fAddScore(amount); }

void GG_GAMEPLAY::fUpdateFlights() {
    // Only the front effect steps, so queued hint flights run one after another.
    mHintFlight.fStepFront();
    if (mHasHintFinish) mHintFinish.fUpdate();
    if (mHasHintFollow) {
        // While the sprite flies, the follow emitter's area moves with it.
        if (fIsHintFlying()) {
            const KEL::KS_VEC2 at = mHintSprite.fGetTransform()->fGetPos2();
            mHintFollow.fSetAreaCentre(at.x, at.y);
        }
        mHintFollow.fUpdate();
    }
    mHintSprite.fUpdate();
    for (auto& flight : mBonusFlights) flight->fUpdate();
    // Flights are erased after their update, so a finished one is not drawn again; erasing deletes
    // it.
    std::erase_if(mBonusFlights, [](const std::unique_ptr<GG_EFFECT_BONUS>& flight) { return flight->fIsDone(); });
}

void GG_GAMEPLAY::fDrawFlights() {
    // The sprite is drawn only while a hint flies.
    if (fIsHintFlying()) mHintSprite.fDrawWith();
    if (mHasHintFinish) mHintFinish.fDraw();
    if (mHasHintFollow) mHintFollow.fDraw();
    for (auto& flight : mBonusFlights) flight->fDraw();
}

// ---------------------------------------------------------------- end of level

// The questions a lost level asks open at its last error; one error before,
// they are made and their pictures decode off the frame.
void GG_GAMEPLAY::fLoadQuestionsAhead() {
    KEL::G_WINDOW_MANAGER* windows = mHost ? mHost->fGetWindowManager() : nullptr;
    if (!windows) return;
    // The three questions below are made under this mode, so their pictures decode off the frame.
    const KEL::KC_DECODE_MODE ahead(KEL::KC_DECODE_MODE::KE_MODE::kAHEAD);
    for (const char* name : {GG_WINDOW_NAME::kSECOND_CHANCE_QUESTION, GG_WINDOW_NAME::kRESTART_FINISH_QUESTION,
                             GG_WINDOW_NAME::kRESTART_NO_HEALTH_QUESTION})
        windows->fLoadWindow(name);
}

void GG_GAMEPLAY::fEndLevel(bool won) {
    // Runs once per end; fGiveSecondChance clears the flag so a second loss is handled again.
    if (mEndHandled) return;
    mEndHandled = 1;
    if (won) fOnLevelWin();
    else fOnLevelLost();
}

void GG_GAMEPLAY::fOnLevelWin() {
    // Input ends and any drag is dropped before the sweep starts.
    mEnded = 1;
    fResetSelection();
    // A speed of 0 or less would sweep for ever and hold the trophies back.
    const float speed = mProcess.mSweepSpeed > 0.0f ? mProcess.mSweepSpeed : kDEFAULT_SWEEP_SPEED;
    // The sweep returns its length; mFinishCallback runs at its end and opens the finish window,
    // and the trophies wait for a share of that length.
    const float sweep = mProcess.fStartSweep(speed, &mFinishCallback);
    mHost->fHoldTrophies(kTROPHY_HOLD_SHARE * sweep);
    if (KEL::KC_SOUND_LIST* sound = mHost->fGetSound()) {
        const float volume = mPlayer ? mPlayer->fGetMusicVolume() : 0.0f;
        // The music drops to half the player's volume, 0.8 to 0.4, until the timer set to the win
        // sound's length restores it.
        sound->fSetGroupVolume(GG_SOUND_GROUP::kMUSIC, volume * 0.5f);
        mMusicDucked = 1;
        sound->fPlaySound(GG_SOUND_GROUP::kSOUNDS, GG_SOUND::kLEVEL_WIN);
        fSleep(static_cast<float>(sound->fGetLength(GG_SOUND_GROUP::kSOUNDS, GG_SOUND::kLEVEL_WIN)), &mMusicCallback);
    }
    // The records come first: they set mResult's stars, which the finish window and the score
    // submission below use.
    fUpdateWinRecords();
    mResult.mWon = 1;
    if (KEL::G_WINDOW_MANAGER* windows = mHost->fGetWindowManager()) {
        if (KEL::G_WINDOW* finish = windows->fFindWindow(GG_WINDOW_NAME::kFINISH)) {
            // The finish window pauses the level once shown; it is filled with the result now and
            // shown later by fShowFinishWhenIdle.
            finish->fSetCallback(KEL::G_WINDOW::kCB_SHOWN, KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fPause>(this));
            mHost->fShowResult(*finish, mResult);
            // It opens once the shine has swept the picture; its pictures
            // decode meanwhile, off the frame.
            const KEL::KC_DECODE_MODE ahead(KEL::KC_DECODE_MODE::KE_MODE::kAHEAD);
            windows->fLoadWindow(GG_WINDOW_NAME::kFINISH);
        }
    }
    fFeedWinTrophies();
    mHost->fSubmitScore(mScore, mResult.mStars);
    // The save is made at once.
    mHost->fSave();
}

// The level, its time, errors, hints and score into the result record.
void GG_GAMEPLAY::fCopyResult() {
    mResult.mPackId = mPackId;
    mResult.mLevelId = mLevelId;
    mResult.mLevelTime = mLevelTime;
    mResult.mErrors = mErrors;
    mResult.mHintsUsed = mHintsUsed;
    mResult.mScore = mScore;
}

// Statistics, stars, best time and unlocks of a won level; the result
// record is copied from them.
void GG_GAMEPLAY::fUpdateWinRecords() {
    fCopyResult();
    // 0 errors gives the most stars, 1 error one fewer, any more 1; with kMAX_STARS 3 that is 3, 2
    // or 1.
    mResult.mStars = mErrors == 0 ? GG_LEVEL_RECORD::kMAX_STARS : mErrors == 1 ? GG_LEVEL_RECORD::kMAX_STARS - 1 : 1;
    if (!mPlayer || !mLevelRecord) return;
    GG_STATISTIC& s = mPlayer->fGetStatistic();
    // The clean streaks grow with a clean win and reset otherwise; the max keeps the best streak.
    if (mHintsUsed == 0) {
        ++s.mWithoutHint;
        s.mWithoutHintMax = std::max(s.mWithoutHintMax, s.mWithoutHint);
    } else {
        s.mWithoutHint = 0;
    }
    if (mErrors == 0) {
        ++s.mWithoutError;
        s.mWithoutErrorMax = std::max(s.mWithoutErrorMax, s.mWithoutError);
    } else {
        s.mWithoutError = 0;
    }
    // A win ends the run of lost levels.
    s.mBadLevel = 0;
    s.fAddScore(mScore);
    // A stored 0 means no level was timed yet.
    if (s.mMinLevelTime == 0.0f || mLevelTime < s.mMinLevelTime) s.mMinLevelTime = mLevelTime;
    mLevelRecord->fSetStars(mResult.mStars);
    // The best time is read back from the record, so the result shows whatever best the record
    // kept.
    mLevelRecord->fSetBestTime(mLevelTime);
    mResult.mBestTime = mLevelRecord->fGetBestTime();
    // The record's index counts from 0; the number shown counts from 1.
    mResult.mLevelNumber = mLevelRecord->fGetIndex() + 1;
    fUnlockNext();
}

void GG_GAMEPLAY::fUnlockNext() {
    if (!mPackRecord) return;
    // Unless the level is the pack's last, the level with the next id is unlocked.
    const bool last = mPackRecord->fIsLastLevel(mLevelRecord);
    if (!last) {
        if (GG_LEVEL_RECORD* next = mPackRecord->fFindLevel(mLevelId + 1)) next->fSetLock(0);
    }
    const GG_EDITION& edition = mHost->fGetEdition();
    // Without star logic only the last level of a pack opens the next pack's first level.
    if (!edition.mPackLogicStars) {
        if (last) {
            if (GG_PACK_RECORD* nextPack = mPlayer->fFindPack(mPackId + 1)) nextPack->fOpenFirstLevel();
        }
        return;
    }
    // Stars open a following pack's first level; the whole pack opens by
    // stars only in a free edition.
    for (int32_t id = mPackId + 1; GG_PACK_RECORD* pack = mPlayer->fFindPack(id); ++id)
        pack->fUpdateLock(mPlayer->fGetTotalStars(), mHost->fFindPack(id), edition.mFree != 0);
}

void GG_GAMEPLAY::fFeedWinTrophies() {
    // Each trophy is fed a running total: the pack's progress, the best streaks, the best time,
    // the count of perfect levels for every star trophy and the best score for every coin trophy.
    if (mPackRecord)
        mHost->fFeedTrophy(GG_TROPHY::fPack(static_cast<size_t>(mPackId)),
                           static_cast<float>(mPackRecord->fGetProgress()));
    if (!mPlayer) return;
    const GG_STATISTIC& s = mPlayer->fGetStatistic();
    mHost->fFeedTrophy(GG_TROPHY::kWITHOUT_HINT, static_cast<float>(s.mWithoutHintMax));
    mHost->fFeedTrophy(GG_TROPHY::kWITHOUT_ERROR, static_cast<float>(s.mWithoutErrorMax));
    mHost->fFeedTrophy(GG_TROPHY::kWITHOUT_ERROR_MOBILE, static_cast<float>(s.mWithoutErrorMax));
    mHost->fFeedTrophy(GG_TROPHY::kTIME, s.mMinLevelTime);
    const float perfect = static_cast<float>(mPlayer->fCountPerfectLevels());
    for (const char* key : GG_TROPHY::kSTARS) mHost->fFeedTrophy(key, perfect);
    for (const char* key : GG_TROPHY::kCOINS) mHost->fFeedTrophy(key, static_cast<float>(s.mMaxScore));
}

void GG_GAMEPLAY::fShowFinishWhenIdle() {
    // The finish waits for the bonus flights to land, retrying every kFINISH_RETRY seconds, so the
    // counter is final when it opens.
    if (!mBonusFlights.empty()) {
        fSleep(kFINISH_RETRY, &mFinishCallback);
        return;
    }
    if (KEL::G_WINDOW_MANAGER* windows = mHost->fGetWindowManager()) windows->fShowWindow(GG_WINDOW_NAME::kFINISH);
}

void GG_GAMEPLAY::fRestoreMusic() {
    // The flag clears even without a sound list or player.
    mMusicDucked = 0;
    KEL::KC_SOUND_LIST* sound = mHost ? mHost->fGetSound() : nullptr;
    if (sound && mPlayer) sound->fSetGroupVolume(GG_SOUND_GROUP::kMUSIC, mPlayer->fGetMusicVolume());
}

void GG_GAMEPLAY::fOnLevelLost() {
    // Input ends whatever windows exist; they only decide what comes next.
    mEnded = 1;
    fResetSelection();
    if (KEL::KC_SOUND_LIST* sound = mHost->fGetSound())
        sound->fPlaySound(GG_SOUND_GROUP::kSOUNDS, GG_SOUND::kLEVEL_LOST);
    // A lost level's result has no stars; only the counts are copied.
    fCopyResult();
    if (mPlayer) {
        GG_STATISTIC& s = mPlayer->fGetStatistic();
        // The run of lost levels grows and both clean streaks end.
        ++s.mBadLevel;
        s.mBadLevelMax = std::max(s.mBadLevelMax, s.mBadLevel);
        s.mWithoutError = 0;
        s.mWithoutHint = 0;
    }
    mHost->fUpdateHealth();
    // The second-chance question comes first; without it the restart question.
    if (fAskSecondChance()) return;
    fAskRestart();
}

// "Restart?" with hearts left, "Get hearts?" without. With neither window
// the level list comes back, a frame later: the board may be judging.
void GG_GAMEPLAY::fAskRestart() {
    // One heart or more asks for a restart; none offers the shop.
    const bool hearts = mPlayer && mPlayer->fGetHealth().fGetCount() >= 1;
    const bool asked = hearts ? fOpenQuestion(GG_WINDOW_NAME::kRESTART_FINISH_QUESTION, KE_ANSWERS::kYES_NO,
                                              KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fOnLostAnswerRestart>(this))
                              : fOpenQuestion(GG_WINDOW_NAME::kRESTART_NO_HEALTH_QUESTION, KE_ANSWERS::kYES_NO,
                                              KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fOnLostAnswerShop>(this));
    // A sleep of 0 runs the leave on a later bot update, not inside the judgement that lost the
    // level.
    if (!asked) fSleep(0.0f, &mLeaveCallback);
}

bool GG_GAMEPLAY::fAskSecondChance() {
    // Without a level record there is no second chance.
    if (!mLevelRecord) return false;
    return fOpenQuestion(GG_WINDOW_NAME::kSECOND_CHANCE_QUESTION, KE_ANSWERS::kYES_NO_CLOSE,
                         KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fOnSecondChanceAnswer>(this));
}

// Opens a question window with its answer handler (the window's second
// handler is the one that tells no from close); it pauses the level when shown and waits for the
// error icons still to pop in. False when there is no such question.
bool GG_GAMEPLAY::fOpenQuestion(const char* name, KE_ANSWERS answers, KEL::Closure<void()> answer) {
    KEL::G_WINDOW_MANAGER* windows = mHost->fGetWindowManager();
    // Only a confirm window is used; any other window by that name counts as missing.
    auto* question = dynamic_cast<KEL::G_WINDOW_CONFIRM*>(windows ? windows->fFindWindow(name) : nullptr);
    if (!question) return false;
    // The handler not used is emptied, so a reused window cannot call an earlier question's
    // handler.
    if (answers == KE_ANSWERS::kYES_NO_CLOSE) {
        question->fSetAnswerHandler(KEL::Closure<void()>());
        question->fSetAnswerHandler2(answer);
    } else {
        question->fSetAnswerHandler2(KEL::Closure<void()>());
        question->fSetAnswerHandler(answer);
    }
    // The level pauses once the question has shown.
    question->fSetCallback(KEL::G_WINDOW::kCB_SHOWN, KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fPause>(this));
    // The wait is before the question comes, not after it is answered: a
    // question lingering after its answer could not be asked again at once
    // (the offer's "no" re-asks), leaving the lost level with no question.
    question->fSetTime(true, mAmbient.fGetErrorPanel().fGetPendingTime());
    // Input stays blocked while the question waits and stands.
    mEnded = 1;
    windows->fShowWindow(name);
    return true;
}

void GG_GAMEPLAY::fOnSecondChanceAnswer(int32_t answer) {
    if (answer == KEL::G_WINDOW_CONFIRM::kANSWER_YES) {
        // Yes with a heart restarts; yes without one asks whether to visit the shop, or leaves for
        // the level list when that question is missing.
        if (mPlayer && mPlayer->fGetHealth().fGetCount() >= 1) fRestartOrLeave(KE_AFTER_LOSS::kRESTART);
        else if (!fOpenQuestion(GG_WINDOW_NAME::kRESTART_NO_HEALTH_QUESTION, KE_ANSWERS::kYES_NO,
                                KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fOnLostAnswerShop>(this)))
            fRestartOrLeave(KE_AFTER_LOSS::kLEVELS);
    } else if (answer == KEL::G_WINDOW_CONFIRM::kANSWER_NO) {
        // No offers the chance for sale, with its price shown; without that window it leaves for
        // the list. Close leaves too.
        if (fOpenQuestion(GG_WINDOW_NAME::kSECOND_CHANCE_BUY_QUESTION, KE_ANSWERS::kYES_NO_CLOSE,
                          KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fOnSecondChanceBuyAnswer>(this))) {
            if (KEL::G_WINDOW* buy = mHost->fGetWindowManager()->fFindWindow(
                    GG_WINDOW_NAME::kSECOND_CHANCE_BUY_QUESTION))
                mHost->fShowPrice(*buy, KEL::kITEM_SECOND_CHANCE);
        } else {
            fRestartOrLeave(KE_AFTER_LOSS::kLEVELS);
        }
    } else {
        fRestartOrLeave(KE_AFTER_LOSS::kLEVELS);
    }
}

// Without an in-app store the chance is paid with points: a refusal means
// too few of them, which the player is told before the offer comes back.
void GG_GAMEPLAY::fOnSecondChanceBuyAnswer(int32_t answer) {
    if (answer == KEL::G_WINDOW_CONFIRM::kANSWER_YES) {
        // A purchase that went through ends the offer here.
        if (mHost->fPurchase(KEL::kITEM_SECOND_CHANCE)) return;
        // Outside in-app editions a refused purchase asks the no-money question.
        if (!mInApp && fOpenQuestion(GG_WINDOW_NAME::kNO_MONEY, KE_ANSWERS::kYES_NO,
                                     KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fOnNoMoneyAnswer>(this)))
            return;
    }
    // Any other answer, or an in-app refusal, goes back to the second-chance question through
    // fOnNoMoneyAnswer.
    fOnNoMoneyAnswer(answer);
}

void GG_GAMEPLAY::fOnNoMoneyAnswer(int32_t) {
    // The pack list asks the same question: it must not pause a level.
    KEL::G_WINDOW_MANAGER* windows = mHost->fGetWindowManager();
    // fOpenQuestion left the pause callback on this window, so it is emptied here.
    if (KEL::G_WINDOW* noMoney = windows ? windows->fFindWindow(GG_WINDOW_NAME::kNO_MONEY) : nullptr)
        noMoney->fSetCallback(KEL::G_WINDOW::kCB_SHOWN, KEL::Closure<void()>());
    // The offer comes back; without it the level list does.
    if (!fAskSecondChance()) fRestartOrLeave(KE_AFTER_LOSS::kLEVELS);
}

void GG_GAMEPLAY::fOnLostAnswerRestart(int32_t answer) {
    fRestartOrLeave(answer == KEL::G_WINDOW_CONFIRM::kANSWER_YES ? KE_AFTER_LOSS::kRESTART : KE_AFTER_LOSS::kLEVELS);
}

void GG_GAMEPLAY::fOnLostAnswerShop(int32_t answer) {
    fRestartOrLeave(answer == KEL::G_WINDOW_CONFIRM::kANSWER_YES ? KE_AFTER_LOSS::kSHOP : KE_AFTER_LOSS::kLEVELS);
}

void GG_GAMEPLAY::fGiveSecondChance() {
    // Input and the end handling reopen, the error icons empty and the level resumes; the error
    // limit stays as it was.
    mEnded = 0;
    mEndHandled = 0;
    mAmbient.fResetErrors();
    fResume();
    mErrors = 0;
}

// The shop is asked for by a yes to "no hearts left, visit the shop?": it
// opens whatever pays for it, points or the in-app store.
void GG_GAMEPLAY::fRestartOrLeave(KE_AFTER_LOSS next) {
    if (next == KE_AFTER_LOSS::kRESTART) {
        // The host restarts the level; no fade is used.
        mHost->fRestartLevel();
        return;
    }
    const bool thenShop = next == KE_AFTER_LOSS::kSHOP;
    KEL::G_WINDOW_MANAGER* windows = mHost->fGetWindowManager();
    KEL::G_WINDOW* fade = windows ? windows->fFindWindow(GG_WINDOW_NAME::kFADE) : nullptr;
    // Without a fade window the level is left at once.
    if (!fade) {
        mHost->fLeaveLevel(thenShop);
        return;
    }
    // The fade's shown callback leaves the level once the curtain covers the screen.
    if (thenShop)
        fade->fSetCallback(KEL::G_WINDOW::kCB_SHOWN, KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fOnShopFaded>(this));
    else fade->fSetCallback(KEL::G_WINDOW::kCB_SHOWN, KEL::Closure<void()>::fBind<&GG_GAMEPLAY::fOnLevelsFaded>(this));
    windows->fShowWindow(GG_WINDOW_NAME::kFADE);
}

void GG_GAMEPLAY::fOnLevelsFaded() { fLeaveUnderFade(KE_AFTER_LOSS::kLEVELS); }

void GG_GAMEPLAY::fOnShopFaded() { fLeaveUnderFade(KE_AFTER_LOSS::kSHOP); }

// The curtain is modal and in front: once the level list is behind it, it
// must lift, or nothing can be clicked again.
void GG_GAMEPLAY::fLeaveUnderFade(KE_AFTER_LOSS next) {
    KEL::G_WINDOW_MANAGER* windows = mHost->fGetWindowManager();
    // The callback is cleared first, so a later show of the fade does not leave a level again.
    if (KEL::G_WINDOW* fade = windows->fFindWindow(GG_WINDOW_NAME::kFADE))
        fade->fSetCallback(KEL::G_WINDOW::kCB_SHOWN, KEL::Closure<void()>());
    mHost->fLeaveLevel(next == KE_AFTER_LOSS::kSHOP);
    // The fade hides after the level list is behind it.
    windows->fHideWindow(GG_WINDOW_NAME::kFADE);
}

// ---------------------------------------------------------------- timers

void GG_GAMEPLAY::fSleep(float seconds, const KEL::KC_CALLBACK* then) {
    // Negative lengths run as 0; the bot calls the callback when the time is up.
    mBots.fAdd(KEL::fCreateBotSleep(nullptr, then, seconds > 0.0f ? seconds : 0.0f, 0.0f));
}

// Static trampolines for the timers made in the constructor, each calling its member on self.
int32_t GG_GAMEPLAY::fOnFinishTimer(void* self) {
    static_cast<GG_GAMEPLAY*>(self)->fShowFinishWhenIdle();
    return KEL::KS_RESULT::kOK;
}

int32_t GG_GAMEPLAY::fOnMusicTimer(void* self) {
    static_cast<GG_GAMEPLAY*>(self)->fRestoreMusic();
    return KEL::KS_RESULT::kOK;
}

int32_t GG_GAMEPLAY::fOnLeaveTimer(void* self) {
    static_cast<GG_GAMEPLAY*>(self)->fRestartOrLeave(KE_AFTER_LOSS::kLEVELS);
    return KEL::KS_RESULT::kOK;
}

}  // namespace game
