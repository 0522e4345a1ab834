/*
 * Fixes the edge behaviour of the interpolation helpers: which of them clamp the parameter, where
 * end points must come back exactly, and what the transform forms leave alone in their
 * destination. The scalar lerp and scalar quadratic curve run on past 0 and 1, while the vector
 * and transform lerps stop at the ends. Exact comparisons are deliberate wherever a result has to
 * equal an input bit for bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/curves.h"

using namespace KOR;

TEST(Curves, LerpExtrapolatesButVectorFormsClamp) {
    EXPECT_EQ(fLerp(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(fLerp(2, 4, -0.5f), 1.0f);
    EXPECT_EQ(fLerp(2, 4, 0.25f), 2.5f);
    KC_VEC2 a(1, 2), b(0.1f, 0.7f);
    KC_VEC2 end = fLerp2(a, b, 1.5f);
    EXPECT_EQ(end.x, 0.1f);
    EXPECT_EQ(end.y, 0.7f);
    EXPECT_EQ(fLerp2(a, b, -3).x, 1.0f);
    EXPECT_EQ(fLerp3({0, 0, 0}, {2, 4, 6}, 0.5f), KC_VEC3(1, 2, 3));
    EXPECT_EQ(fLerp3({0, 0, 0}, {0.3f, 0.3f, 0.3f}, 7), KC_VEC3(0.3f, 0.3f, 0.3f));
}

TEST(Curves, EndpointsAreReproducedBitForBit) {
    // Values where the formula itself would round away from the endpoint.
    const float p0 = 0.1f, p1 = 1e7f, p2 = 0.3f;
    EXPECT_EQ(fLerp(p0, p2, 1.0f), p2);
    EXPECT_EQ(fBezier2(p0, p1, p2, 0.0f), p0);
    EXPECT_EQ(fBezier2(p0, p1, p2, 1.0f), p2);
    // The huge inner points would swamp the small end values if their weights were not exactly
    // zero at the ends.
    const float pts[4] = {0.1f, 1e7f, -3e6f, 0.3f};
    EXPECT_EQ(fBezierN(pts, 4, 0.0f), 0.1f);
    EXPECT_EQ(fBezierN(pts, 4, 1.0f), 0.3f);
    KC_VEC2 v[3] = {{0.1f, 0.2f}, {5, 5}, {0.7f, 0.9f}};
    KC_VEC2 last = fBezier2Vec2(v[0], v[1], v[2], 1.0f);
    EXPECT_EQ(last.x, 0.7f);
    EXPECT_EQ(last.y, 0.9f);
    EXPECT_EQ(fBezierN(v, 3, 1.0f).x, 0.7f);
}

TEST(Curves, LerpTransformKeepsSharedValuesInBetween) {
    KC_TRANSFORM a, b, dst, parent;
    a.scale.x = b.scale.x = 2;
    a.position = {0, 10, 0};
    b.position = {100, 10, 4};
    b.rotation.z = 1;
    dst.scale.x = 7;
    dst.position.y = -1;
    dst.parent = &parent;
    // Strictly between the ends, a component equal in A and B is not written: scale.x stays 7
    // though both hold 2. Components that differ are interpolated, so position.x becomes 100 * t.
    for (float t : {0.01f, 0.5f, 0.99f}) {
        fLerpTransform(dst, a, b, t);
        EXPECT_EQ(dst.scale.x, 7.0f);
        EXPECT_EQ(dst.position.y, -1.0f);  // equal in A and B: kept
        EXPECT_EQ(dst.position.x, 100 * t);
        EXPECT_EQ(dst.rotation.z, t);
    }
    // At or beyond either end the shared components are written too, so scale.x goes from 7 to 2.
    // Code that animates only some components must expect this at t = 0 and t = 1.
    fLerpTransform(dst, a, b, 0.0f);
    EXPECT_EQ(dst.scale.x, 2.0f);
    EXPECT_EQ(dst.position, a.position);
    fLerpTransform(dst, a, b, 1.5f);
    EXPECT_EQ(dst.scale.x, 2.0f);
    EXPECT_EQ(dst.position, b.position);
    EXPECT_EQ(dst.parent, &parent);  // never touched
}

TEST(Curves, QuadraticBezier) {
    EXPECT_EQ(fBezier2(0, 10, 0, 0.5f), 5.0f);
    // The middle weight is 2(1 - t)t = 2 * -1 * 2 = -4, and -4 * 10 gives -40.
    EXPECT_FLOAT_EQ(fBezier2(0, 10, 0, 2.0f), -40.0f);  // not clamped
    KC_VEC3 mid = fBezier2Vec3({0, 0, 0}, {10, 20, 30}, {0, 0, 0}, 0.5f);
    EXPECT_EQ(mid, KC_VEC3(5, 10, 15));

    KC_TRANSFORM a, b, c, dst;
    b.position = {10, 20, 0};
    b.scale = {3, 3, 3};
    fBezier2Transform(dst, a, b, c, 0.5f);
    EXPECT_EQ(dst.position, KC_VEC3(5, 10, 0));
    // Scale starts at 1 in A and C, so the midpoint is 0.25 * 1 + 0.5 * 3 + 0.25 * 1 = 2.
    EXPECT_EQ(dst.scale, KC_VEC3(2, 2, 2));
    c.rotation.z = 0.123f;
    fBezier2Transform(dst, a, b, c, 1.0f);
    EXPECT_EQ(dst.rotation.z, 0.123f);
    EXPECT_EQ(dst.position, KC_VEC3(0, 0, 0));
}

TEST(Curves, GeneralBezierReducesToLowerDegrees) {
    const float two[2] = {3, 11};
    const float three[3] = {1, 9, -4};
    for (float t : {0.1f, 0.35f, 0.5f, 0.8f}) {
        // The general form may round differently from the closed formulas, so inner values are
        // compared with a tolerance.
        EXPECT_NEAR(fBezierN(two, 2, t), fLerp(3, 11, t), 1e-5) << t;
        EXPECT_NEAR(fBezierN(three, 3, t), fBezier2(1, 9, -4, t), 1e-5) << t;
    }
    std::vector<KC_VEC2> path = {{0, 0}, {10, 0}, {10, 10}};
    KC_VEC2 p = fBezierN(path, 0.5f), q = fBezier2Vec2(path[0], path[1], path[2], 0.5f);
    EXPECT_NEAR(p.x, q.x, 1e-5);
    EXPECT_NEAR(p.y, q.y, 1e-5);
    KC_VEC3 d[2] = {{0, 0, 0}, {2, 4, 8}};
    KC_VEC3 m = fBezierN(d, 2, 0.25f);
    EXPECT_NEAR(m.z, 2.0f, 1e-6);
    // A count of zero leaves nothing to blend and has to give 0.
    EXPECT_EQ(fBezierN(two, 0, 0.5f), 0.0f);
}

TEST(Curves, DampedWave) {
    EXPECT_EQ(fDampedWave(0, 3, 2, 1), 0.0f);
    EXPECT_FLOAT_EQ(fDampedWave(0.25f, 1, 1, 0), 1.0f);
    // A quarter of a cycle puts the sine at 1, leaving the amplitude 2 times the decay exp(-2π *
    // 0.25).
    EXPECT_NEAR(fDampedWave(0.25f, 1, 2, 1), 2.0f / std::exp(6.2831855f * 0.25f), 1e-6);
    // A negative damping grows the envelope, but never to infinity.
    float grown = fDampedWave(1.25f, 1, 1, -2);
    // Unlimited growth would give exp(2 * 2π * 1.25), about 6.6 million; the result is held at
    // 1000.
    EXPECT_TRUE(std::isfinite(grown));
    EXPECT_FLOAT_EQ(grown, 1000.0f);
}
