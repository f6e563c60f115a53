/*
 * Tests KC_QUAD, a four-vertex textured rectangle, and a bare KC_MESH, against the fixture's
 * renderer and recording device. A quad's size, texture coordinates and pivot come from its
 * texture, a grid cell or an atlas region, and the pixel-based calls have nothing to work from
 * without a texture. Its transform may be owned or borrowed: a null transform makes the quad
 * create its own, a swapped-in one is not freed, and copying deep-copies an owned one. The draw
 * calls sit between fBeginFrame and fEndFrame, where requests sharing a texture and state end as
 * one device draw, while fDrawImmediate draws at once.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/render/KC_TEXTURE.h"
#include "engine/scene/KC_QUAD.h"

using namespace KEL;

namespace {

class QuadTest : public scenetest::SceneFixture {
protected:
    // Checks one vertex's u and v, naming the vertex in any failure.
    void fExpectUV(const KC_QUAD& quad, int vertex, float u, float v) {
        EXPECT_FLOAT_EQ(quad.mVertices[vertex].u, u) << "vertex " << vertex;
        EXPECT_FLOAT_EQ(quad.mVertices[vertex].v, v) << "vertex " << vertex;
    }
};

}  // namespace

TEST_F(QuadTest, QuadFromATextureAndGridFrames) {
    KC_TEXTURE* sheet = mRender.fCreateTexture(256, 128);
    KC_QUAD quad;
    quad.fInit(sheet, nullptr);
    // Without a grid the quad takes the whole texture's size.
    EXPECT_EQ(quad.fGetWidth(), 256.0f);
    EXPECT_EQ(quad.fGetHeight(), 128.0f);
    // Vertices run top-left, top-right, bottom-right, bottom-left, so u and v go 0,0 then 1,0, 1,1
    // and 0,1.
    fExpectUV(quad, 0, 0, 0);
    fExpectUV(quad, 1, 1, 0);
    fExpectUV(quad, 2, 1, 1);
    fExpectUV(quad, 3, 0, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(quad.fGetVertexColor(i), 0xFFFFFFFFu);
    KS_RENDER_STATE drawn;
    drawn.blend = 1;
    drawn.filter = KS_RENDER_STATE::kFILTER_ANISOTROPIC;
    drawn.textured = 1;
    drawn.primitive = KS_RENDER_STATE::kTRIANGLES;
    EXPECT_EQ(quad.mState, drawn) << "blended, anisotropic, textured triangles";
    EXPECT_TRUE(quad.fOwnsTransform()) << "a null transform gives an own one";

    // With the last argument true the quad is resized to one cell, 256 / 4 = 64 by 128 / 2 = 64;
    // cell 5 is column 1, row 1.
    quad.fSetFrame(4, 2, 5, true);
    fExpectUV(quad, 0, 0.25f, 0.5f);
    fExpectUV(quad, 2, 0.5f, 1.0f);
    EXPECT_EQ(quad.fGetWidth(), 64.0f);
    EXPECT_EQ(quad.fGetHeight(), 64.0f);
    quad.fSetFrame(4, 2, 6, true);
    EXPECT_EQ(quad.fGetWidth(), 64.0f) << "another cell keeps the cell size";
    quad.fSetFrame(0, 2, 1, true);  // no columns: nothing
    // The UVs still show cell 6, column 2 of row 1, at 0.5 and 0.5.
    fExpectUV(quad, 0, 0.5f, 0.5f);

    quad.fSetSize(100, 50);
    // Hot spot 4 puts the pivot at the centre of the 100 by 50 quad.
    quad.fSetHotSpot(4);
    EXPECT_EQ(quad.mTransform->mPivot, KS_VEC3(50, 25, 0));
    // Hot spot 9 is not acted on: the pivot stays at the centre.
    quad.fSetHotSpot(9, 3, 3);
    EXPECT_EQ(quad.mTransform->mPivot, KS_VEC3(50, 25, 0));
    // Hot spot 8 anchors the lower-right corner, 100 and 50, and adds the offsets to give 101 and
    // 52.
    quad.fSetHotSpot(8, 1, 2);
    EXPECT_EQ(quad.mTransform->mPivot, KS_VEC3(101, 52, 0));

    // A zero y scale takes the x value, so 2, 0, 1 becomes 2, 2, 1.
    quad.fSetScale(2, 0, 1);
    EXPECT_EQ(quad.mTransform->mScale, KS_VEC3(2, 2, 1));
}

TEST_F(QuadTest, RegionsMapTexelsStraightAndTurned) {
    KC_TEXTURE* atlas = mRender.fCreateTexture(64, 64);
    KS_TEXTURE_REGION region;
    region.mTexture = atlas;
    region.mWidth = 32;
    region.mHeight = 32;
    // The region covers the right half of the top half of the 64 by 64 atlas.
    region.mLeft = 0.5f;
    region.mTop = 0.0f;
    region.mRight = 1.0f;
    region.mBottom = 0.5f;
    KC_QUAD quad;
    quad.fInitEmpty();
    ASSERT_EQ(quad.fSetupFromRegion(&region, nullptr), 1);
    fExpectUV(quad, 0, 0.5f, 0.0f);
    fExpectUV(quad, 2, 1.0f, 0.5f);

    // A turned region maps vertex 0 to the region's lower-left at 0.5, 0.5 and vertex 2 to its
    // upper-right at 1, 0.
    region.mRotated = 1;
    ASSERT_EQ(quad.fSetupFromRegion(&region, nullptr), 1);
    fExpectUV(quad, 0, 0.5f, 0.5f);
    fExpectUV(quad, 2, 1.0f, 0.0f);

    KC_QUAD copy;
    copy.fInitCopy(quad);
    for (int i = 0; i < 4; ++i) fExpectUV(copy, i, quad.mVertices[i].u, quad.mVertices[i].v);
    EXPECT_EQ(copy.fGetWidth(), quad.fGetWidth());
    EXPECT_NE(copy.mTransform, quad.mTransform) << "an owned transform is deep-copied";

    // A null region and a default-constructed one both return -1 before touching the quad, so the
    // atlas set above stays.
    EXPECT_EQ(quad.fSetupFromRegion(nullptr, nullptr), -1);
    KS_TEXTURE_REGION empty;
    EXPECT_EQ(quad.fSetupFromRegion(&empty, nullptr), -1);
    EXPECT_EQ(quad.mTexture, atlas) << "a failed set-up changes nothing";
}

TEST_F(QuadTest, TransformOwnershipAndMissingTextures) {
    KC_QUAD quad;
    quad.fInitEmpty();
    quad.fSetTransform(nullptr);
    quad.fSetTransform(nullptr);  // the first own transform is freed (checked by the leak sanitizer)
    KS_TRANSFORM3* own = quad.mTransform;
    // Passing the transform already in place must not free it.
    quad.fSetTransform(own);
    EXPECT_EQ(quad.mTransform, own) << "setting the current transform again keeps it";
    EXPECT_TRUE(quad.fOwnsTransform());

    KS_TRANSFORM3 borrowed;
    // The owned transform is handed back to the caller, which must delete it.
    KS_TRANSFORM3* previous = quad.fSwapTransform(&borrowed);
    EXPECT_EQ(previous, own);
    EXPECT_FALSE(quad.fOwnsTransform()) << "a swapped-in transform is not ours to free";
    delete previous;
    // With a borrowed transform in place, the swap hands back null rather than the borrowed
    // pointer.
    EXPECT_EQ(quad.fSwapTransform(nullptr), nullptr);

    // Without a texture the pixel-based calls do nothing.
    quad.fSetSize(10, 10);
    quad.fResetUV();
    quad.fSetUVPixels(0, 0, 5, 5);
    quad.fSetSizeScaled(2, 2);
    // None of the three calls has a texture to measure by, so the size set by hand stays 10.
    EXPECT_EQ(quad.fGetWidth(), 10.0f);
    // A quad accepts a null texture, returning 1, and is then drawn untextured.
    EXPECT_EQ(quad.fSetTexture(nullptr), 1);
    EXPECT_EQ(quad.mState.textured, 0);
    EXPECT_EQ(quad.fInitFromTexture(nullptr, nullptr), -1) << "no texture is told, not taken as set up";
    EXPECT_EQ(quad.fGetWidth(), 10.0f);

    quad.fSetColor(0xFF102030);
    // Alpha is clamped to 0 to 1 and scaled into the top byte, keeping the colour bits 102030: -1
    // gives 0x00, 0.5 gives 0x7F and 7 gives 0xFF.
    quad.fSetAlpha(-1.0f);
    EXPECT_EQ(quad.fGetVertexColor(3), 0x00102030u);
    quad.fSetAlpha(0.5f);
    EXPECT_EQ(quad.fGetVertexColor(0), 0x7F102030u);
    quad.fSetAlpha(7.0f);
    EXPECT_EQ(quad.fGetVertexColor(1), 0xFF102030u);

    KC_MESH bare;
    // A bare mesh rejects a null texture with -1, unlike the quad, and reports itself empty.
    EXPECT_EQ(bare.fSetTexture(nullptr), -1);
    EXPECT_TRUE(bare.fIsEmpty());
}

TEST_F(QuadTest, DrawingUsesTheRightWorldTransform) {
    KC_TEXTURE* texture = mRender.fCreateTexture(32, 32);
    KS_TRANSFORM3 parent;
    parent.fSetPos(100, 0, 0);
    KC_QUAD quad;
    quad.fInit(texture, nullptr);
    quad.mTransform->fSetPos(10, 20, 0);
    // The parent at x 100 plus the local x 10 gives a world x of 110 when parents count.
    quad.mTransform->mParent = &parent;
    ASSERT_EQ(mRender.fBeginFrame(), 1);

    quad.fDraw();
    EXPECT_FLOAT_EQ(mRender.fGetWorld().m[12], 110.0f) << "fDraw places with the parents";
    quad.fDrawWith();
    EXPECT_FLOAT_EQ(mRender.fGetWorld().m[12], 10.0f) << "fDrawWith ignores them";
    // fDrawAt draws at the given position and scale without writing them into the transform.
    quad.fDrawAt(300, 400, 0, 1, 1);
    EXPECT_FLOAT_EQ(mRender.fGetWorld().m[12], 300.0f);
    EXPECT_FLOAT_EQ(mRender.fGetWorld().m[13], 400.0f);
    EXPECT_EQ(quad.mTransform->mPosition, KS_VEC3(10, 20, 0)) << "fDrawAt leaves the transform alone";
    EXPECT_EQ(mRender.fGetRequestCount(), 3);

    // fDrawRegion resizes the quad to 16 by 16, zeroes the pivot and draws at 5, 6 under the
    // parent, so the world x is 105.
    quad.fDrawRegion(5, 6, 0, 0, 0.5f, 0.5f, 16, 16);
    EXPECT_EQ(quad.fGetWidth(), 16.0f);
    EXPECT_EQ(quad.mTransform->mPivot.x, 0.0f);
    EXPECT_FLOAT_EQ(mRender.fGetWorld().m[12], 105.0f);
    mRender.fEndFrame();
    EXPECT_EQ(mDevice->mDrawCalls, 1) << "one texture and state: one batch";

    KS_VEC2 c0, c1, c2, c3;
    // The corners follow from that draw: top-left at 105, 6 and bottom-right 16 further on each
    // axis, at 121, 22.
    quad.fGetCorners(c0, c1, c2, c3);
    EXPECT_EQ(c0, KS_VEC2(105, 6));
    EXPECT_EQ(c2, KS_VEC2(121, 22));
}

TEST_F(QuadTest, RegionsCornersAndVerticesSetByHand) {
    KC_TEXTURE* atlas = mRender.fCreateTexture(64, 64);
    KS_TEXTURE_REGION region;
    region.mTexture = atlas;
    region.mWidth = 32;
    region.mHeight = 16;
    region.mLeft = 0.5f;
    region.mRight = 1.0f;
    region.mBottom = 0.25f;
    KC_QUAD quad;
    quad.fInitEmpty();
    // A region brings its texture, its pixel size and its UV bounds; mTop is not set here and the
    // origin's v comes out 0.
    quad.fSetRegion(&region);
    EXPECT_EQ(quad.mTexture, atlas);
    EXPECT_EQ(quad.fGetWidth(), 32.0f);
    EXPECT_EQ(quad.fGetHeight(), 16.0f);
    EXPECT_EQ(quad.mRegionOrigin, KS_VEC2(0.5f, 0.0f));
    EXPECT_EQ(quad.mRegionEnd, KS_VEC2(1.0f, 0.25f));
    quad.fSetRegion(nullptr);
    EXPECT_EQ(quad.mTexture, atlas) << "no region changes nothing";

    quad.fSetUVRect(0.25f, 0.25f, 0.75f, 0.75f);
    // fSetUV works inside the rectangle set by fSetUVRect, so 0 maps to 0.25 and 1 to 0.75.
    quad.fSetUV(0, 0, 1, 1);
    fExpectUV(quad, 0, 0.25f, 0.25f);
    fExpectUV(quad, 2, 0.75f, 0.75f);

    // Corner colours are given in vertex order, so vertex i gets i + 1.
    quad.fSetCornerColors(1, 2, 3, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(quad.fGetVertexColor(i), uint32_t(i + 1));

    quad.fSetTransform(nullptr);
    // Hot spot 8 on the 32 by 16 quad, plus offsets 1 and 2, gives the pivot 33, 18.
    KC_QUAD::fSetHotSpotEx(&quad, 8, 1, 2);
    EXPECT_EQ(quad.mTransform->mPivot, KS_VEC3(33, 18, 0));
    // The static form is also called with a null quad, which must return without failing.
    KC_QUAD::fSetHotSpotEx(nullptr, 8);

    // Each corner lists x, y, u, v and colour, in vertex order.
    const KC_QUAD::KS_CORNER corners[4] = {
        {0, 0, 0, 0, 0xFF000001}, {8, 0, 1, 0, 0xFF000002}, {8, 8, 1, 1, 0xFF000003}, {0, 8, 0, 1, 0xFF000004}};
    ASSERT_EQ(mRender.fBeginFrame(), 1);
    // Drawing from corners writes them into the quad's own vertices, as the checks after the frame
    // show, and makes one request.
    quad.fDrawVertices(corners);
    EXPECT_EQ(mRender.fGetRequestCount(), 1);
    mRender.fEndFrame();
    EXPECT_EQ(quad.mVertices[2].x, 8.0f);
    EXPECT_EQ(quad.mVertices[2].y, 8.0f);
    fExpectUV(quad, 1, 1.0f, 0.0f);
    EXPECT_EQ(quad.fGetVertexColor(3), 0xFF000004u);
}

TEST_F(QuadTest, AMeshMakesItsTransformOnDemandAndDrawsAtOnce) {
    KC_MESH bare;
    bare.fSetScaleX(3);  // no transform yet: nothing
    // fEnsureTransform creates and owns a transform only when none exists.
    bare.fEnsureTransform();
    ASSERT_NE(bare.mTransform, nullptr);
    EXPECT_TRUE(bare.fOwnsTransform());
    KS_TRANSFORM3* made = bare.mTransform;
    bare.fEnsureTransform();
    EXPECT_EQ(bare.mTransform, made) << "an existing transform stays";
    // With a transform in place the scale setter now takes effect.
    bare.fSetScaleX(3);
    EXPECT_EQ(made->mScale.x, 3.0f);

    KC_QUAD quad;
    quad.fInit(mRender.fCreateTexture(16, 16), nullptr);
    const uint32_t colour = 0xFF405060;
    quad.fSetColorRef(colour);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(quad.fGetVertexColor(i), colour);
    quad.mTransform->fSetPos(30, 40, 0);
    ASSERT_EQ(mRender.fBeginFrame(), 1);
    // Clearing the recorded draws first leaves only what fDrawImmediate sends.
    mDevice->mDraws.clear();
    quad.fDrawImmediate();
    ASSERT_EQ(mDevice->mDraws.size(), 1u) << "drawn at once, not batched";
    EXPECT_FLOAT_EQ(mRender.fGetWorld().m[12], 30.0f);
    mRender.fEndFrame();
}
