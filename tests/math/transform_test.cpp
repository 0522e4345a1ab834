#include <gtest/gtest.h>

#include <numbers>

#include "engine/math/transform.h"

using namespace KOR;

namespace {
const float PI = std::numbers::pi_v<float>;
}

TEST(Transform, DefaultsAndSetters) {
    KC_TRANSFORM t;
    EXPECT_EQ(t.scale, KC_VEC3(1, 1, 1));
    EXPECT_EQ(t.position, KC_VEC3(0, 0, 0));
    EXPECT_EQ(t.parent, nullptr);
    t.fSetPosition(3, 4, 5);
    t.fMove(1, -1);
    EXPECT_EQ(t.position, KC_VEC3(4, 3, 5));
    EXPECT_EQ(t.fGetPosition().x, 4.0f);
    EXPECT_EQ(t.fGetPosition().y, 3.0f);
}

TEST(Transform, WorldComposesScalePositionAndRotationOfAncestors) {
    KC_TRANSFORM parent;
    parent.fSetPosition(100, 100, 0);
    parent.fSetScale(2, 2, 1);
    parent.fSetRotation(0, 0, PI / 2);
    parent.pivot = {50, 50, 0};  // the parent's pivot plays no part in its children
    KC_TRANSFORM child;
    child.fSetPosition(10, 0, 7);
    child.fSetRotation(0, 0, 0.25f);
    child.pivot = {3, 4, 0};
    child.parent = &parent;

    KC_TRANSFORM world = child.fGetWorld();
    EXPECT_NEAR(world.position.x, 100.0f, 1e-4);
    EXPECT_NEAR(world.position.y, 120.0f, 1e-4);
    EXPECT_EQ(world.position.z, 7.0f);  // depth is neither scaled nor moved
    EXPECT_FLOAT_EQ(world.rotation.z, PI / 2 + 0.25f);
    EXPECT_EQ(world.scale, KC_VEC3(2, 2, 1));
    EXPECT_EQ(world.pivot, KC_VEC3(3, 4, 0));

    // Two levels: the grandparent's translation carries through.
    KC_TRANSFORM root;
    root.fSetPosition(1000, 0, 0);
    parent.parent = &root;
    EXPECT_NEAR(child.fGetWorld().position.x, 1100.0f, 1e-3);
    // The node itself is untouched.
    EXPECT_EQ(child.position, KC_VEC3(10, 0, 7));
}

TEST(Transform, ToLocalMapsPointsIntoTheNodesBox) {
    KC_TRANSFORM n;
    n.fSetPosition(200, 150, 0);
    n.pivot = {32, 16, 0};
    n.fSetScale(2, 3, 1);
    KC_VEC2 own = n.fToLocal(n.fGetPosition());
    EXPECT_EQ(own.x, 64.0f);
    EXPECT_EQ(own.y, 48.0f);

    // A quarter turn: a point right of the position lies below it in the node's own frame.
    n.fSetScale(1, 1, 1);
    n.fSetRotation(0, 0, PI / 2);
    KC_VEC2 p = n.fToLocal(KC_VEC2(200, 160));
    EXPECT_NEAR(p.x, 32.0f + 10.0f, 1e-4);
    EXPECT_NEAR(p.y, 16.0f, 1e-4);
}

TEST(Transform, RotatePointTurnsClockwiseOnScreenAndTruncatesIntegers) {
    float x = 20, y = 10;
    fRotatePoint(10.0f, 10.0f, x, y, PI / 2);
    EXPECT_NEAR(x, 10.0f, 1e-5);
    EXPECT_NEAR(y, 20.0f, 1e-5);  // y grows downward: a quarter turn clockwise

    float ux = 1.0f / 3.0f, uy = 2.0f / 3.0f;
    fRotatePoint(5.0f, 5.0f, ux, uy, 0.0f);
    EXPECT_EQ(ux, 1.0f / 3.0f);  // exactly zero: untouched, no rounding
    EXPECT_EQ(uy, 2.0f / 3.0f);

    int ix = 10, iy = 0;
    fRotatePoint(0, 0, ix, iy, PI / 4);  // (7.07, 7.07)
    EXPECT_EQ(ix, 7);
    EXPECT_EQ(iy, 7);
    ix = -10, iy = 0;
    fRotatePoint(0, 0, ix, iy, PI / 4);  // (-7.07, -7.07): toward zero
    EXPECT_EQ(ix, -7);
    EXPECT_EQ(iy, -7);
}

TEST(Transform, ObjectMatrixMovesPivotRotatesScalesThenTranslates) {
    KC_TRANSFORM n;
    n.pivot = {32, 16, 0};
    n.fSetPosition(100, 100, 0);
    KC_MATRIX m = fObjectMatrix(n);
    KC_VEC3 tl = m.fTransformPoint({0, 0, 0});
    KC_VEC3 br = m.fTransformPoint({64, 32, 0});
    EXPECT_EQ(tl, KC_VEC3(68, 84, 0));
    EXPECT_EQ(br, KC_VEC3(132, 116, 0));

    // Rotation before scaling: a quarter-turned 10 x 2 bar scaled (3, 1) spans 6 x 10 on screen.
    KC_TRANSFORM bar;
    bar.fSetRotation(0, 0, PI / 2);
    bar.fSetScale(3, 1, 1);
    KC_VEC3 end = fObjectMatrix(bar).fTransformPoint({10, 2, 0});
    EXPECT_NEAR(end.x, -6.0f, 1e-5);
    EXPECT_NEAR(end.y, 10.0f, 1e-5);

    // The pivot's z enters with a plus sign.
    KC_TRANSFORM deep;
    deep.pivot = {0, 0, 5};
    EXPECT_EQ(fObjectMatrix(deep).fTransformPoint({0, 0, 0}).z, 5.0f);
}
