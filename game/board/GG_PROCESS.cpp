/*
 * Holds a picture-puzzle board: the cells built from the level's element list, the cells that are
 * full, the full cells revealed so far, and the row and column clues with their two number views.
 * Loading runs in order: the layout and both number views first, then fBuild creates the cells,
 * marks bonuses, copies the shine and starts the clue model the views read. Presses enter through
 * fOnClick, which walks a straight path of cells, reveals each a step later than the one before,
 * reports each reveal to the judge and then asks it to check the win. At the end of a level,
 * fStartSweep moves two points across the board, and fUpdateSweep starts the shine of each full
 * cell that the line between them reaches.
 */
#include "game/board/GG_PROCESS.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/audio/KC_SOUND_LIST.h"
#include "engine/bots/KC_BOT_MOVE_ON.h"
#include "engine/platform/KC_RANDOM.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "game/product/GG_ERROR.h"
#include "game/product/GG_SOUND_GROUP.h"

namespace game {

namespace {

// An index in [0, count) from the engine's random generator; the first
// when the engine has none.
size_t fRandomIndex(size_t count) {
    // With fewer than two items the generator is not consulted.
    if (!KEL::kcRANDOM || count < 2) return 0;
    return static_cast<size_t>(KEL::kcRANDOM->fRange(0, static_cast<int32_t>(count)));
}

}  // namespace

GG_PROCESS::GG_PROCESS() = default;

GG_PROCESS::~GG_PROCESS() { fClear(); }

// Any running sweep and its animators are dropped before the board is rebuilt.
bool GG_PROCESS::fLoad(const pugi::xml_node& gElements, GG_BOARD_LAYOUT* layout) {
    mSweepRunning = 0;
    mBots.fDeleteAll();
    mLayout = layout;
    // The layout must be set first; the number views take their sizes from it.
    if (!mLayout || !fLoadNumbers()) return false;
    return fBuild(gElements);
}

bool GG_PROCESS::fLoad(const pugi::xml_node& gElements, GG_BOARD_LAYOUT* layout, const pugi::xml_node& numbers) {
    mSweepRunning = 0;
    mBots.fDeleteAll();
    mLayout = layout;
    if (!mLayout || !fLoadNumbers(numbers)) return false;
    return fBuild(gElements);
}

bool GG_PROCESS::fLoadNumbers() {
    if (!KEL::kcREPOSITORY) return false;
    pugi::xml_document* doc = KEL::kcREPOSITORY->fGetXml(kNUMBERS_FILE);
    if (!doc) return false;
    const bool loaded = fLoadNumbers(doc->document_element());
    // The document goes back to the repository whether reading succeeded or not.
    KEL::kcREPOSITORY->fReleaseXml(doc);
    return loaded;
}

bool GG_PROCESS::fBuild(const pugi::xml_node& gElements) {
    if (!fLoadCells(gElements)) return false;
    // Bonuses and shine need mFullCells, so both follow the cell load.
    fPlaceBonuses();
    if (mHasShine) fSetShine(mShine);
    // The clue model reads the finished cell list; the views then point at its rows and columns,
    // so this order must hold.
    mClues.fInit(&mCells, mLayout->mGrid.x, mLayout->mGrid.y);
    mLeft.fSetLines(&mClues.fGetRows());
    mUp.fSetLines(&mClues.fGetColumns());
    return true;
}

bool GG_PROCESS::fLoadNumbers(const pugi::xml_node& numbers) {
    if (!mLayout || !numbers) return false;
    const GG_BOARD_LAYOUT& l = *mLayout;
    // The left view lists rows and takes the vertical measures; the up view takes the horizontal
    // ones.
    if (!mLeft.fLoad(numbers.child("numbersLeft"), l.mShiftBlock.y, static_cast<int32_t>(l.mElSize.y), l.mGrid.y,
                     l.mBlock.y))
        return false;
    if (!mUp.fLoad(numbers.child("numbersUp"), l.mShiftBlock.x, static_cast<int32_t>(l.mElSize.x), l.mGrid.x,
                   l.mBlock.x))
        return false;
    // The origin is truncated to whole pixels: 12.7 becomes 12, and -3.5 becomes -3.
    const float x = static_cast<float>(static_cast<int32_t>(l.mOrigin.x));
    const float y = static_cast<float>(static_cast<int32_t>(l.mOrigin.y));
    mLeft.fSetOrigin(x, y);
    mUp.fSetOrigin(x, y);
    return true;
}

bool GG_PROCESS::fLoadCells(const pugi::xml_node& gElements) {
    // Cleared first, so every failure below leaves an empty board.
    fClear();
    if (!gElements || !mLayout) return false;
    const GG_BOARD_LAYOUT& l = *mLayout;
    size_t count = 0;
    for (pugi::xml_node child = gElements.first_child(); child; child = child.next_sibling()) {
        // Only element nodes count; text and comment nodes between cells are ignored.
        if (child.type() == pugi::node_element) ++count;
    }
    // A 5 x 4 grid needs exactly 20 cell elements, read row by row.
    if (l.mGrid.x <= 0 || l.mGrid.y <= 0 || count != static_cast<size_t>(l.mGrid.x) * static_cast<size_t>(l.mGrid.y)) {
        GG_ERROR::fFail("Level cell count does not match its grid");
        return false;
    }
    mCells.reserve(count);
    // Centre of the top-left cell.
    const float startX = l.mCellBase.x + l.mElSize.x * 0.5f;
    KEL::KS_VEC2 centre(startX, l.mCellBase.y + l.mElSize.y * 0.5f);
    int32_t c = 0;
    int32_t r = 0;
    for (pugi::xml_node child = gElements.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        auto cell = std::make_unique<GG_ELEMENT>(child.attribute("type").as_int(), r, c);
        cell->fPlace(centre, l.mElSize);
        if (cell->fIsFull()) mFullCells.push_back(cell.get());
        mCells.push_back(std::move(cell));
        ++c;
        // After every mBlock.x columns the next centre moves by elSize.x minus mShiftBlock.x; with
        // a width of 30 and a shift of -4, the gap becomes 34.
        if (l.mBlock.x != 0 && c % l.mBlock.x == 0) centre.x -= static_cast<float>(l.mShiftBlock.x);
        centre.x += l.mElSize.x;
        if (c == l.mGrid.x) {
            ++r;
            centre.x = startX;
            // Rows get the same block shift vertically after every mBlock.y rows.
            if (l.mBlock.y != 0 && r % l.mBlock.y == 0) centre.y -= static_cast<float>(l.mShiftBlock.y);
            centre.y += l.mElSize.y;
            c = 0;
        }
    }
    if (mFullCells.empty()) {
        fClear();
        GG_ERROR::fFail("Level has no full cell");
        return false;
    }
    return true;
}

void GG_PROCESS::fPlaceBonuses() {
    if (!mLayout) return;
    // Working copy: each chosen cell is erased, so no cell is picked twice, and the loop stops
    // once every full cell is a bonus.
    std::vector<GG_ELEMENT*> candidates = mFullCells;
    for (uint32_t i = 0; i < mLayout->mBonuses && !candidates.empty(); ++i) {
        const size_t index = fRandomIndex(candidates.size());
        candidates[index]->fSetBonus();
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

GG_ELEMENT* GG_PROCESS::fGetCell(int32_t row, int32_t column) const {
    if (mCells.empty() || !mLayout) return nullptr;
    if (row < 0 || row >= mLayout->mGrid.y || column < 0 || column >= mLayout->mGrid.x) return nullptr;
    // Row-major: with grid.x 10, row 2 and column 3 give index 23.
    const size_t index = static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(mLayout->mGrid.x);
    return index < mCells.size() ? mCells[index].get() : nullptr;
}

double GG_PROCESS::fGetProgress() const {
    if (mFullCells.empty()) return 0.0;
    return static_cast<double>(mRevealedFull.size()) / static_cast<double>(mFullCells.size());
}

GG_ELEMENT* GG_PROCESS::fPickHintCell() const {
    std::vector<GG_ELEMENT*> candidates;
    for (GG_ELEMENT* cell : mFullCells) {
        if (!cell->fIsRevealed() && !cell->mBlocked) candidates.push_back(cell);
    }
    if (candidates.empty()) return nullptr;
    return candidates[fRandomIndex(candidates.size())];
}

std::pair<int32_t, int32_t> GG_PROCESS::fMakeBonusCell() {
    // Cells are scanned in load order, which is row-major, so the topmost closed full cell wins.
    for (GG_ELEMENT* cell : mFullCells) {
        if (cell->fIsRevealed()) continue;
        cell->fSetBonus();
        return {cell->fGetRow(), cell->fGetColumn()};
    }
    return {-1, -1};
}

void GG_PROCESS::fSetCellsBlocked(uint8_t flag) {
    for (auto& cell : mCells) cell->mBlocked = flag;
}

std::vector<GG_ELEMENT*> GG_PROCESS::fCellsOnPath(int32_t pressRow, int32_t pressColumn, int32_t endRow,
                                                  int32_t endColumn) const {
    std::vector<GG_ELEMENT*> path;
    const int32_t dr = endRow - pressRow;
    const int32_t dc = endColumn - pressColumn;
    // Ties go along the row: a press at (2,3) ending at (4,7) has dr 2 and dc 4, so it covers row
    // 2, columns 3 to 7.
    const bool alongRow = std::abs(dr) <= std::abs(dc);
    const int32_t from = alongRow ? pressColumn : pressRow;
    const int32_t to = alongRow ? endColumn : endRow;
    // A path can run backwards, such as columns 7 down to 3.
    const int32_t step = to >= from ? 1 : -1;
    for (int32_t i = from;; i += step) {
        GG_ELEMENT* cell = alongRow ? fGetCell(pressRow, i) : fGetCell(i, pressColumn);
        // Off-board positions give null and are left out; the loop still runs until it reaches
        // `to`.
        if (cell) path.push_back(cell);
        if (i == to) break;
    }
    return path;
}

GG_ELEMENT::KE_REVEAL GG_PROCESS::fRevealCell(GG_ELEMENT& cell, bool fill, float delay) {
    const GG_ELEMENT::KE_REVEAL result = fill ? cell.fRevealWithFill(delay) : cell.fRevealWithCross(delay);
    // Nothing happened, for example on a cell already open, so nothing is booked.
    if (result == GG_ELEMENT::kREVEAL_NONE) return result;
    // A full cell is booked whatever the tool, so a wrong cross on it still counts towards
    // progress.
    if (cell.fIsFull()) mRevealedFull.push_back(&cell);
    mClues.fUpdateCrossing(cell.fGetRow(), cell.fGetColumn());
    return result;
}

void GG_PROCESS::fOnClick(int32_t pressRow, int32_t pressColumn, int32_t endRow, int32_t endColumn, bool fill) {
    // Delay grows only after an actual reveal, so skipped cells add no wait.
    float delay = 0.0f;
    for (GG_ELEMENT* cell : fCellsOnPath(pressRow, pressColumn, endRow, endColumn)) {
        const GG_ELEMENT::KE_REVEAL result = fRevealCell(*cell, fill, delay);
        if (result == GG_ELEMENT::kREVEAL_NONE) continue;
        const bool right = result == GG_ELEMENT::kREVEAL_RIGHT;
        // A wrong reveal sounds as an error; a right one sounds as full or empty by the cell's
        // content.
        cell->mRevealSound = !right            ? GG_SOUND::kCELL_ERROR
                             : cell->fIsFull() ? GG_SOUND::kCELL_FULL
                                               : GG_SOUND::kCELL_EMPTY;
        if (mJudge) {
            if (right) mJudge->fOnCellRight(*cell);
            else mJudge->fOnCellWrong(*cell);
        }
        // A later cell plays its sound itself when its wait is over.
        if (!cell->fIsWaiting() && mSounds) mSounds->fPlaySound(GG_SOUND_GROUP::kSOUNDS, cell->mRevealSound);
        delay += mRevealStep;
    }
    // The win is checked once per press, after the whole path.
    if (mJudge) mJudge->fCheckWin();
}

void GG_PROCESS::fRevealAllFull() {
    // A copy: a judge may end the level, but never rebuilds the cells here.
    const std::vector<GG_ELEMENT*> full = mFullCells;
    for (GG_ELEMENT* cell : full)
        if (!cell->fIsRevealed())
            fOnClick(cell->fGetRow(), cell->fGetColumn(), cell->fGetRow(), cell->fGetColumn(), true);
}

float GG_PROCESS::fStartSweep(float speed, const KEL::KC_CALLBACK* finish) {
    mSweepRunning = 1;
    // Shine flags are cleared so that every full cell can be reached again.
    for (GG_ELEMENT* cell : mFullCells) cell->mShineStarted = 0;
    mBots.fDeleteAll();
    const int32_t side = mLayout ? std::max(mLayout->mWidth, mLayout->mHeight) : 0;
    // Integer halving: a side of 301 gives 150.
    const float half = static_cast<float>(side / 2);
    const KEL::KS_VEC2 base = mLayout ? mLayout->mCellBase : KEL::KS_VEC2();
    mSweepA.fReset();
    mSweepB.fReset();
    // The two ends start on the diagonal through the cell base, each half a side away from it.
    mSweepA.fSetPos(base.x + half, base.y - half, 0.0f);
    mSweepB.fSetPos(base.x - half, base.y + half, 0.0f);
    const float length = static_cast<float>(side);
    mBots.fAdd(KEL::fCreateBotMoveOn(&mSweepA, 0.0f, speed, length, length));
    std::unique_ptr<KEL::KC_BOT_MOVE_ON> last = KEL::fCreateBotMoveOn(&mSweepB, 0.0f, speed, length, length);
    // Only the second end's animator carries the finish record.
    if (finish) last->fMessage(KEL::KC_BASE::kMSG_SET_CALLBACK, 0, 0, 0, const_cast<KEL::KC_CALLBACK*>(finish));
    mBots.fAdd(std::move(last));
    // The diagonal length over speed: a side of 300 at speed 150 gives about 2.83 seconds.
    return std::sqrt(2.0f * length * length) / speed;
}

void GG_PROCESS::fUpdateSweep() {
    mBots.fUpdate();
    const KEL::KS_VEC2 a = mSweepA.fGetPos2();
    const KEL::KS_VEC2 b = mSweepB.fGetPos2();
    // Cells whose two distances to the ends add up to at most 0.5% more than the ends' separation
    // lie next to the line between them.
    const float reach = 1.005f * (a - b).fLength();
    for (GG_ELEMENT* cell : mFullCells) {
        if (cell->mShineStarted) continue;
        const KEL::KS_VEC2 p = cell->fGetPosition();
        // Ends 400 apart give a reach of 402; a cell 10 pixels off the midpoint sums to about
        // 400.5, so its shine starts.
        if ((a - p).fLength() + (b - p).fLength() <= reach) {
            cell->fStartShine();
        }
    }
}

void GG_PROCESS::fUpdate() {
    mLeft.fUpdate();
    mUp.fUpdate();
    if (mSweepRunning) fUpdateSweep();
    // Every cell counts down its reveal delay here; delayed cells play their own sound once the
    // wait is over.
    for (auto& cell : mCells) cell->fUpdate(KEL::kfFRAME_DELTA, mSounds);
}

void GG_PROCESS::fDraw() {
    // Drawn in layers: fills, then crosses, then the locked overlay on fixed or blocked cells,
    // then shines.
    for (auto& cell : mCells) {
        if (cell->fGetShownState() == GG_ELEMENT::kFULL) cell->fDrawFill();
    }
    for (auto& cell : mCells) {
        if (cell->fGetShownState() == GG_ELEMENT::kEMPTY) cell->fDrawCross();
    }
    for (auto& cell : mCells) {
        if (cell->fGetShownState() == GG_ELEMENT::kFIXED || cell->mBlocked) cell->fDrawLocked();
    }
    // During the sweep, shines are drawn twice.
    const int passes = mSweepRunning ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (auto& cell : mCells) {
            if (cell->fGetShownState() == GG_ELEMENT::kFULL && cell->fIsShinePlaying()) cell->fDrawShine();
        }
    }
    mLeft.fDraw();
    mUp.fDraw();
    // The views' marks go on top of both views' numbers.
    mLeft.fDrawMarks();
    mUp.fDrawMarks();
}

void GG_PROCESS::fLoadResources(const KEL::KC_FONT_LIST* fonts) {
    if (mLayout) {
        // Cells take their images from the layout, so with no layout they are skipped; the views
        // still load.
        for (auto& cell : mCells) cell->fLoadResources(*mLayout);
    }
    mLeft.fLoadResources(fonts);
    mUp.fLoadResources(fonts);
}

void GG_PROCESS::fReleaseResources() {
    for (auto& cell : mCells) cell->fReleaseResources();
    mLeft.fReleaseResources();
    mUp.fReleaseResources();
}

void GG_PROCESS::fReadEffects(const pugi::xml_node& effects, GG_BOARD_LAYOUT& layout) {
    if (const pugi::xml_node open = effects.child("effect_open_cell")) {
        if (open.attribute("anim_delay")) mRevealStep = open.attribute("anim_delay").as_float();
        // Templates are written into the layout that is passed in, which need not be the board's
        // own.
        if (open.child("yes")) layout.mFill.fRead(open.child("yes"));
        if (open.child("no")) layout.mCross.fRead(open.child("no"));
        if (open.child("locked")) layout.mLocked.fRead(open.child("locked"));
    }
    if (const pugi::xml_node end = effects.child("end_level_effect")) {
        if (end.attribute("speed")) mSweepSpeed = end.attribute("speed").as_float();
        if (end.child("sprite_anim")) {
            mShine.fRead(end.child("sprite_anim"));
            mHasShine = 1;
        }
    }
}

void GG_PROCESS::fSetShine(const KEL::G_ANIMATION& shine) {
    for (GG_ELEMENT* cell : mFullCells) cell->fSetShine(shine);
}

void GG_PROCESS::fClear() {
    // Animators go first; then the cells, which mCells owns, are destroyed, and the pointer lists
    // that refer to them are emptied.
    mBots.fDeleteAll();
    mCells.clear();
    mFullCells.clear();
    mRevealedFull.clear();
    mClues.fClear();
}

}  // namespace game
