/*
 * Pins down the matrix conventions with worked numbers: points are row vectors, and the view and
 * projection are left-handed with depth running from 0 to 1. Results that pass through
 * trigonometry are compared within a small tolerance, while translations, scalings and elementwise
 * sums are compared exactly.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/math/matrix.h"

using namespace KOR;

namespace {

void fExpectNear(const KC_VEC3& a, const KC_VEC3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
}

const float PI = std::numbers::pi_v<float>;

}  // namespace

TEST(Matrix, RowVectorLayoutPutsTranslationInTheFourthRow) {
    KC_MATRIX t = KC_MATRIX::fTranslation(1, 2, 3);
    EXPECT_EQ(t.m[3][0], 1.0f);
    EXPECT_EQ(t.fTransformPoint({1, 1, 1}), KC_VEC3(2, 3, 4));
    EXPECT_EQ(t.fTransformNormal({1, 1, 1}), KC_VEC3(1, 1, 1));  // directions ignore translation
    // A product applies its left factor first.
    KC_MATRIX ts = t * KC_MATRIX::fScaling(2, 2, 2);
    // The origin moves to (1, 2, 3) and is then doubled; scaling first would leave it at (1, 2,
    // 3).
    EXPECT_EQ(ts.fTransformPoint({0, 0, 0}), KC_VEC3(2, 4, 6));
    EXPECT_EQ(ts.fTranspose().fTranspose(), ts);
    EXPECT_EQ(ts.fTranspose().m[0][3], 2.0f);
}

TEST(Matrix, AxisRotationNormalisesTheAxisAndMatchesYawPitchRoll) {
    // The axis has length 5 on purpose: used without normalising, it would distort the result
    // instead of giving a pure quarter turn.
    fExpectNear(KC_MATRIX::fRotationAxis({0, 0, 5}, PI / 2).fTransformPoint({1, 0, 0}), {0, 1, 0});
    KC_MATRIX roll = KC_MATRIX::fRotationYawPitchRoll(0, 0, 0.3f);
    KC_MATRIX axis = KC_MATRIX::fRotationAxis({0, 0, 1}, 0.3f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(roll.m[i][j], axis.m[i][j], 1e-6);
    // The camera's world rotation (yaw π, roll π) mirrors y and z.
    fExpectNear(KC_MATRIX::fRotationYawPitchRoll(PI, 0, PI).fTransformPoint({3, 4, 5}), {3, -4, -5});
    // Yaw-pitch-roll is roll first, then pitch, then yaw.
    KC_MATRIX ypr = KC_MATRIX::fRotationYawPitchRoll(0.4f, 0.7f, 0.2f);
    KC_MATRIX composed = KC_MATRIX::fRotationAxis({0, 0, 1}, 0.2f) * KC_MATRIX::fRotationAxis({1, 0, 0}, 0.7f) *
                         KC_MATRIX::fRotationAxis({0, 1, 0}, 0.4f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(ypr.m[i][j], composed.m[i][j], 1e-6);
}

TEST(Matrix, LookAtAndPerspectiveMapTheFrustum) {
    KC_MATRIX view = KC_MATRIX::fLookAtLH({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
    // The eye stands 10 units before the origin, so z 0 becomes view depth 10.
    fExpectNear(view.fTransformPoint({1, 2, 0}), {1, 2, 10});
    KC_MATRIX proj = KC_MATRIX::fPerspectiveFovLH(PI / 2, 2.0f, 1.0f, 11.0f);
    fExpectNear(proj.fTransformPoint({0, 0, 1}), {0, 0, 0});   // near plane: depth 0
    fExpectNear(proj.fTransformPoint({0, 0, 11}), {0, 0, 1});  // far plane: depth 1
    // At depth 10 a 90 degree field of view reaches 10 up and, at aspect 2, 20 across, so this
    // point is the frustum's corner. Its depth after the divide by w is 11 / 10 * (10 - 1) / 10 =
    // 0.99.
    fExpectNear(proj.fTransformPoint({20, 10, 10}), {1, 1, 1.0f * 11 / 10 * 9 / 10});
}

TEST(Matrix, ElementwiseArithmetic) {
    KC_MATRIX a = KC_MATRIX::fIdentity(), b = KC_MATRIX::fScaling(2, 3, 4);
    KC_MATRIX sum = a + b, diff = b - a, twice = b * 2.0f;
    EXPECT_EQ(sum.m[1][1], 4.0f);
    // The corner element takes part like the others: 1 + 1 here, and 1 - 1 in the difference.
    EXPECT_EQ(sum.m[3][3], 2.0f);
    EXPECT_EQ(diff.m[2][2], 3.0f);
    EXPECT_EQ(diff.m[3][3], 0.0f);
    EXPECT_EQ(twice.m[0][0], 4.0f);
    EXPECT_EQ(a * b, b);
}
