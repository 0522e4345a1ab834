// Sprites and bitmap text through the real GL backend, checked by reading the frame back.
// The frames are also written as PNG files (scene_gl_*.png in the working folder) for a look.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/platform/virtual_platform.h"
#include "engine/render/render.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "tests/harness/gl_test.h"
#include "tests/harness/readback.h"

namespace KOR {
namespace {

constexpr uint32_t BLACK = 0xFF000000, RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF;

class SceneGl : public KC_GL_TEST {
protected:
    // Every pixel of the box [left, right] x [top, bottom] is colour, and the ring just outside is
    // background.
    static void fExpectBox(const KC_FRAME_PIXELS& frame, int left, int top, int right, int bottom, uint32_t colour) {
        int wrong = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) wrong += frame.fAt(x, y) != colour;
        EXPECT_EQ(wrong, 0) << "inside " << left << "," << top << " .. " << right << "," << bottom;
        for (int x = left - 1; x <= right + 1; ++x) {
            EXPECT_EQ(frame.fAt(x, top - 1), BLACK) << x << "," << top - 1;
            EXPECT_EQ(frame.fAt(x, bottom + 1), BLACK) << x << "," << bottom + 1;
        }
        for (int y = top; y <= bottom; ++y) {
            EXPECT_EQ(frame.fAt(left - 1, y), BLACK) << left - 1 << "," << y;
            EXPECT_EQ(frame.fAt(right + 1, y), BLACK) << right + 1 << "," << y;
        }
    }
};

TEST_F(SceneGl, CentredSpriteCoversItsBox) {
    // Quadrants red, green / blue, white, so a flip or a shift shows.
    KC_TEXTURE* texture =
        fPaint(64, 32, [](int x, int y) { return y < 16 ? (x < 32 ? RED : GREEN) : (x < 32 ? BLUE : WHITE); });
    KC_SPRITE sprite(texture);
    sprite.state &= ~KC_STATE::FILTER_MASK;  // nearest texels: quadrant borders stay sharp
    sprite.fSetPivot(0);
    sprite.fSetPosition(100, 100);
    ASSERT_EQ(render->fBeginFrame(), 1);
    sprite.fDraw();
    const KC_FRAME_PIXELS frame = fFrame("scene_gl_sprite.png");
    // x 68 to 132 and y 84 to 116: pixels 68..131 by 84..115.
    for (int y = 83; y <= 116; ++y) {
        EXPECT_EQ(frame.fAt(67, y), BLACK) << y;
        EXPECT_EQ(frame.fAt(132, y), BLACK) << y;
    }
    for (int x = 67; x <= 132; ++x) {
        EXPECT_EQ(frame.fAt(x, 83), BLACK) << x;
        EXPECT_EQ(frame.fAt(x, 116), BLACK) << x;
    }
    EXPECT_EQ(frame.fAt(68, 84), RED);
    EXPECT_EQ(frame.fAt(99, 99), RED);
    EXPECT_EQ(frame.fAt(100, 99), GREEN);
    EXPECT_EQ(frame.fAt(131, 84), GREEN);
    EXPECT_EQ(frame.fAt(68, 115), BLUE);
    EXPECT_EQ(frame.fAt(99, 100), BLUE);
    EXPECT_EQ(frame.fAt(131, 115), WHITE);
}

TEST_F(SceneGl, TwoLineTextLandsWhereItsAlignmentPutsIt) {
    // Page 32 x 16: glyph A is a red 8 x 12 block at (0, 0), B a green one at (16, 0); B comes
    // last, so every glyph box is placed by its point (4, 6).
    KC_TEXTURE* page = fPaint(32, 16, [](int x, int y) {
        if (y >= 12) return 0u;
        if (x < 8) return RED;
        if (x >= 16 && x < 24) return GREEN;
        return 0u;
    });
    pugi::xml_document description;
    ASSERT_TRUE(description.load_string(R"(<font><common lineHeight="20"/><chars count="2">
        <char id="65" x="0" y="0" width="8" height="12" yoffset="0"/>
        <char id="66" x="16" y="0" width="8" height="12" yoffset="0"/></chars></font>)"));
    KC_FONT font;
    font.fInitFromDocument(&description, page, 16);
    font.pageSprite->state &= ~KC_STATE::FILTER_MASK;
    font.fSetTracking(2);

    ASSERT_EQ(render->fBeginFrame(), 1);
    font.fSetAlignment(1);
    font.fDrawText(200, 100, "AB\nBA");
    font.fSetAlignment(0);
    font.fDrawText(500, 300, "AB\nBA");
    font.fDrawTextW(350, 200, u"AB\nBA");
    const KC_FRAME_PIXELS frame = fFrame("scene_gl_text.png");

    struct BOX {
        int left, top;
        uint32_t colour;
    };
    const BOX boxes[] = {
        // Alignment 1 at (200, 100): pens 0 and 10, lines 20 apart, each box 4 left and 6 up.
        {196, 94, RED},
        {206, 94, GREEN},
        {196, 114, GREEN},
        {206, 114, RED},
        // Alignment 0 narrow at (500, 300): left by half of 2 x (2 + 8), up by a quarter of 2 x 20.
        {486, 284, RED},
        {496, 284, GREEN},
        {486, 304, GREEN},
        {496, 304, RED},
        // Alignment 0 wide at (350, 200): left by half the exact width 20, up by half of 2 x 20.
        {336, 174, RED},
        {346, 174, GREEN},
        {336, 194, GREEN},
        {346, 194, RED},
    };
    for (const BOX& box : boxes) fExpectBox(frame, box.left, box.top, box.left + 7, box.top + 11, box.colour);
}

}  // namespace
}  // namespace KOR
