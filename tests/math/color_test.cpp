/*
 * Pins down how a float colour converts to and from a packed ARGB word and how its arithmetic
 * behaves. Packing clamps and rounds each channel, so it loses detail, yet unpacking a word and
 * packing it again must give the same word. Arithmetic leaves results outside 0 to 1 as they are.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/color.h"

using namespace KOR;

TEST(Color, PacksWithClampingAndRounding) {
    // Alpha lands in the top byte; 1.2 clamps to FF, 0.5 * 255 = 127.5 rounds up to 80, and -0.1
    // clamps to 00.
    EXPECT_EQ(KC_COLOR(1.2f, 0.5f, -0.1f, 1.0f).fToARGB(), 0xFFFF8000u);
    EXPECT_EQ(KC_COLOR(0, 0, 0, 0).fToARGB(), 0u);
    EXPECT_EQ(KC_COLOR(1, 1, 1, 1).fToARGB(), 0xFFFFFFFFu);
    // 0.5 / 255 rounds up; just below it rounds down.
    EXPECT_EQ(KC_COLOR(0, 0, 0.5f / 255.0f, 0).fToARGB(), 1u);
    EXPECT_EQ(KC_COLOR(0, 0, 0.49f / 255.0f, 0).fToARGB(), 0u);
    // A NaN fails every ordered comparison, so a plain clamp could let it reach the integer
    // conversion; it has to pack as 0.
    EXPECT_EQ(KC_COLOR(NAN, 0, 0, 1).fToARGB(), 0xFF000000u);
}

TEST(Color, UnpacksChannelsFromTheirBytes) {
    KC_COLOR c(0x80FF0000u);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_NEAR(c.a, 0.50196f, 1e-5);
    KC_COLOR d(0x01020304u);
    EXPECT_FLOAT_EQ(d.a * 255.0f, 1.0f);
    EXPECT_FLOAT_EQ(d.r * 255.0f, 2.0f);
    EXPECT_FLOAT_EQ(d.g * 255.0f, 3.0f);
    EXPECT_FLOAT_EQ(d.b * 255.0f, 4.0f);
    // Every packed word survives the round trip.
    for (uint32_t w : {0xFF2400FFu, 0x00000000u, 0x7F3CAA3Cu, 0xFFFDE910u, 0x013C57A9u})
        EXPECT_EQ(KC_COLOR(w).fToARGB(), w);
}

TEST(Color, ArithmeticAndExactEquality) {
    KC_COLOR a(0.5f, 0.25f, 1, 1), b(0.5f, 0.5f, 0, 0.5f);
    EXPECT_EQ(a + b, KC_COLOR(1, 0.75f, 1, 1.5f));
    EXPECT_EQ(a - b, KC_COLOR(0, -0.25f, 1, 0.5f));
    EXPECT_EQ(a * b, KC_COLOR(0.25f, 0.125f, 0, 0.5f));
    EXPECT_EQ(a * 2.0f, KC_COLOR(1, 0.5f, 2, 2));
    EXPECT_EQ(a / 2.0f, KC_COLOR(0.25f, 0.125f, 0.5f, 0.5f));
    a *= 0.0f;
    EXPECT_EQ(a, KC_COLOR(0, 0, 0, 0));
    // Equality has no tolerance: 0.001 alpha differs from 0 although both would pack to the same
    // byte.
    EXPECT_NE(a, KC_COLOR(0, 0, 0, 0.001f));
}
