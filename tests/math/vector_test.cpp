/*
 * Checks the two- and three-component float vectors and the integer pair with small values whose
 * results can be worked out by hand. Most comparisons are exact because the numbers involved are
 * exact in binary floating point; the rounded ones use a tolerance. The tests share no state, so
 * they can run in any order. The text tests also feed one vector's written form back into another,
 * which ties the writer and the parser to the same format.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

using namespace KOR;

TEST(Vector, NormalizeReturnsLengthAndLeavesZeroAlone) {
    KC_VEC2 v(3, 4);
    EXPECT_EQ(v.fNormalize(), 5.0f);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);

    // A zero vector has no direction, so normalizing must skip the division by its length: it
    // returns 0 and keeps the components instead of filling them with NaN.
    KC_VEC2 zero;
    EXPECT_EQ(zero.fNormalize(), 0.0f);
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);

    KC_VEC3 zero3;
    EXPECT_EQ(zero3.fNormalize(), 0.0f);
    EXPECT_FALSE(std::isnan(zero3.x));
    KC_VEC3 w(0, 3, 4);
    EXPECT_EQ(w.fNormalize(), 5.0f);
    EXPECT_FLOAT_EQ(w.z, 0.8f);
}

TEST(Vector, IndexOutsideTheComponentsYieldsZero) {
    KC_VEC2 a(7, 8);
    KC_VEC3 b(1, 2, 3);
    EXPECT_EQ(a[0], 7.0f);
    EXPECT_EQ(a[1], 8.0f);
    EXPECT_EQ(a[2], 0.0f);
    EXPECT_EQ(a[-1], 0.0f);
    EXPECT_EQ(b[2], 3.0f);
    EXPECT_EQ(b[3], 0.0f);
    EXPECT_EQ(b[-1], 0.0f);
}

TEST(Vector, TwoDimensionalEqualityIsByLengthThreeDimensionalIsExact) {
    // Both vectors have length 5 (9 + 16 = 0 + 25), so they compare equal although they point in
    // different directions.
    EXPECT_TRUE(KC_VEC2(3, 4) == KC_VEC2(0, 5));
    EXPECT_FALSE(KC_VEC2(3, 4) != KC_VEC2(0, 5));
    EXPECT_TRUE(KC_VEC2(3, 4) == 5.0f);
    EXPECT_TRUE(KC_VEC2(1, 0) != KC_VEC2(0, 2));
    EXPECT_TRUE(KC_VEC2(1, 0) < KC_VEC2(0, 2));
    EXPECT_TRUE(KC_VEC2(3, 4) <= 5.0f);
    EXPECT_FALSE(KC_VEC2(3, 4) > 5.0f);

    EXPECT_FALSE(KC_VEC3(3, 4, 0) == KC_VEC3(0, 5, 0));
    EXPECT_TRUE(KC_VEC3(3, 4, 0) == KC_VEC3(3, 4, 0));
    EXPECT_TRUE(KC_VEC3(3, 4, 0) >= KC_VEC3(0, 5, 0));  // ordering is still by length
    EXPECT_TRUE(KC_VEC3(1, 1, 1) < 2.0f);
}

TEST(Vector, ArithmeticWithVectorsAndScalars) {
    KC_VEC2 a(1, 2);
    EXPECT_TRUE((a + 1.0f).x == 2.0f && (a + 1.0f).y == 3.0f);
    EXPECT_TRUE((a - KC_VEC2(1, 1)).x == 0.0f);
    EXPECT_EQ((a * KC_VEC2(3, 4)).y, 8.0f);
    EXPECT_EQ((a / 2.0f).y, 1.0f);
    EXPECT_EQ((-a).x, -1.0f);
    // The compound operator returns the vector itself, not a copy, so (1, 2) is now (2, 4) for the
    // checks that follow.
    KC_VEC2& same = (a *= 2.0f);
    EXPECT_EQ(&same, &a);
    EXPECT_EQ(a.y, 4.0f);
    EXPECT_EQ(a.fMin(), 2.0f);
    EXPECT_EQ(a.fMax(), 4.0f);

    KC_VEC3 b(1, 2, 3);
    b -= 1.0f;
    EXPECT_EQ(b.z, 2.0f);
    // Division is per component: the subtraction left (0, 1, 2), and z becomes 2 / 2 = 1.
    b /= KC_VEC3(1, 1, 2);
    EXPECT_EQ(b.z, 1.0f);
    EXPECT_EQ(KC_VEC3(4, -2, 9).fMin(), -2.0f);
    EXPECT_EQ(KC_VEC3(4, -2, 9).fMax(), 9.0f);
    EXPECT_EQ(KC_VEC3(1, 2, 2).fLengthSq(), 9.0f);
}

TEST(Vector, DotAndCross) {
    KC_VEC3 x(1, 0, 0), y(0, 1, 0);
    EXPECT_EQ(x.fCross(y), KC_VEC3(0, 0, 1));
    EXPECT_EQ(y.fCross(x), KC_VEC3(0, 0, -1));
    // Worked out: 2x6 - 3x5 = -3, 3x4 - 1x6 = 6, 1x5 - 2x4 = -3.
    EXPECT_EQ(KC_VEC3(1, 2, 3).fCross(KC_VEC3(4, 5, 6)), KC_VEC3(-3, 6, -3));
    EXPECT_EQ(KC_VEC3(1, 2, 3).fDot(KC_VEC3(4, 5, 6)), 32.0f);
}

TEST(Vector, AngleToRunsTheFullCircle) {
    const float pi = std::numbers::pi_v<float>;
    KC_VEC2 right(1, 0);
    EXPECT_NEAR(right.fAngleTo(KC_VEC2(0, 1)), pi / 2, 1e-6);
    // A target on the negative side is measured the long way round, so a quarter turn back reads
    // as three quarters of a turn, not as -pi / 2.
    EXPECT_NEAR(right.fAngleTo(KC_VEC2(0, -1)), 3 * pi / 2, 1e-6);
    // Parallel vectors have no positive cross product: the full turn.
    EXPECT_NEAR(right.fAngleTo(KC_VEC2(2, 0)), 2 * pi, 1e-6);
    // A cosine rounded just past 1 must not turn into NaN.
    EXPECT_FALSE(std::isnan(KC_VEC2(0.1f, 0.3f).fAngleTo(KC_VEC2(0.1f, 0.3f) * 3.0f)));
    EXPECT_EQ(KC_VEC2().fAngleTo(right), 0.0f);
}

TEST(VectorText, WritesThreeDecimalsAndZeroPaddedIntegers) {
    EXPECT_EQ(KC_VEC2(1.5f, -2).fToString(), "1.500 -2.000");
    EXPECT_EQ(KC_VEC3(0, 0.25f, 100).fToString(), "0.000 0.250 100.000");
    EXPECT_EQ(KC_VEC2I(1024, 768).fToString(), "1024 768");
    EXPECT_EQ(KC_VEC2I(5, 60).fToString(), "005 060");
    // The sign is not counted in the three-digit width; a plain %03d would give -05.
    EXPECT_EQ(KC_VEC2I(-5, 0).fToString(), "-005 000");
}

TEST(VectorText, ParsesSingleSpaceFieldsAndIgnoresShortInput) {
    struct CASE {
        const char* text;
        int x, y;
    };
    const CASE cases[] = {
        {"800 600", 800, 600},
        {"800", 1, 2},  // one field: unchanged
        {"", 1, 2},
        {"800  600", 800, 0},  // the second field is the empty one between the spaces
        {"800 600 32", 800, 600},
        {"abc def", 0, 0},
        {"12px 7", 12, 7},
    };
    for (const CASE& c : cases) {
        // Starts from (1, 2) so that an untouched vector can be told from one parsed as zeros.
        KC_VEC2I v(1, 2);
        v.fFromString(c.text);
        EXPECT_EQ(v, KC_VEC2I(c.x, c.y)) << c.text;
    }

    KC_VEC2 f(9, 9);
    f.fFromString("1.5");
    EXPECT_EQ(f.x, 9.0f);
    f.fFromString("1.5 -0.25");
    EXPECT_EQ(f.x, 1.5f);
    EXPECT_EQ(f.y, -0.25f);

    KC_VEC3 g(9, 9, 9);
    g.fFromString("1 2");
    EXPECT_EQ(g, KC_VEC3(9, 9, 9));
    // The round trip is exact because these values need no more than three decimals.
    g.fFromString(KC_VEC3(1, 2.5f, -3).fToString());
    EXPECT_EQ(g, KC_VEC3(1, 2.5f, -3));
}
