/*
 * Implements the paged list. fRead clears the old items and turns, checks the root's attributes
 * with fRefusal, reads the settings, has the derived class build one item per child element and
 * then derives the page count. Layout, refresh, reload and mouse work all reach the items only
 * through fMessage; drawing and mouse hits go only to the index range fPageRange gives for a page.
 * A turn either sets both page fields at once or queues a mover and two sleeps on mTurns, which
 * fUpdate advances each frame. A turn counts as running while the two page fields differ or mTurns
 * holds bots.
 */
#include "engine/windows/gPages.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "SERVICE/KC_GAME.h"
#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"
#include "engine/bots/KC_BOT_MOVE_ON.h"
#include "engine/bots/KT_BOT_SLEEP.h"
#include "engine/platform/KC_INPUT.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/windows/G_PAGES_ITEM.h"

namespace KEL {

namespace {
// fCreateItems skips the child with this name, and fRead hands the first such child to fOnExample
// instead.
constexpr const char* kEXAMPLE = "gEXAMPLE";

// Page files beyond these are refused: a page has at most kMAX_CELLS cells a
// side, cells are at most kMAX_INTERVAL apart.
constexpr int32_t kMAX_CELLS = 1024;
// Within these bounds a loaded file's mPerPage is at most 1024 * 1024 = 1,048,576, well inside
// int32_t.
constexpr int32_t kMAX_INTERVAL = 16384;

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int32_t fClampToInt(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// Both ends are included, so 0 and kMAX_CELLS both pass.
bool fInRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }
}  // namespace

// Turn bots hold pointers to mStrip and mCurrentPage, so they are deleted here, in the body,
// before those members are destroyed.
gPages::~gPages() { mTurns.fDeleteAll(); }

// Matching is exact and case-sensitive: "slide_vertical" or a null name gives kUNKNOWN_TURN, which
// fTurn handles as a jump.
int32_t gPages::fTurnTypeFromName(const char* name) {
    if (!name) return kUNKNOWN_TURN;
    if (std::strcmp(name, "MOMENTAL") == 0) return kMOMENTAL;
    if (std::strcmp(name, "SLIDE_HORIZONTAL") == 0) return kSLIDE_HORIZONTAL;
    if (std::strcmp(name, "SLIDE_VERTICAL") == 0) return kSLIDE_VERTICAL;
    if (std::strcmp(name, "SLIDE_TO_POINT") == 0) return kSLIDE_TO_POINT;
    return kUNKNOWN_TURN;
}

// Both -1 and fGetItemCount() give null.
KC_BASE* gPages::fGetItem(int32_t index) const {
    if (index < 0 || index >= fGetItemCount()) return nullptr;
    return mItems[static_cast<size_t>(index)].get();
}

// Negative counts become 0, and the product is taken in 64 bits and saturated: 100000 x 100000
// would be 10^10 and is stored as INT32_MAX. An mPerPage of 0 makes every page range empty.
void gPages::fSetCols(int32_t cols) {
    mCols = std::max(cols, 0);
    mPerPage = fClampToInt(int64_t(mCols) * mRows);
}

void gPages::fSetRows(int32_t rows) {
    mRows = std::max(rows, 0);
    mPerPage = fClampToInt(int64_t(mCols) * mRows);
}

void gPages::fSetPosition(float x, float y) { mStrip.fSetPos(x, y, 0.0f); }

// Loading: settings from the root's attributes, one item per child element.
void gPages::fLoad(const std::string& fileName) {
    // Without a repository or a document the earlier items stay. The document is released only
    // after fRead has finished with its nodes.
    pugi::xml_document* document = kcREPOSITORY ? kcREPOSITORY->fGetXml(fileName) : nullptr;
    if (!document) return;
    fRead(document->document_element(), fileName);
    kcREPOSITORY->fReleaseXml(document);
}

void gPages::fRead(const pugi::xml_node& root, const std::string& fileName) {
    // Cleared before the check, so a refused file leaves an empty set rather than the previous
    // one.
    mTurns.fDeleteAll();
    mItems.clear();
    mPageCount = 0;
    const std::string refused = fRefusal(root);
    if (!refused.empty()) {
        fRaiseError("Page file " + fileName + ": " + refused);
        // Zero cells keep mPerPage at 0, so no page range is ever non-empty.
        fSetCols(0);
        fSetRows(0);
        return;
    }
    fReadSettings(root);
    fCreateItems(root);
    if (const pugi::xml_node example = root.child(kEXAMPLE)) fOnExample(example);
    // Ceiling division: 10 items at 4 per page gives (10 + 3) / 4 = 3 pages. With no items the
    // count stays 0.
    if (mPerPage > 0) mPageCount = fClampToInt((int64_t(fGetItemCount()) + mPerPage - 1) / mPerPage);
    // The items only get a refresh here. Their positions come from fLayoutItems, which
    // fReloadResources calls after reloading.
    fRefresh();
}

std::string gPages::fRefusal(const pugi::xml_node& root) {
    // A missing attribute reads as 0 and passes.
    if (!fInRange(root.attribute("cols").as_int(0), 0, kMAX_CELLS) ||
        !fInRange(root.attribute("rows").as_int(0), 0, kMAX_CELLS))
        return "cols and rows must lie in 0.." + std::to_string(kMAX_CELLS);
    if (!fInRange(root.attribute("interval_x").as_int(0), -kMAX_INTERVAL, kMAX_INTERVAL) ||
        !fInRange(root.attribute("interval_y").as_int(0), -kMAX_INTERVAL, kMAX_INTERVAL))
        return "interval_x and interval_y must lie within " + std::to_string(kMAX_INTERVAL);
    // A missing attribute reads as 0 and passes; only NaN or infinity is refused.
    for (const char* name : {"turn_speed", "turn_time"})
        if (!std::isfinite(root.attribute(name).as_float(0.0f))) return std::string(name) + " is not a number";
    KS_VEC2 offset(0, 0);
    if (const pugi::xml_attribute text = root.attribute("turn_offset")) offset.fFromString(text.value());
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return "turn_offset is not a number";
    return {};
}

void gPages::fReadSettings(const pugi::xml_node& root) {
    fSetCols(root.attribute("cols").as_int(0));
    fSetRows(root.attribute("rows").as_int(0));
    mIntervalX = root.attribute("interval_x").as_int(0);
    mIntervalY = root.attribute("interval_y").as_int(0);
    // A page file without turn_type turns by jumping.
    mTurnType = fTurnTypeFromName(root.attribute("turn_type").as_string("MOMENTAL"));
    mTurnSpeed = root.attribute("turn_speed").as_float(0.0f);
    // When turn_time is present it wins: the speed is zeroed, so fSlide takes its duration from
    // the time.
    if (const pugi::xml_attribute time = root.attribute("turn_time")) {
        mTurnTime = time.as_float(0.0f);
        mTurnSpeed = 0.0f;
    }
    // By default one page step is the game's resolution, or 1024 x 768 without a game object.
    mPageStep = kcGAME ? KS_VEC2(float(kcGAME->mResolution.x), float(kcGAME->mResolution.y)) : KS_VEC2(1024, 768);
    if (const pugi::xml_attribute offset = root.attribute("turn_offset")) mPageStep.fFromString(offset.value());
}

void gPages::fCreateItems(const pugi::xml_node& root) {
    int32_t index = 0;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || std::strcmp(child.name(), kEXAMPLE) == 0) continue;
        std::unique_ptr<KC_BASE> item = fCreateItem(child, index);
        if (!item) continue;
        // The list is never sorted; the key only records the document order.
        item->mSortKey = static_cast<float>(index);
        // Every item gets the strip as its parent, so moving mStrip moves all pages together.
        item->fMessage(G_PAGES_ITEM::kMSG_PARENT, 0, 0, 0, &mStrip);
        mItems.push_back(std::move(item));
        ++index;
    }
}

void gPages::fSendAll(int32_t message) {
    for (const std::unique_ptr<KC_BASE>& item : mItems) item->fMessage(message, 0, 0, 0, nullptr);
}

void gPages::fRefresh() { fSendAll(G_PAGES_ITEM::kMSG_REFRESH); }

void gPages::fReloadResources() {
    fSendAll(G_PAGES_ITEM::kMSG_RELOAD);
    fLayoutItems();
}

void gPages::fReleaseResources() { fSendAll(G_PAGES_ITEM::kMSG_RELEASE); }

// In 64 bits: an item may answer any size.
void gPages::fLayoutItems() {
    if (mItems.empty()) return;
    // Every cell takes the first item's size; the other items are not asked for theirs.
    const int64_t w = mItems.front()->fMessage(G_PAGES_ITEM::kMSG_WIDTH, 0, 0, 0, nullptr);
    const int64_t h = mItems.front()->fMessage(G_PAGES_ITEM::kMSG_HEIGHT, 0, 0, 0, nullptr);
    // Three columns 100 wide with interval 10 give 3 * 100 + 2 * 10 = 320.
    const int64_t blockWidth = mCols * w + (mCols - 1) * int64_t(mIntervalX);
    const int64_t blockHeight = mRows * h + (mRows - 1) * int64_t(mIntervalY);
    mBlockWidth = fClampToInt(blockWidth);
    mBlockHeight = fClampToInt(blockHeight);
    // Positions are cell centres relative to the strip. With w = 100 and blockWidth = 320, x0 = 50
    // - 160 = -110, so the columns fall at -110, 0 and 110, centred on 0.
    const int64_t x0 = w / 2 - blockWidth / 2;
    const int64_t y0 = h / 2 - blockHeight / 2;
    int64_t c = 0, r = 0;
    for (const std::unique_ptr<KC_BASE>& item : mItems) {
        if (c == mCols) {
            c = 0;
            ++r;
        }
        // Because of the wrap every page reuses the same cells. On a 2 x 2 grid the fifth item
        // goes back to c = 0, r = 0. Pages differ only in which items fDrawPage draws and in the
        // strip shift fDraw applies.
        if (r == mRows) r = 0;  // the next page starts again at the upper left
        item->fMessage(G_PAGES_ITEM::kMSG_POSITION, float(x0 + c * (w + mIntervalX)), float(y0 + r * (h + mIntervalY)),
                       0, nullptr);
        item->fMessage(G_PAGES_ITEM::kMSG_ANCHOR, 0, 0, 0, G_PAGES_ITEM::fValue(kCELL_ANCHOR));
        ++c;
    }
}

// Both outputs are zeroed first, so any rejected page gives an empty range. Page 2 with 4 per page
// and 10 items gives [8, 10).
void gPages::fPageRange(int32_t page, size_t& first, size_t& end) const {
    first = end = 0;
    if (page < 0 || mPerPage <= 0) return;
    const size_t start = static_cast<size_t>(page) * static_cast<size_t>(mPerPage);
    if (start >= mItems.size()) return;
    first = start;
    end = std::min(mItems.size(), start + static_cast<size_t>(mPerPage));
}

void gPages::fDrawPage(int32_t page) {
    size_t first = 0, end = 0;
    fPageRange(page, first, end);
    for (size_t i = first; i < end; ++i) mItems[i]->fMessage(KC_BASE::kMSG_DRAW, 0, 0, 0, nullptr);
}

// direction scales the step. fDraw passes +1 or -1, and fSlide passes -direction.
KS_VEC2 gPages::fShift(int32_t direction) const {
    const float s = static_cast<float>(direction);
    switch (mTurnType) {
        case kSLIDE_HORIZONTAL: return {s * mPageStep.x, 0.0f};
        case kSLIDE_VERTICAL: return {0.0f, s * mPageStep.y};
        case kSLIDE_TO_POINT: return {s * mPageStep.x, s * mPageStep.y};
        default: return {0.0f, 0.0f};
    }
}

void gPages::fDraw() {
    fDrawPage(mCurrentPage);
    if (mTargetPage == mCurrentPage) return;
    // During a slide the target page is drawn one full step further in the turn's direction, and
    // the strip is then put back so the running mover's position is untouched.
    const KS_VEC2 shift = fShift(mTargetPage < mCurrentPage ? -1 : 1);
    if (shift.x == 0.0f && shift.y == 0.0f) return;
    const KS_VEC3 rest = mStrip.mPosition;
    mStrip.fMove(shift.x, shift.y);
    fDrawPage(mTargetPage);
    mStrip.mPosition = rest;
}

int32_t gPages::fUpdate() {
    fSendAll(KC_BASE::kMSG_UPDATE);
    mTurns.fUpdate();
    return KS_RESULT::kOK;
}

KS_MOUSE_RESULT gPages::fMouse(int32_t message, int32_t button, KC_BASE*& taker, int32_t& index) {
    taker = nullptr;
    // Other buttons are refused before any item sees them; taker is null then and index is
    // unchanged.
    if (button != KC_INPUT::kMOUSE_LEFT && button != KC_INPUT::kMOUSE_RIGHT) return KS_MOUSE_RESULT::fNotTaken();
    size_t first = 0, end = 0;
    fPageRange(mCurrentPage, first, end);
    for (size_t i = first; i < end; ++i) {
        // The button travels in the pointer argument. The first item that answers kSTOP takes the
        // event, and the items after it on the page never hear it.
        if (mItems[i]->fMessage(message, 0, 0, 0, G_PAGES_ITEM::fValue(button)) != KS_RESULT::kSTOP) continue;
        taker = mItems[i].get();
        // This is the index into the whole list, not into the page: with 4 per page, the first
        // cell of page 1 gives 4.
        index = static_cast<int32_t>(i);
        const int32_t code = message == G_PAGES_ITEM::kMSG_MOUSE_UP ? KS_GUI_EVENT::kCLICK : KS_GUI_EVENT::kPRESSED;
        return KS_MOUSE_RESULT::fEvent({index, code});
    }
    return KS_MOUSE_RESULT::fNotTaken();
}

KS_MOUSE_RESULT gPages::fOnMouseDown(int32_t button) {
    KC_BASE* taker = nullptr;
    int32_t index = 0;
    return fMouse(G_PAGES_ITEM::kMSG_MOUSE_DOWN, button, taker, index);
}

KS_MOUSE_RESULT gPages::fOnMouseUp(int32_t button) {
    KC_BASE* taker = nullptr;
    int32_t index = 0;
    const KS_MOUSE_RESULT result = fMouse(G_PAGES_ITEM::kMSG_MOUSE_UP, button, taker, index);
    // The click handler runs before the result goes back to the window.
    if (taker) fOnItemClicked(taker);
    return result;
}

KS_MOUSE_RESULT gPages::fOnMouseMove() {
    fSendAll(G_PAGES_ITEM::kMSG_MOUSE_MOVE);
    return KS_MOUSE_RESULT::fNotTaken();
}

bool gPages::fTurnNext() { return fTurn(1); }

bool gPages::fTurnPrev() { return fTurn(-1); }

bool gPages::fTurn(int32_t direction) {
    if (fIsTurning()) return false;  // no queueing
    switch (mTurnType) {
        case kSLIDE_HORIZONTAL:
        case kSLIDE_VERTICAL:
        case kSLIDE_TO_POINT: return fSlide(direction);
        default: return fJump(direction);
    }
}

// Clamped to the pages there are; a set without pages stays on page 0.
bool gPages::fJump(int32_t direction) {
    // With 3 pages and current page 2, "next" clamps 3 to 2, which equals the current page, so it
    // answers false. With 0 pages, last is 0.
    const int32_t last = std::max(mPageCount - 1, 0);
    const int32_t page = std::clamp(mCurrentPage + direction, 0, last);
    if (page == mCurrentPage) return false;
    mCurrentPage = mTargetPage = page;
    return true;
}

// A move of the strip by one page, and two sleeps of the same length: one
// makes the target current, the other snaps the strip back to rest.
bool gPages::fSlide(int32_t direction) {
    const int32_t target = mCurrentPage + direction;
    // Unlike a jump, a slide past the first or last page is refused outright.
    if (target < 0 || target >= mPageCount) return false;
    // The strip moves against the turn: "next" with a horizontal step of 1024 moves it by -1024,
    // which brings the page fDraw placed at +1024 to where the current page was.
    const KS_VEC2 offset = fShift(-direction);
    float duration = mTurnTime;
    if (duration == 0.0f) {
        const float distance = mTurnType == kSLIDE_TO_POINT     ? std::hypot(mPageStep.x, mPageStep.y)
                               : mTurnType == kSLIDE_HORIZONTAL ? std::fabs(mPageStep.x)
                                                                : std::fabs(mPageStep.y);
        // A 1024 x 768 step sliding to a point covers hypot = 1280; at speed 640 that takes 2
        // seconds. A speed of 0 gives infinity, or NaN for 0 / 0, which the next check turns into
        // one second.
        duration = distance / mTurnSpeed;
    }
    // Without a time or a speed the mover takes one second; so do the sleeps.
    if (!std::isfinite(duration) || duration < 0.0f) duration = 1.0f;
    mTargetPage = target;
    // Saved before the mover starts, so the second sleep and fResetPage can put the strip back.
    mRestStrip = mStrip;
    // The duration is 0 only when the step distance is 0 and the speed is not. Then no mover is
    // added, and the zero-length sleeps still set the page.
    if (duration > 0.0f) mTurns.fAdd(std::make_unique<KC_BOT_MOVE_ON>(&mStrip, duration, 0.0f, offset.x, offset.y));
    mTurns.fAdd(std::make_unique<KT_BOT_SLEEP<int32_t>>(&mCurrentPage, target, duration));
    mTurns.fAdd(std::make_unique<KT_BOT_SLEEP<KS_TRANSFORM3>>(&mStrip, mRestStrip, duration));
    return true;
}

void gPages::fResetPage() {
    // The strip is reset only while bots are pending. Otherwise mRestStrip may come from an older
    // slide, and the current position stands.
    if (!mTurns.fIsEmpty()) {
        mTurns.fDeleteAll();
        mStrip.mPosition = mRestStrip.mPosition;
    }
    mCurrentPage = mTargetPage = 0;
}

}  // namespace KEL
