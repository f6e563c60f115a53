/*
 * Builds a four-vertex textured rectangle on KC_MESH storage. fInitEmpty gives the quad its own
 * vertices, the shared index list and the default state; fSetupFromRegion, and fInitFromTexture
 * through it, then attach a texture, transform and region and set the size. Texture coordinates
 * are kept relative to the region mRegionOrigin..mRegionEnd, with axes exchanged for a rotated
 * region. The size lives in the positions of vertices 1-3 relative to vertex 0, and the anchor
 * lives in the transform's pivot. Most setters do nothing while there are fewer than four
 * vertices.
 */
#include "engine/scene/KC_QUAD.h"

#include <algorithm>
#include <cmath>

#include "SERVICE/KS_RESULT.h"
#include "engine/render/KC_RENDER.h"
#include "engine/render/KC_TEXTURE.h"
#include "engine/scene/KE_ANCHOR.h"
#include "engine/util/KF_CURVES.h"

namespace KEL {

// The two triangles run top-left, top-right, bottom-right, then top-left, bottom-right,
// bottom-left.
const uint16_t KC_QUAD::kINDICES[6] = {0, 1, 2, 0, 2, 3};

namespace {
// The anchor index is row * 3 + column. For example, anchor 4 gives (0.5, 0.5), the centre, and
// anchor 8 gives (1, 1).
constexpr float kANCHOR_X[9] = {0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f};
constexpr float kANCHOR_Y[9] = {0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 1.0f};
}  // namespace

// Only these four fields are set, so other bits of the word survive; fInitEmpty resets the word
// first.
void KC_QUAD::fApplyQuadState(KS_RENDER_STATE& state) {
    state.blend = 1;
    state.filter = KS_RENDER_STATE::kFILTER_ANISOTROPIC;
    state.textured = 1;
    state.primitive = KS_RENDER_STATE::kTRIANGLES;
}

// Buffers are freed before the pointers are cleared. Borrowing null drops any own transform, so
// the quad has none until fSetupFromRegion. The index list is shared, not copied.
void KC_QUAD::fInitEmpty() {
    fFreeBuffers();
    mVertices = nullptr;
    mVertexCount = 0;
    mIndices = nullptr;
    mIndexCount = 0;
    mTexture = nullptr;
    mState = KS_RENDER_STATE();
    fBorrowTransform(nullptr);
    mRegionOrigin.fSet(0.0f, 0.0f);
    mRegionEnd.fSet(1.0f, 1.0f);
    mRotated = 0;
    fAllocateQuadStorage();
    mIndices = kINDICES;
    mIndexCount = 6;
    fApplyQuadState(mState);
}

void KC_QUAD::fInit(KC_TEXTURE* texture, KS_TRANSFORM3* transform) {
    fInitEmpty();
    // Without a texture the quad stays empty, as asked.
    (void)fInitFromTexture(texture, transform);
}

// A null texture makes fSetupFromRegion fail and leaves the quad as it was.
int32_t KC_QUAD::fInitFromTexture(KC_TEXTURE* texture, KS_TRANSFORM3* transform) {
    KS_TEXTURE_REGION region;
    region.mTexture = texture;
    if (texture) {
        region.mWidth = float(texture->fGetWidth());
        region.mHeight = float(texture->fGetHeight());
    }
    return fSetupFromRegion(&region, transform);
}

int32_t KC_QUAD::fSetupFromRegion(const KS_TEXTURE_REGION* region, KS_TRANSFORM3* transform) {
    // The vertices are required, so fInitEmpty must run before this.
    if (!region || !region->mTexture || !mVertices) return KS_RESULT::kFAILED;
    mTexture = region->mTexture;
    mRotated = region->mRotated;
    // A null transform gives the quad its own.
    fSetTransform(transform);
    mRegionOrigin.fSet(region->mLeft, region->mTop);
    mRegionEnd.fSet(region->mRight, region->mBottom);
    // The size is truncated to whole pixels.
    fSetSize(int32_t(region->mWidth), int32_t(region->mHeight));
    fSetUV(0.0f, 0.0f, 1.0f, 1.0f);
    fSetColor(0xFFFFFFFFu);
    return KS_RESULT::kOK;
}

// Unlike setup, this never fails. The vertex UVs stay as they were until fSetUV maps them onto the
// new region.
void KC_QUAD::fSetRegion(const KS_TEXTURE_REGION* region) {
    if (!region) return;
    fSetTexture(region->mTexture);
    mRotated = region->mRotated;
    mRegionOrigin.fSet(region->mLeft, region->mTop);
    mRegionEnd.fSet(region->mRight, region->mBottom);
    fSetSizeF(region->mWidth, region->mHeight);
}

void KC_QUAD::fSetTransform(KS_TRANSFORM3* t) {
    // The early return keeps a quad from borrowing its own owned transform, which fBorrowTransform
    // would free. Null always makes a fresh own transform, even when one is already owned.
    if (t && t == mTransform) return;
    if (t) fBorrowTransform(t);
    else fOwnNewTransform();
}

// Only vertices this quad allocated are dropped; borrowed vertices stay in place.
void KC_QUAD::fFreeBuffers() {
    if (mStorage) {
        if (mVertices == mStorage.get()) {
            mVertices = nullptr;
            mVertexCount = 0;
        }
        mStorage.reset();
    }
    if (fOwnsTransform()) fBorrowTransform(nullptr);
}

// The region is rebuilt from the source. Its pixel size is the region span times the texture size;
// for example, 0..0.5 of a 256-wide texture gives 128, with width and height swapped for a rotated
// region.
void KC_QUAD::fInitCopy(const KC_QUAD& other) {
    fInitEmpty();
    mState = other.mState;
    KS_TEXTURE_REGION region;
    region.mTexture = other.mTexture;
    region.mLeft = other.mRegionOrigin.x;
    region.mTop = other.mRegionOrigin.y;
    region.mRight = other.mRegionEnd.x;
    region.mBottom = other.mRegionEnd.y;
    region.mRotated = other.mRotated;
    if (other.mTexture) {
        region.mWidth = std::fabs(region.mRight - region.mLeft) * float(other.mTexture->fGetWidth());
        region.mHeight = std::fabs(region.mBottom - region.mTop) * float(other.mTexture->fGetHeight());
        if (region.mRotated) std::swap(region.mWidth, region.mHeight);
    }
    KS_TRANSFORM3* transform = other.mTransform;
    // An owned source transform is deep-copied into a new own transform, while a borrowed one is
    // shared.
    if (other.fOwnsTransform()) {
        fSetTransform(nullptr);
        *mTransform = *other.mTransform;
        transform = mTransform;
    }
    // A source without a texture copies as an empty quad.
    (void)fSetupFromRegion(&region, transform);
    // The same texels and size as the source.
    for (int i = 0; i < 4 && other.mVertices && i < other.mVertexCount; ++i) {
        mVertices[i].u = other.mVertices[i].u;
        mVertices[i].v = other.mVertices[i].v;
        mVertices[i].color = other.mVertices[i].color;
    }
    // The size comes from the source's vertex positions, not from its region.
    fSetSizeF(other.fGetWidth(), other.fGetHeight());
}

// Only the region changes; the vertices keep their UVs until fSetUV.
void KC_QUAD::fSetUVRect(float left, float top, float right, float bottom) {
    mRegionOrigin.fSet(left, top);
    mRegionEnd.fSet(right, bottom);
}

// a..d are fractions of the region. For example, a region u of 0.5..1 with a = 0 and c = 0.5 gives
// u 0.5..0.75. For a rotated region, u comes from b/d and v from 1-a/1-c.
void KC_QUAD::fSetUV(float a, float b, float c, float d) {
    if (!mVertices || mVertexCount < 4) return;
    const float l = mRegionOrigin.x, t = mRegionOrigin.y;
    const float du = mRegionEnd.x - l, dv = mRegionEnd.y - t;
    if (!mRotated) {
        mVertices[0].fSetUV(l + a * du, t + b * dv);
        mVertices[1].fSetUV(l + c * du, t + b * dv);
        mVertices[2].fSetUV(l + c * du, t + d * dv);
        mVertices[3].fSetUV(l + a * du, t + d * dv);
    } else {
        mVertices[0].fSetUV(l + b * du, t + (1.0f - a) * dv);
        mVertices[1].fSetUV(l + b * du, t + (1.0f - c) * dv);
        mVertices[2].fSetUV(l + d * du, t + (1.0f - c) * dv);
        mVertices[3].fSetUV(l + d * du, t + (1.0f - a) * dv);
    }
}

void KC_QUAD::fSetUVPixels(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (!mTexture || mTexture->fGetWidth() <= 0 || mTexture->fGetHeight() <= 0) return;
    const float w = float(mTexture->fGetWidth()), h = float(mTexture->fGetHeight());
    // Pixels become fractions of the whole texture, which fSetUV then scales into the region.
    fSetUV(float(x0) / w, float(y0) / h, float(x1) / w, float(y1) / h);
}

// These are absolute UVs, with the region and rotation ignored.
void KC_QUAD::fSetCornerUV(float left, float top, float right, float bottom) {
    if (!mVertices || mVertexCount < 4) return;
    mVertices[0].fSetUV(left, top);
    mVertices[1].fSetUV(right, top);
    mVertices[2].fSetUV(right, bottom);
    mVertices[3].fSetUV(left, bottom);
}

void KC_QUAD::fResetUV() {
    if (!mTexture || mTexture->fGetWidth() <= 0 || mTexture->fGetHeight() <= 0) return;
    // For example, a quad 64 wide on a 256-wide texture gives c = 0.25.
    fSetUV(0.0f, 0.0f, float(int32_t(fGetWidth())) / float(mTexture->fGetWidth()),
           float(int32_t(fGetHeight())) / float(mTexture->fGetHeight()));
}

void KC_QUAD::fSetFrame(int32_t columns, int32_t rows, int32_t index, bool resize) {
    if (columns < 1 || rows < 1) return;
    const float fu = 1.0f / float(columns), fv = 1.0f / float(rows);
    // Cells are numbered row by row. For example, 4 columns and index 6 give column 2, row 1, so u
    // runs 0.5..0.75.
    const int32_t column = index % columns, row = index / columns;
    fSetUV(fu * float(column), fv * float(row), fu + fu * float(column), fv + fv * float(row));
    if (!resize) return;
    // The sheet's size in pixels: the region of the texture (the quad's own
    // size without one), so that setting another cell keeps the cell size.
    float w = fGetWidth(), h = fGetHeight();
    if (mTexture) {
        w = (mRegionEnd.x - mRegionOrigin.x) * float(mTexture->fGetWidth());
        h = (mRegionEnd.y - mRegionOrigin.y) * float(mTexture->fGetHeight());
    }
    fSetSize(int32_t(w / float(columns)), int32_t(h / float(rows)));
}

void KC_QUAD::fSetSize(int32_t w, int32_t h) { fSetSizeF(float(w), float(h)); }

void KC_QUAD::fSetSizeF(float w, float h) {
    fSetWidth(w);
    fSetHeight(h);
}

void KC_QUAD::fSetWidth(float w) {
    if (!mVertices || mVertexCount < 4) return;
    // Width is measured from vertex 0, which is never moved here.
    mVertices[1].x = mVertices[2].x = mVertices[0].x + w;
}

void KC_QUAD::fSetHeight(float h) {
    if (!mVertices || mVertexCount < 4) return;
    mVertices[2].y = mVertices[3].y = mVertices[0].y + h;
}

// A scale of 1 gives the region's size in texture pixels.
void KC_QUAD::fSetSizeScaled(float sx, float sy) {
    if (!mTexture) return;
    fSetSizeF((mRegionEnd.x - mRegionOrigin.x) * float(mTexture->fGetWidth()) * sx,
              (mRegionEnd.y - mRegionOrigin.y) * float(mTexture->fGetHeight()) * sy);
}

// Vertex 1's x equals the width while vertex 0 sits at the origin.
float KC_QUAD::fGetWidth() const { return mVertices && mVertexCount >= 4 ? mVertices[1].x : 0.0f; }

float KC_QUAD::fGetHeight() const { return mVertices && mVertexCount >= 4 ? mVertices[2].y : 0.0f; }

void KC_QUAD::fSetHotSpot(int32_t anchor, float dx, float dy) {
    if (anchor < 0 || anchor > 8 || !mTransform) return;
    // For example, anchor 4 on a 64 x 32 quad gives a pivot of (32, 16).
    mTransform->mPivot.x = kANCHOR_X[anchor] * fGetWidth() + dx;
    mTransform->mPivot.y = kANCHOR_Y[anchor] * fGetHeight() + dy;
}

void KC_QUAD::fSetHotSpotEx(KC_QUAD* quad, int32_t anchor, float dx, float dy) {
    if (quad) quad->fSetHotSpot(anchor, dx, dy);
}

void KC_QUAD::fSetCornerColors(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3) {
    if (!mVertices || mVertexCount < 4) return;
    mVertices[0].color = c0;
    mVertices[1].color = c1;
    mVertices[2].color = c2;
    mVertices[3].color = c3;
}

uint32_t KC_QUAD::fGetVertexColor(int32_t index) const {
    if (!mVertices || index < 0 || index >= mVertexCount) return 0;
    return mVertices[index].color;
}

void KC_QUAD::fSetAlpha(float a) {
    if (!mVertices || mVertexCount < 1) return;
    // For example, 0.5 gives 127 (truncated from 127.5). The RGB comes from vertex 0 and goes to
    // all four vertices.
    const uint32_t alpha = uint32_t(std::clamp(a, 0.0f, 1.0f) * 255.0f) & 0xFF;
    fSetColor((mVertices[0].color & 0x00FFFFFFu) | alpha << 24);
}

void KC_QUAD::fDrawRegion(float x, float y, float a, float b, float c, float d, int32_t w, int32_t h) {
    // The z position is kept.
    if (mTransform) mTransform->fSetPos(x, y, mTransform->mPosition.z);
    fSetUV(a, b, c, d);
    fSetSize(w, h);
    // The top-left anchor makes (x, y) the top-left corner; the pivot, UVs and size stay changed
    // for later draws.
    fSetHotSpot(kANCHOR_TOP_LEFT);
    fDraw();
}

// The quad's own vertices are overwritten and drawn with its own transform, parents ignored.
void KC_QUAD::fDrawVertices(const KS_CORNER corners[4]) {
    if (!mVertices || mVertexCount < 4) return;
    for (int i = 0; i < 4; ++i) {
        mVertices[i].x = corners[i].x;
        mVertices[i].y = corners[i].y;
        mVertices[i].fSetUV(corners[i].u, corners[i].v);
        mVertices[i].color = corners[i].color;
    }
    fDrawWith();
}

void KC_QUAD::fGetCorners(KS_VEC2& out0, KS_VEC2& out1, KS_VEC2& out2, KS_VEC2& out3) const {
    KS_VEC2* outs[4] = {&out0, &out1, &out2, &out3};
    KS_TRANSFORM3 absolute;
    if (mTransform) mTransform->fGetAbsolute(absolute);
    for (int i = 0; i < 4; ++i) {
        float x = 0.0f, y = 0.0f;
        if (mVertices && i < mVertexCount) {
            // The pivot is removed, the point is rotated by the z rotation and then moved to the
            // position. A missing vertex counts as (0, 0) before rotation.
            x = mVertices[i].x - absolute.mPivot.x;
            y = mVertices[i].y - absolute.mPivot.y;
        }
        fRotatePoint(0.0f, 0.0f, x, y, absolute.mRotation.z);
        outs[i]->fSet(x + absolute.mPosition.x, y + absolute.mPosition.y);
    }
}

}  // namespace KEL
