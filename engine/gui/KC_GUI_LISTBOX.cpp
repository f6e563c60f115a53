/*
 * Implements the list box: a fixed panel child drawn under rows of wide text, with an optional row
 * sprite behind every row and a selection sprite behind the chosen one. The first resource reload
 * builds the font, sprites and hit area. Rows are stored up to mMaxRows, chosen by a left press
 * over the panel or moved with Up and Down on release while hovered. They are drawn at a fixed row
 * height, and mSelection is -1 when nothing is chosen.
 */
#include "engine/gui/KC_GUI_LISTBOX.h"

#include <algorithm>
#include <cmath>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/gui/KF_GUI_FONTS.h"
#include "engine/gui/KF_GUI_SPRITES.h"
#include "engine/platform/KC_INPUT.h"
#include "engine/scene/KF_SCENE_TEXTURES.h"
#include "engine/util/KF_UTF8.h"
#include "host/VirtualKeys.h"

namespace KEL {

namespace {
constexpr uint32_t kCAPACITY = 600;

// A sprite on its own transform, hung under the list box's, centred.
std::unique_ptr<KC_QUAD> fMakeRowSprite(KC_TEXTURE* texture, KS_TRANSFORM3& parent) {
    std::unique_ptr<KC_QUAD> sprite = fMakeSprite(texture, nullptr);
    // Parenting to the list box's transform lets fDrawRow place rows by offsets from the box's
    // centre.
    sprite->fGetTransform()->mParent = &parent;
    sprite->fSetHotSpot(kANCHOR_CENTRE);
    return sprite;
}
}  // namespace

KC_GUI_LISTBOX::KC_GUI_LISTBOX(int32_t id, const std::string& listTextureName, const std::string& panelTextureName,
                               const std::string& sliderTextureName, const std::string& fontTextureName,
                               const std::string& fontName)
    : KC_GUI_OBJECT(id),
      mListTexture(listTextureName),
      mFontTexture(fontTextureName),
      mSliderTextureName(sliderTextureName),
      mFontName(fontName),
      mPanel(std::make_unique<KC_GUI_PANEL>(kPANEL_ID, panelTextureName)) {
    mType = kTYPE_LISTBOX;
    mPanel->fSetMovable(false);
    mPanel->fGetTransform().mParent = &mTransform;
}

// --- building ------------------------------------------------------------------

void KC_GUI_LISTBOX::fReloadResources() {
    // The panel's tree is reloaded on every call, before the first-call build that reads the
    // panel's size.
    mPanel->fReloadTree();
    if (!mBuilt) {
        fBuild();
        return;
    }
    fReloadSprite(mSelectedSprite.get(), mListTexture);
    fReloadSprite(mRowSprite.get(), mRowTexture);
    KC_TEXTURE* texture = mFontTexture.fAcquire();
    if (mFont) mFont->fSetTexture(texture);
}

void KC_GUI_LISTBOX::fReleaseResources() {
    fReleaseSprite(mSelectedSprite.get(), mListTexture);
    fReleaseSprite(mRowSprite.get(), mRowTexture);
    if (mFontTexture.fRelease() && mFont) mFont->fSetTexture(fSceneDefaultTexture());
    mPanel->fReleaseTree();
}

void KC_GUI_LISTBOX::fBuild() {
    mBuilt = 1;
    fSetRowHeight(mPanel->fGetHeight());
    mFont = fBuildGuiFont(mFontName, mFontTexture.fAcquire(), kCAPACITY);
    if (mFont) mFont->fSetColor(mNormalColor);
    // A named row texture overrides the height worked out from the panel: each row is then as tall
    // as the row sprite, and at least 1 pixel.
    if (!mRowSprite && !mRowTexture.fGetName().empty()) {
        mRowSprite = fMakeRowSprite(mRowTexture.fAcquire(), mTransform);
        mRowHeight = std::max(1, static_cast<int32_t>(mRowSprite->fGetHeight()));
    }
    mSelectedSprite = fMakeRowSprite(mListTexture.fAcquire(), mTransform);
    mHitArea.fSet(KS_HIT_AREA::kRECT, &mPanel->fGetTransform(), mPanel->fGetWidth(), mPanel->fGetHeight());
}

// A list of no rows, or rows thinner than a pixel, still divides safely.
void KC_GUI_LISTBOX::fSetRowHeight(float panelHeight) {
    // Example: a 120-high panel showing 5 rows gives 24; 0 rows divides by 1 and gives 120; a
    // 3-high panel over 5 rows gives 0, which is held at 1.
    mRowHeight = std::max(1, static_cast<int32_t>(panelHeight / static_cast<float>(std::max(1, mDrawnRows))));
}

void KC_GUI_LISTBOX::fSetSize(int32_t width, int32_t height) {
    if (!mBuilt) return;
    mHitArea.fSetWidth(static_cast<float>(width));
    mHitArea.fSetHeight(static_cast<float>(height));
    mRowHeight = std::max(1, height / std::max(1, mDrawnRows));
    mPanel->fSetSize(width, height);
    if (mFont) fPlaceRowSprites(static_cast<float>(width));
}

void KC_GUI_LISTBOX::fPlaceRowSprites(float width) {
    const float height = static_cast<float>(mFont->fGetLineHeight());
    for (KC_QUAD* sprite : {mSelectedSprite.get(), mRowSprite.get()}) {
        if (!sprite) continue;
        // Each row sprite spans the width and one line of text, and its hot spot is set again
        // after resizing so it stays centred.
        sprite->fSetSizeF(width, height);
        sprite->fSetHotSpot(kANCHOR_CENTRE);
    }
}

void KC_GUI_LISTBOX::fSetVisibleRows(int32_t count) {
    mDrawnRows = count;
    if (mBuilt) fSetRowHeight(mPanel->fGetHeight());
}

void KC_GUI_LISTBOX::fSetRowTexture(const std::string& name, int32_t count) {
    mRowTexture.fSetName(name);
    // The name takes effect only when fBuild makes the row sprite; a count of 0 means kALL_ROWS.
    mDrawnRows = count == 0 ? kALL_ROWS : count;
}

void KC_GUI_LISTBOX::fSetColor(uint32_t argb) {
    if (mFont) mFont->fSetColor(argb);
    mNormalColor = argb;
    mSelectedColor = argb;
}

// --- rows ----------------------------------------------------------------------

void KC_GUI_LISTBOX::fAddItem(const std::string& utf8) { fAddItemW(fFromUtf8(utf8)); }

void KC_GUI_LISTBOX::fAddItemW(const std::wstring& text) {
    if (mRows.size() < mMaxRows) mRows.push_back(text);
}

void KC_GUI_LISTBOX::fClear() {
    mRows.clear();
    mSelection = -1;
}

const std::wstring* KC_GUI_LISTBOX::fGetSelected() const {
    if (mSelection < 0 || mSelection >= fGetCount()) return nullptr;
    return &mRows[static_cast<size_t>(mSelection)];
}

std::wstring KC_GUI_LISTBOX::fGetItem(int32_t index) const {
    if (index < 0 || index >= fGetCount()) return std::wstring();
    return mRows[static_cast<size_t>(index)];
}

void KC_GUI_LISTBOX::fSelectText(const std::wstring& text) {
    // Searching from the end makes the last of several equal rows the selected one; no match
    // leaves the selection as it was.
    for (int32_t i = fGetCount() - 1; i >= 0; --i) {
        if (mRows[static_cast<size_t>(i)] == text) {
            mSelection = i;
            return;
        }
    }
}

// --- passes --------------------------------------------------------------------

KS_MOUSE_RESULT KC_GUI_LISTBOX::fOnMouseMove() {
    mEvent.mCode = KS_GUI_EVENT::kNONE;
    // mActive follows the hover, so presses and arrow keys count only while the pointer is over
    // the list.
    mActive = fMouseIn(&mHitArea) ? 1 : 0;
    return KS_MOUSE_RESULT::fNotTaken();
}

KS_MOUSE_RESULT KC_GUI_LISTBOX::fOnMouseDown() {
    mEvent.mCode = KS_GUI_EVENT::kNONE;
    if (!mActive || !fLeftPressed() || !fMouseIn(&mHitArea)) return fReport();
    const float dy = fMouseY() - mTransform.fGetAbsolute().mPosition.y;
    // The row is the distance from half a panel height before the centre, divided by the row
    // height. With a 120-high panel and 24-high rows, dy -50 gives 10 / 24, which is row 0, and dy
    // +10 gives 70 / 24, which is row 2.
    const int32_t row = static_cast<int32_t>((mPanel->fGetHeight() * 0.5f + dy) / static_cast<float>(mRowHeight));
    // Below the last row of a short list means the last row.
    mSelection = row < fGetCount() ? row : fGetCount() - 1;
    // In an empty list fGetCount() - 1 is -1, so the press selects nothing but still reports
    // kPRESSED.
    mEvent.mCode = KS_GUI_EVENT::kPRESSED;
    return fReport();
}

KS_MOUSE_RESULT KC_GUI_LISTBOX::fOnMouseUp() {
    mEvent.mCode = KS_GUI_EVENT::kNONE;
    if (!mActive || !kcINPUT) return KS_MOUSE_RESULT::fNotTaken();
    // Down from no selection picks row 0 and stops at the last row. Up stops at row 0, so from -1
    // it also picks row 0.
    if (kcINPUT->fIsKeyReleased(host::vk::kDOWN)) mSelection = std::min(mSelection + 1, fGetCount() - 1);
    else if (kcINPUT->fIsKeyReleased(host::vk::kUP)) mSelection = std::max(mSelection - 1, 0);
    return KS_MOUSE_RESULT::fNotTaken();
}

// --- drawing -------------------------------------------------------------------

void KC_GUI_LISTBOX::fDraw() {
    if (!mBuilt) return;
    mPanel->fDrawTree();
    if (!mFont) return;
    const KS_TRANSFORM3 panel = mPanel->fGetTransform().fGetAbsolute();
    const int32_t width = static_cast<int32_t>(mPanel->fGetWidth());
    const int32_t height = static_cast<int32_t>(mPanel->fGetHeight());
    // x0 sits an indent of width / mIndentDivisor in from the panel's left edge, in integer
    // pixels. A 200-wide panel with divisor 10 gives centre - 80.
    const float x0 = panel.mPosition.x - static_cast<float>(width / 2 - width / mIndentDivisor);
    const float y0 = panel.mPosition.y - static_cast<float>(height / 2 - mRowHeight / 2 + mFont->fGetLineHeight() / 2);
    const int32_t shown = std::min(fGetCount(), mDrawnRows);
    for (int32_t i = 0; i < shown; ++i) fDrawRow(i, x0, y0, height / 2);
}

void KC_GUI_LISTBOX::fDrawRow(int32_t index, float x0, float y0, int32_t halfHeight) {
    // Row centres are measured from the list box's centre: with height 120 (half 60) and 24-high
    // rows, row 0 is at -48 and row 1 at -24.
    const float y = static_cast<float>(index * mRowHeight - halfHeight + mRowHeight / 2);
    if (mRowSprite) {
        mRowSprite->fSetPosition(0.0f, y, 0.0f);
        mRowSprite->fDraw();
    }
    const bool selected = index == mSelection;
    // The selection sprite is drawn after the row sprite, so it lies on top of it.
    if (selected && mSelectedSprite) {
        mSelectedSprite->fSetPosition(0.0f, y, 0.0f);
        mSelectedSprite->fDraw();
    }
    mFont->fSetColor(selected ? mSelectedColor : mNormalColor);
    const float x = std::trunc(x0) + static_cast<float>(mLeftMargin);
    const float top = std::trunc(y0 + static_cast<float>(index * mRowHeight)) + static_cast<float>(mUpperMargin);
    mFont->fDrawW(x, top, mRows[static_cast<size_t>(index)].c_str());
}

}  // namespace KEL
