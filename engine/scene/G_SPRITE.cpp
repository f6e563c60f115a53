/*
 * Implements the sprite's quad and its texture lifecycle. fSetup is the hub: it makes the
 * four-vertex storage on first use, installs a texture, then adopts the texture's pixel size or
 * re-applies the hot spot, keeping size, vertices and pivot consistent. Textures are acquired by
 * name in fReloadTexture and given back in fUnloadTexture; anything but the default counts as
 * held, which keeps acquires and give-backs paired across copy, assignment and destruction.
 */
#include "engine/scene/G_SPRITE.h"

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/platform/KC_INPUT.h"
#include "engine/render/KC_RENDER.h"
#include "engine/render/KC_TEXTURE.h"
#include "engine/scene/KC_QUAD.h"
#include "engine/scene/KF_SCENE_TEXTURES.h"
#include "engine/util/KF_SMALL_HELPERS.h"
#include "engine/util/KS_COLOR.h"
#include "engine/util/KS_VEC2.h"

namespace KEL {

namespace {
// Anchor a maps to fractions (a % 3) / 2 across and (a / 3) / 2 down the box; anchor 5 gives (1.0,
// 0.5).
constexpr float kANCHOR_X[9] = {0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f};
constexpr float kANCHOR_Y[9] = {0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f};

void fSpriteState(KS_RENDER_STATE& state) {
    KC_QUAD::fApplyQuadState(state);
    state.camera = 0;  // sprites draw with the first camera
}
}  // namespace

KC_TEXTURE* G_SPRITE::fDefaultTexture() { return fSceneDefaultTexture(); }

// The owned transform comes first, because fSetup applies the hot spot to its pivot.
G_SPRITE::G_SPRITE() {
    fOwnNewTransform();
    fSpriteState(mState);
    fSetup(fDefaultTexture());
}

// Only the name is stored; the texture is fetched at the first fReloadTexture.
G_SPRITE::G_SPRITE(const std::string& textureName) : G_SPRITE() { mTextureName = textureName; }

G_SPRITE::G_SPRITE(const pugi::xml_node& node) : G_SPRITE() { G_SPRITE::fRead(node); }

G_SPRITE::G_SPRITE(const G_SPRITE& other) : KC_MESH() { fCopyFrom(other); }

// Without the self check, fRelease would give back the texture and free the storage before they
// are copied.
G_SPRITE& G_SPRITE::operator=(const G_SPRITE& other) {
    if (this == &other) return *this;
    fRelease();
    fCopyFrom(other);
    return *this;
}

G_SPRITE::~G_SPRITE() { fRelease(); }

void G_SPRITE::fRelease() {
    G_SPRITE::fUnloadTexture();
    fBorrowTransform(nullptr);
    mStorage.reset();
    mVertices = nullptr;
    mVertexCount = 0;
}

// Copies carry state, name, size, anchor and transform, not colours or
// texture coordinates; they start on the default texture and take their own
// use of the source's texture.
void G_SPRITE::fCopyFrom(const G_SPRITE& other) {
    mState = other.mState;
    mTextureName = other.mTextureName;
    mWidth = other.mWidth;
    mHeight = other.mHeight;
    mHotSpot = other.mHotSpot;
    // An owned transform is copied; a borrowed one stays shared.
    if (other.fOwnsTransform()) fOwnNewTransform(other.mTransform);
    else fBorrowTransform(other.mTransform);
    mTexture = nullptr;
    // With no storage here, fSetup builds a fresh quad with white colour and full texture
    // coordinates, which is why copies do not carry those.
    fSetup(fDefaultTexture());
    if (other.fHasOwnTexture()) fReloadTexture();
}

void G_SPRITE::fSetVertexBox(float w, float h) {
    // Moves vertices 1 to 3 relative to vertex 0: with vertex 0 at (0, 0), w 32 and h 16 give
    // vertex 1 x 32, vertex 2 (32, 16) and vertex 3 y 16.
    mVertices[1].x = mVertices[2].x = mVertices[0].x + w;
    mVertices[2].y = mVertices[3].y = mVertices[0].y + h;
}

void G_SPRITE::fSetup(KC_TEXTURE* texture) {
    mTexture = texture;
    if (!mStorage) {
        fAllocateQuadStorage();
        fSetVertexBox(mWidth, mHeight);
        fSetColor(0xFFFFFFFFu);
        fSetCornerUV(0.0f, 0.0f, 1.0f, 1.0f);
        mIndices = KC_QUAD::kINDICES;
        mIndexCount = 6;
    }
    // The texture's pixel size replaces both dimensions unless both were set: width 64 with auto
    // height on a 128 by 32 texture becomes 128 by 32. fSetSize re-applies the hot spot itself.
    if (!texture || texture == fDefaultTexture() || (mWidth != kAUTO_SIZE && mHeight != kAUTO_SIZE)) {
        fApplyHotSpot();
        return;
    }
    fSetSize(float(texture->fGetWidth()), float(texture->fGetHeight()));
}

bool G_SPRITE::fHasOwnTexture() const { return mTexture && mTexture != fDefaultTexture(); }

void G_SPRITE::fReloadTexture() {
    // Without this guard a second call would acquire the texture again while only one use is given
    // back.
    if (fHasOwnTexture() || mTextureName.empty()) return;
    fSetup(fAcquireTexture(mTextureName));
}

void G_SPRITE::fUnloadTexture() {
    if (!fHasOwnTexture()) return;
    fGiveBackTexture(mTexture);
    fSetup(fDefaultTexture());
}

void G_SPRITE::fSetTextureName(const std::string& name) {
    if (fHasOwnTexture()) {
        fUnloadTexture();
        mTextureName = name;
        fReloadTexture();
    } else {
        mTextureName = name;
    }
}

void G_SPRITE::fApplyHotSpot() { fSetHotSpot(mHotSpot); }

void G_SPRITE::fSetHotSpot(int32_t anchor, float dx, float dy) {
    mHotSpot = anchor;
    // The anchor is kept even when out of range or when nothing can be moved yet, so fApplyHotSpot
    // uses it later.
    if (anchor < 0 || anchor > 8 || !mTransform || !mVertices) return;
    // Measured from the vertices, not mWidth: anchor 4 on a 32 by 16 box with no offset puts the
    // pivot at (16, 8).
    const float w = mVertices[1].x - mVertices[0].x, h = mVertices[2].y - mVertices[0].y;
    mTransform->mPivot.x = kANCHOR_X[anchor] * w + dx;
    mTransform->mPivot.y = kANCHOR_Y[anchor] * h + dy;
}

void G_SPRITE::fSetWidth(float w) {
    mWidth = w;
    if (mVertices) mVertices[1].x = mVertices[2].x = mVertices[0].x + w;
    fApplyHotSpot();
}

void G_SPRITE::fSetHeight(float h) {
    mHeight = h;
    if (mVertices) mVertices[2].y = mVertices[3].y = mVertices[0].y + h;
    fApplyHotSpot();
}

void G_SPRITE::fSetSize(float w, float h) {
    mWidth = w;
    mHeight = h;
    if (mVertices) fSetVertexBox(w, h);
    fApplyHotSpot();
}

void G_SPRITE::fSetX(float x) {
    if (mTransform) mTransform->mPosition.x = x;
}

void G_SPRITE::fSetY(float y) {
    if (mTransform) mTransform->mPosition.y = y;
}

void G_SPRITE::fSetCornerUV(float a, float b, float c, float d) {
    if (!mVertices) return;
    mVertices[0].fSetUV(a, b);
    mVertices[1].fSetUV(c, b);
    mVertices[2].fSetUV(c, d);
    mVertices[3].fSetUV(a, d);
}

void G_SPRITE::fResetUV() {
    // One texel per unit of size: a box 64 wide on a 128-wide texture gets u from 0 to 0.5.
    if (!mTexture || !mVertices || mTexture->fGetWidth() <= 0 || mTexture->fGetHeight() <= 0) return;
    const int32_t w = int32_t(mVertices[1].x - mVertices[0].x), h = int32_t(mVertices[2].y - mVertices[0].y);
    fSetCornerUV(0.0f, 0.0f, float(w) / float(mTexture->fGetWidth()), float(h) / float(mTexture->fGetHeight()));
}

void G_SPRITE::fSetFrame(int32_t columns, int32_t rows, int32_t index) {
    if (columns < 1 || rows < 1) return;
    // Cells count row by row: 4 columns, 2 rows and index 5 give column 1, row 1, so u 0.25 to 0.5
    // and v 0.5 to 1.
    const int32_t column = index % columns, row = index / columns;
    fSetCornerUV(float(column) / float(columns), float(row) / float(rows), float(column + 1) / float(columns),
                 float(row + 1) / float(rows));
}

void G_SPRITE::fSetUVPixels(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (!mTexture || mTexture->fGetWidth() <= 0 || mTexture->fGetHeight() <= 0) return;
    const float w = float(mTexture->fGetWidth()), h = float(mTexture->fGetHeight());
    fSetCornerUV(float(x0) / w, float(y0) / h, float(x1) / w, float(y1) / h);
}

void G_SPRITE::fDrawWith() { KC_MESH::fDraw(); }

bool G_SPRITE::fHitTest() const {
    if (!kcINPUT || !mTransform) return false;
    const KS_POINT& mouse = kcINPUT->fGetMousePosition();
    KS_TRANSFORM3 absolute;
    mTransform->fGetAbsolute(absolute);
    // The box starts at the absolute position less the pivot, edges included: position (100, 50),
    // pivot (16, 8) and size 32 by 16 cover x 84 to 116 and y 42 to 58.
    const float left = absolute.mPosition.x - absolute.mPivot.x;
    const float top = absolute.mPosition.y - absolute.mPivot.y;
    const float x = float(mouse.x), y = float(mouse.y);
    return x >= left && x <= left + mWidth && y >= top && y <= top + mHeight;
}

void G_SPRITE::fReplaceTransform(KS_TRANSFORM3* t) {
    // Borrowing the transform already in use would first free it when it is owned, leaving the
    // mesh pointing at freed memory.
    if (t == mTransform) return;
    fBorrowTransform(t);
}

void G_SPRITE::fRead(const pugi::xml_node& node) {
    // FILE only sets the name; the texture changes at the next fReloadTexture. POS, COLOR and SIZE
    // start from current values, and SIZE re-applies the hot spot read before it.
    if (pugi::xml_node file = node.child("FILE")) mTextureName = file.child_value();
    if (pugi::xml_node hotSpot = node.child("HOT_SPOT")) fSetHotSpot(fHotSpotFromString(hotSpot.child_value()));
    if (pugi::xml_node pos = node.child("POS")) {
        KS_VEC2 p(mTransform ? mTransform->mPosition.x : 0.0f, mTransform ? mTransform->mPosition.y : 0.0f);
        p.fFromString(pos.child_value());
        if (mTransform) mTransform->fSetPos(p.x, p.y, 0.0f);
    }
    if (pugi::xml_node transform = node.child("TRANSFORM")) {
        if (mTransform) mTransform->fFromString(transform.child_value());
    }
    if (pugi::xml_node color = node.child("COLOR")) {
        KS_COLOR c(mVertices ? mVertices[0].color : 0xFFFFFFFFu);
        c.fFromString(color.child_value());
        fSetColor(c.fGetARGB());
    }
    if (pugi::xml_node size = node.child("SIZE")) {
        KS_VEC2 s(mWidth, mHeight);
        s.fFromString(size.child_value());
        fSetSize(s.x, s.y);
    }
}

}  // namespace KEL
