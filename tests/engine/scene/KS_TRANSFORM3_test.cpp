/*
 * Checks KS_TRANSFORM3, which holds a position, pivot, rotation and scale with an optional parent
 * pointer, and KS_TRANSFORM3_AUTO, which places a transform at a fraction of a shared screen size.
 * fGetAbsolute walks the parent chain and folds each parent's position, rotation and scale into
 * the child. fCombineUnscaled folds in one parent without scaling the child's offset. Other cases
 * cover the twelve-number text form, points taken into local space, the world matrix,
 * interpolation and the screen-fraction loader, whose static screen size is set back to 1024 by
 * 768 at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <pugixml.hpp>

#include "engine/scene/KS_TRANSFORM3.h"
#include "engine/scene/KS_TRANSFORM3_AUTO.h"
#include "engine/util/KS_MATRIX.h"

using namespace KEL;

namespace {
constexpr float kPI = std::numbers::pi_v<float>;
}

// Worked values: the child's offset (10, 0) is scaled by 2 to (20, 0), turned by pi/2 to (0, 20)
// and added to the parent's (100, 100), giving (100, 120). The child's pivot plays no part in the
// position.
TEST(KS_TRANSFORM3, ParentChainsCombineScaleOffsetAndRotation) {
    KS_TRANSFORM3 parent, child;
    parent.fSetPos(100, 100, 7);
    parent.fSetAngle(kPI / 2);
    parent.fSetScale(2, 2, 2);
    child.fSetPos(10, 0, 5);
    child.mPivot.fSet(3, 4, 0);
    child.mParent = &parent;

    KS_TRANSFORM3 absolute;
    child.fGetAbsolute(absolute);
    EXPECT_NEAR(absolute.mPosition.x, 100.0f, 1e-4f);
    EXPECT_NEAR(absolute.mPosition.y, 120.0f, 1e-4f);
    EXPECT_EQ(absolute.mPosition.z, 5.0f) << "position z never combines";
    EXPECT_FLOAT_EQ(absolute.mRotation.z, kPI / 2);
    EXPECT_EQ(absolute.mScale, KS_VEC3(2, 2, 2));
    EXPECT_EQ(absolute.mPivot, KS_VEC3(3, 4, 0)) << "pivots never combine";
    // The result keeps the child's parent pointer rather than clearing it.
    EXPECT_EQ(absolute.mParent, &parent);

    // A grandparent moves and turns the whole chain: worked by hand,
    // parent absolute = (50 + -100, 0 + 100) = (-50, 100) after turning
    // (100, 100) by pi/2 about (50, 0), angle pi; child (10, 0) scaled by 2
    // and turned by pi about (-50, 100) lands at (-70, 100).
    KS_TRANSFORM3 grandparent;
    grandparent.fSetPos(50, 0, 0);
    grandparent.fSetAngle(kPI / 2);
    parent.mParent = &grandparent;
    child.fGetAbsolute(absolute);
    EXPECT_NEAR(absolute.mPosition.x, -70.0f, 1e-3f);
    EXPECT_NEAR(absolute.mPosition.y, 100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(absolute.mRotation.z, kPI);

    // Skipping flags act on the last step only.
    child.fGetAbsolute(absolute, true, true, true);
    EXPECT_EQ(absolute.mPosition, KS_VEC3(10, 0, 5));
}

TEST(KS_TRANSFORM3, ParentlessAbsoluteAndCopyRules) {
    KS_TRANSFORM3 t;
    t.mLead = 77;
    t.fSetPos(1, 2, 3);
    KS_TRANSFORM3 absolute;
    t.fGetAbsolute(absolute);
    EXPECT_EQ(absolute.mLead, 77u) << "a parentless transform is returned whole";
    EXPECT_EQ(absolute.mPosition, KS_VEC3(1, 2, 3));

    KS_TRANSFORM3 parent, copy;
    t.mParent = &parent;
    copy.mLead = 5;
    // fCopy takes the values and the parent pointer but leaves the destination's mLead as it was,
    // so it stays 5 and does not become 77.
    copy.fCopy(t);
    EXPECT_EQ(copy.mLead, 5u);
    EXPECT_EQ(copy.mParent, &parent);
    EXPECT_EQ(copy.mPosition, t.mPosition);
}

TEST(KS_TRANSFORM3, TwelveNumberTextForm) {
    KS_TRANSFORM3 t;
    // Thirteen numbers with doubled spaces: the first twelve fill position, pivot, rotation and
    // scale in that order.
    t.fFromString("1  2 3 4 5   6 7 8 9 10 11 12 13");
    EXPECT_EQ(t.mPosition, KS_VEC3(1, 2, 3));
    EXPECT_EQ(t.mPivot, KS_VEC3(4, 5, 6));
    EXPECT_EQ(t.mRotation, KS_VEC3(7, 8, 9));
    EXPECT_EQ(t.mScale, KS_VEC3(10, 11, 12));

    KS_TRANSFORM3 parent;
    t.mParent = &parent;
    // A short list clears the parent pointer as well as the values.
    t.fFromString("1 2 3 4 5 6 7 8 9 10 11");
    EXPECT_EQ(t.mPosition, KS_VEC3(0, 0, 0)) << "eleven numbers give the identity";
    EXPECT_EQ(t.mScale, KS_VEC3(1, 1, 1));
    EXPECT_EQ(t.mParent, nullptr);

    // Leading and trailing spaces are accepted.
    t.fFromString(" 5 0 0  0 0 0 0 0 0 1 1 1 ");
    EXPECT_EQ(t.mPosition.x, 5.0f);
    // A null text resets the transform too, so x drops from 5 back to 0.
    t.fFromString(static_cast<const char*>(nullptr));
    EXPECT_EQ(t.mPosition.x, 0.0f);
}

TEST(KS_TRANSFORM3, LocalPointsAndWorldMatrix) {
    KS_TRANSFORM3 t;
    t.fSetPos(100, 50, 0);
    t.mPivot.fSet(10, 10, 0);
    float x = 110, y = 60;
    // The point minus the position plus the pivot: (110, 60) - (100, 50) + (10, 10) = (20, 20).
    // fPointToLocalOrigin skips the pivot and gives 10.
    t.fPointToLocalPivot(x, y);
    EXPECT_FLOAT_EQ(x, 20.0f);
    EXPECT_FLOAT_EQ(y, 20.0f);
    x = 110, y = 60;
    t.fPointToLocalOrigin(x, y);
    EXPECT_FLOAT_EQ(x, 10.0f);

    t.fSetScale(2, 2, 1);
    KS_MATRIX world;
    world.fApplyTransform(t);
    // The pivot (10, 10) is pushed through the matrix by hand in row-vector form with z = 0.
    // Scaling by 2 about the pivot leaves the pivot itself on the position.
    const float px = 10 * world.m[0] + 10 * world.m[4] + world.m[12];
    const float py = 10 * world.m[1] + 10 * world.m[5] + world.m[13];
    EXPECT_FLOAT_EQ(px, 100.0f) << "the pivot lands on the position";
    EXPECT_FLOAT_EQ(py, 50.0f);
}

TEST(KS_TRANSFORM3, CombiningUnscaledOffsetsThenTurnsAboutTheParent) {
    KS_TRANSFORM3 parent, child;
    parent.fSetPos(100, 50, 0);
    parent.mRotation.z = kPI / 2;
    parent.fSetScale(2, 3, 1);
    child.fSetPos(10, 0, 0);
    child.mRotation.z = 0.25f;
    // The offset (10, 0) is not scaled by the parent's (2, 3); it is turned by pi/2 to (0, 10) and
    // added to (100, 50), giving (100, 60). Rotations add, and the child, whose scale is 1, ends
    // with the parent's scale.
    child.fCombineUnscaled(parent);
    EXPECT_NEAR(child.mPosition.x, 100.0f, 1e-4f);
    EXPECT_NEAR(child.mPosition.y, 60.0f, 1e-4f);
    EXPECT_FLOAT_EQ(child.mScale.x, 2.0f);
    EXPECT_FLOAT_EQ(child.mScale.y, 3.0f);
    EXPECT_FLOAT_EQ(child.mRotation.z, kPI / 2 + 0.25f);

    // The position as a point, written into the caller's record.
    child.fSetPos(12.75f, -3.5f, 0);
    KS_POINT at;
    // The returned reference is the caller's record, and coordinates are cut toward zero: 12.75
    // becomes 12 and -3.5 becomes -3.
    EXPECT_EQ(&child.fGetPosPoint(at), &at);
    EXPECT_EQ(at, KS_POINT(12, -3));
}

TEST(KS_TRANSFORM3, LerpTransformKeepsEqualValuesAndTheParent) {
    KS_TRANSFORM3 a, b, out, parent;
    b.fSetPos(10, 0, 0);
    out.mParent = &parent;
    out.mPosition.y = 99;  // equal in a and b: left alone
    // At t = 0.5, x goes halfway from 0 to 10. y is 0 at both ends, so out keeps the 99 already in
    // it.
    fLerpTransform(out, a, b, 0.5f);
    EXPECT_FLOAT_EQ(out.mPosition.x, 5.0f);
    EXPECT_FLOAT_EQ(out.mPosition.y, 99.0f);
    fLerpTransform(out, a, b, 1.0f);
    // At t = 1, y is written with b's 0 even though a and b agree, and out still keeps its parent
    // pointer.
    EXPECT_FLOAT_EQ(out.mPosition.y, 0.0f);
    EXPECT_EQ(out.mParent, &parent);
}

TEST(KS_TRANSFORM3_AUTO, FractionsOfTheScreen) {
    pugi::xml_document doc;
    doc.load_string("<t auto_x=\"0.5\">0 0 0 0 0 0 0 0 0 1 1 1</t><u auto_y=\"0.25\">9 9 0 0 0 0 0 0 0 1 1 1</u>");
    KS_TRANSFORM3_AUTO t;
    t.fLoad(doc.child("t"));
    // No screen size has been set here, so 0.5 of x gives 512 and 0.25 of y gives 192, fitting
    // 1024 by 768. The text's x of 9 stays wherever no auto_x is given.
    EXPECT_EQ(t.mPosition.x, 512.0f);
    EXPECT_EQ(t.mPosition.y, 0.0f);
    // An absent auto_y leaves mAutoY at 0 and keeps the text's y.
    EXPECT_EQ(t.mAutoY, 0.0f);

    KS_TRANSFORM3_AUTO u(doc.child("u"));
    EXPECT_EQ(u.mPosition.x, 9.0f);
    EXPECT_EQ(u.mPosition.y, 192.0f);

    // The screen size is static and shared. fSetAuto uses 800 by 600 here, and the last line
    // restores 1024 by 768 so other tests see the sizes used above.
    KS_TRANSFORM3_AUTO::fSetScreenSize(800, 600);
    u.fSetAuto(0.5f, 0.5f);
    EXPECT_EQ(u.mPosition.x, 400.0f);
    EXPECT_EQ(u.mPosition.y, 300.0f);
    KS_TRANSFORM3_AUTO::fSetScreenSize(1024, 768);
}
