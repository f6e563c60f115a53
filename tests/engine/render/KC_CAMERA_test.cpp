/*
 * Checks KC_CAMERA's placement for a screen size, how it normalises its look, right and up axes
 * and keeps them orthonormal through turns, and KC_VERTEX_ARRAY's in-place edits of an attached
 * vertex buffer and its copying into owned storage.
 */
#include "engine/render/KC_CAMERA.h"
#include "engine/render/KC_VERTEX_ARRAY.h"

#include <gtest/gtest.h>

using namespace KEL;

// The camera for 1024 x 768 sits over the screen centre (512, 384) at a positive z.
TEST(KC_CAMERA, FitsTheScreenAndNormalisesTheLook) {
    KC_CAMERA camera(1024, 768);
    EXPECT_NEAR(camera.fGetPosition()->x, 512.0f, 1e-3f);
    EXPECT_NEAR(camera.fGetPosition()->y, 384.0f, 1e-3f);
    EXPECT_NEAR(camera.fGetPosition()->z, 927.06f, 0.01f);
    // The screen centre lands on the view axis.
    const KS_MATRIX& m = camera.fGetMatrix();
    // Transforms the point (512, 384, 1) as a row vector, x * m[0] + y * m[4] + z * m[8] + m[12],
    // to get its view-space x and y.
    const float x = 512 * m.m[0] + 384 * m.m[4] + 1 * m.m[8] + m.m[12];
    const float y = 512 * m.m[1] + 384 * m.m[5] + 1 * m.m[9] + m.m[13];
    EXPECT_NEAR(x, 0.0f, 1e-3f);
    EXPECT_NEAR(y, 0.0f, 1e-3f);

    KC_CAMERA other(1024, 768);
    // A look of (0, 0, 2) is normalised, so the matrix equals the fresh camera's.
    other.fSetLook(0, 0, 2);
    EXPECT_EQ(other.fGetMatrix(), camera.fGetMatrix());
    other.fSetRight(5, 5, 5);  // the right axis follows from up and look
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(other.fGetMatrix().m[i], camera.fGetMatrix().m[i], 1e-4f);
    other.fYaw(0.3f);
    // fResetAxes with these arguments gives back the fresh camera's matrix, undoing the yaw.
    other.fResetAxes(1, 2, 3);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(other.fGetMatrix().m[i], camera.fGetMatrix().m[i], 1e-4f);
    other.fSetX(0);
    EXPECT_EQ(other.fGetMatrix().fAt(3, 0), 0.0f);
}

TEST(KC_CAMERA, TurningKeepsAxesOrthonormal) {
    KC_CAMERA camera(800, 600);
    camera.fRotate(0.4f, -0.2f, 1.1f);
    camera.fPitch(0.3f);
    camera.fRoll(-0.7f);
    const KS_VEC3 l = camera.fGetLook(), u = camera.fGetUp(), r = camera.fGetRight();
    EXPECT_NEAR(l.fLength(), 1.0f, 1e-5f);
    EXPECT_NEAR(KS_VEC3::fDot(l, u), 0.0f, 1e-5f);
    EXPECT_NEAR(KS_VEC3::fDot(l, r), 0.0f, 1e-5f);
    EXPECT_NEAR(KS_VEC3::fDot(u, r), 0.0f, 1e-5f);
}

TEST(KC_VERTEX_ARRAY, EditsEveryVertexAndCopies) {
    KS_VERTEX v[3];
    v[0].fSetPos(0, 0, 0);
    v[1].fSetPos(2, 0, 0);
    v[2].fSetPos(2, 4, 0);
    KC_VERTEX_ARRAY a;
    EXPECT_TRUE(a.fIsEmpty());
    a.fAttach(v, 3);
    a.fSetColor(0x11223344u);
    EXPECT_EQ(a.fGetColor(), 0x11223344u);
    // Scales about (1, 1, 0) by (2, 2, 1): v[2] at (2, 4) becomes 1 + (2 - 1) * 2 = 3 and 1 + (4 -
    // 1) * 2 = 7, while v[0] goes to (-1, -1).
    a.fScale(1, 1, 0, 2, 2, 1);
    EXPECT_EQ(v[2].x, 3.0f);
    EXPECT_EQ(v[2].y, 7.0f);
    // Moving by 1 brings v[0]'s x from -1 back to 0.
    a.fMove(1, 0, 0);
    EXPECT_EQ(v[0].x, 0.0f);
    v[1].fSetUV(1, 1);
    // UVs scale about (0.5, 0.5): u 1 becomes 0.5 + (1 - 0.5) * 2 = 1.5, and the move then adds
    // 0.5.
    a.fScaleUV(0.5f, 0.5f, 2, 2);
    EXPECT_EQ(v[1].u, 1.5f);
    a.fMoveUV(0.5f, 0);
    EXPECT_EQ(v[1].u, 2.0f);
    // For three vertices, indices outside 0 to 2 give nullptr.
    EXPECT_EQ(a.fGetVertex(3), nullptr);
    EXPECT_EQ(a.fGetVertex(-1), nullptr);
    EXPECT_EQ(a.fGetVertex(2), &v[2]);

    uint16_t indices[3] = {0, 1, 2};
    a.fSetIndices(indices, 3);
    KC_VERTEX_ARRAY copy;
    // fCopy returns the storage holding the copied vertices, and copy.mVertices points into it.
    const KC_VERTEX_ARRAY::KS_STORAGE storage = copy.fCopy(a);
    ASSERT_EQ(copy.mVertices, storage.mVertices.get());
    EXPECT_EQ(copy.mVertices[2].y, 7.0f);
    EXPECT_EQ(copy.mIndices[2], 2);
    EXPECT_EQ(copy.fCloseLoop()->x, copy.mVertices[0].x);
}
