// Widgets drawn through the real GL backend and read back: the frame of a five-frame strip, the
// checked look over the button face, the progress fill, drawing order in the tree, the line box's
// text and caret, the focus ring kept inside the window.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_label.h"
#include "engine/gui/gui_linebox.h"
#include "engine/gui/gui_panel.h"
#include "engine/gui/progress_bar.h"
#include "engine/gui/push_button.h"
#include "engine/gui/toggle_button.h"
#include "engine/platform/virtual_platform.h"
#include "engine/render/render.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "tests/gui/widget_input.h"
#include "tests/harness/gl_test.h"
#include "tests/harness/readback.h"

namespace KOR {
namespace {

constexpr uint32_t BLACK = 0xFF000000, RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF,
                   YELLOW = 0xFFFFFF00;

class WidgetDrawGl : public KC_GL_TEST {
protected:
    // A 250 x 40 strip of five 50 x 40 frames: red, green, blue, then a checked frame that is clear
    // but for a white 10 x 10 mark in its middle, then yellow.
    KC_TEXTURE* fStrip() {
        return fPaint(250, 40, [](int x, int y) -> uint32_t {
            const int frame = x / 50, fx = x % 50;
            if (frame == 3) return fx >= 20 && fx < 30 && y >= 15 && y < 25 ? WHITE : 0u;
            const uint32_t colours[] = {RED, GREEN, BLUE, 0, YELLOW};
            return colours[frame];
        });
    }
    static void fSharp(KC_SPRITE* sprite) { sprite->state &= ~KC_STATE::FILTER_MASK; }
    // Glyph A: a red 8 x 12 block; "|" a white 2 x 12 bar. "|" comes last, so every glyph box is
    // placed by its centre point (1, 6).
    void fMakeFont() {
        KC_TEXTURE* page = fPaint(32, 16, [](int x, int y) -> uint32_t {
            if (y >= 12) return 0u;
            if (x < 8) return RED;
            if (x >= 16 && x < 18) return WHITE;
            return 0u;
        });
        ASSERT_TRUE(description.load_string(R"(<font><common lineHeight="12"/><chars count="2">
            <char id="65" x="0" y="0" width="8" height="12" yoffset="0"/>
            <char id="124" x="16" y="0" width="2" height="12" yoffset="0"/></chars></font>)"));
        font.fInitFromDocument(&description, page, 16);
        fSharp(font.pageSprite.get());
    }
    // Counts the pixels of colour in [left, right] x [top, bottom].
    static int fCount(const KC_FRAME_PIXELS& frame, int left, int top, int right, int bottom, uint32_t colour) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) n += frame.fAt(x, y) == colour;
        return n;
    }

    KC_WIDGET_INPUT io;
    pugi::xml_document description;
    KC_FONT font;
};

TEST_F(WidgetDrawGl, ButtonsShowTheFrameOfTheirState) {
    KC_TEXTURE* strip = fStrip();
    KC_PUSH_BUTTON push(strip);
    fSharp(push.sprite);
    push.node->fSetPosition(200, 200);  // covers 175..224 x 180..219
    KC_TOGGLE_BUTTON toggle(strip);
    fSharp(toggle.sprite);
    toggle.node.fSetPosition(400, 200);  // covers 375..424 x 180..219
    toggle.fSetState(BUTTON_CHECKED);

    ASSERT_EQ(render->fBeginFrame(), 1);
    push.fDraw();
    toggle.fDraw();
    KC_FRAME_PIXELS frame = fFrame("widget_gl_idle.png");
    EXPECT_EQ(fCount(frame, 175, 180, 224, 219, RED), 50 * 40) << "idle: frame 0, one frame wide";
    EXPECT_EQ(frame.fAt(174, 200), BLACK);
    EXPECT_EQ(frame.fAt(225, 200), BLACK);
    EXPECT_EQ(fCount(frame, 375, 180, 424, 219, WHITE), 100) << "the check mark over the face";
    EXPECT_EQ(fCount(frame, 375, 180, 424, 219, RED), 50 * 40 - 100) << "the idle face under the mark";

    io.fMove(200, 200);
    io.fStep([&] { return push.fUpdate(); });
    io.fStep([&] { return push.fUpdate(); });
    io.fMove(400, 200);
    io.fStep([&] { return toggle.fUpdate(); });
    ASSERT_EQ(render->fBeginFrame(), 1);
    push.fDraw();
    toggle.fDraw();
    frame = fFrame("widget_gl_over.png");
    EXPECT_EQ(fCount(frame, 175, 180, 224, 219, GREEN), 50 * 40) << "pointer over: frame 1";
    EXPECT_EQ(fCount(frame, 375, 180, 424, 219, GREEN), 50 * 40 - 100) << "checked and over: the over face";
    EXPECT_EQ(fCount(frame, 375, 180, 424, 219, WHITE), 100);
}

TEST_F(WidgetDrawGl, ProgressFillGrowsFromTheLeft) {
    KC_TEXTURE* texture = fPaint(200, 20, [](int x, int) { return x < 100 ? BLUE : GREEN; });
    KC_GUI_PROGRESS_BAR bar(1, texture);
    fSharp(bar.background);
    fSharp(bar.fill);
    bar.fSetPosition(300, 300);  // 250..349 x 290..309
    bar.fSetPercent(30);
    ASSERT_EQ(render->fBeginFrame(), 1);
    bar.fDrawTree();
    const KC_FRAME_PIXELS frame = fFrame("widget_gl_progress.png");
    EXPECT_EQ(fCount(frame, 250, 290, 279, 309, GREEN), 30 * 20);
    EXPECT_EQ(fCount(frame, 280, 290, 349, 309, BLUE), 70 * 20);
    EXPECT_EQ(frame.fAt(249, 300), BLACK);
    EXPECT_EQ(frame.fAt(350, 300), BLACK);
}

TEST_F(WidgetDrawGl, ChildrenAreDrawnOverTheirParentAndHiddenOnesNotAtAll) {
    KC_TEXTURE* red = fPaint(100, 100, [](int, int) { return RED; });
    KC_TEXTURE* green = fPaint(20, 20, [](int, int) { return GREEN; });
    KC_TEXTURE* blue = fPaint(20, 20, [](int, int) { return BLUE; });
    KC_GUI_PANEL panel(1, red);
    auto* shown = new KC_GUI_IMAGE(2, green);
    auto* hidden = new KC_GUI_IMAGE(3, blue);
    for (KC_SPRITE* sprite : {panel.sprite, shown->sprite, hidden->sprite}) fSharp(sprite);
    panel.fAttach(shown);
    panel.fAttach(hidden);
    panel.fSetPosition(500, 500);
    shown->fSetPosition(-20, 0);
    hidden->fSetPosition(20, 0);
    hidden->fSetVisible(false);
    ASSERT_EQ(render->fBeginFrame(), 1);
    panel.fDrawTree();
    const KC_FRAME_PIXELS frame = fFrame("widget_gl_tree.png");
    // Inner boxes, 2 pixels in from each edge: the mapping of points this far from the origin may
    // round an edge by a pixel.
    EXPECT_EQ(fCount(frame, 472, 492, 487, 507, GREEN), 16 * 16) << "the child moves with its parent";
    EXPECT_EQ(fCount(frame, 452, 452, 547, 547, GREEN), 20 * 20) << "drawn whole, over the panel";
    EXPECT_EQ(fCount(frame, 440, 440, 560, 560, BLUE), 0);
    EXPECT_EQ(fCount(frame, 512, 452, 547, 547, RED), 36 * 96) << "the panel where no child covers it";
}

TEST_F(WidgetDrawGl, LineBoxDrawsItsTextAndTheCaretAfterIt) {
    fMakeFont();
    KC_TEXTURE* background = fPaint(120, 30, [](int, int) { return 0xFF000040u; });
    KC_GUI_LINEBOX box(9, background, &font);
    fSharp(box.background);
    box.fSetPosition(300, 400);  // 240..359 x 385..414; text area from 244
    box.fSetText(u"AAA");

    ASSERT_EQ(render->fBeginFrame(), 1);
    box.fDrawTree();
    const KC_FRAME_PIXELS frame = fFrame("widget_gl_linebox.png");
    // Every glyph box is placed by the centre point (1, 6) of the last glyph of the description,
    // so "A" at pen p covers p - 1 .. p + 6. The text starts at the area's left edge, 244; after
    // three glyphs the pen is at 268 and the caret, 2 pixels left of it, covers 265 and 266, over
    // the end of the last A.
    int firstRed = 0, lastRed = 0, firstWhite = 0;
    for (int x = 240; x <= 359; ++x) {
        const uint32_t pixel = frame.fAt(x, 400);
        if (pixel == RED && !firstRed) firstRed = x;
        if (pixel == RED) lastRed = x;
        if (pixel == WHITE && !firstWhite) firstWhite = x;
    }
    EXPECT_EQ(firstRed, 243);
    EXPECT_EQ(lastRed, 264);
    EXPECT_EQ(firstWhite, 265);
    EXPECT_EQ(fCount(frame, 240, 385, 359, 414, WHITE), 2 * 12);
    EXPECT_EQ(fCount(frame, 240, 385, 359, 414, RED), 3 * 8 * 12 - 2 * 12);
}

TEST_F(WidgetDrawGl, LabelsDrawAtTheirPlaceAndLeaveASharedFontAsTheyFoundIt) {
    fMakeFont();
    KC_GUI_LABEL label(6, &font, "A|A%%");
    label.fSetPosition(600, 100);
    label.fSetScale(2);
    KC_TRANSFORM* glyphNode = font.pageSprite->node;
    ASSERT_EQ(render->fBeginFrame(), 1);
    label.fDrawTree();
    const KC_FRAME_PIXELS frame = fFrame("widget_gl_label.png");
    EXPECT_EQ(glyphNode->parent, nullptr);
    EXPECT_FLOAT_EQ(glyphNode->scale.x, 1);
    // Twice the size, spaces included: "A" 16 x 24 from x 598, "|" 4 x 24 from 614, "A" from 618;
    // "%%" prints one "%", which the font lacks.
    EXPECT_EQ(fCount(frame, 560, 60, 680, 140, RED), 2 * 16 * 24);
    EXPECT_EQ(fCount(frame, 560, 60, 680, 140, WHITE), 4 * 24);
    // Along the middle row: 16 red, 4 white, 16 red, starting at 598 (give or take the pixel that
    // rounding may move an edge lying exactly between two pixels).
    std::string row;
    int first = 0;
    for (int x = 590; x < 640; ++x) {
        const uint32_t pixel = frame.fAt(x, 100);
        if (pixel == BLACK) continue;
        if (!first) first = x;
        row += pixel == RED ? 'R' : pixel == WHITE ? 'W' : '?';
    }
    EXPECT_EQ(row, std::string(16, 'R') + std::string(4, 'W') + std::string(16, 'R'));
    EXPECT_NEAR(first, 598, 1);
}

TEST_F(WidgetDrawGl, TheFocusRingOfAControlAtTheWindowsEdgeStaysInsideIt) {
    // The ring's picture: a white line 2 px wide round a clear middle, corners of 8 px.
    KC_TEXTURE* ring =
        fPaint(24, 24, [](int x, int y) -> uint32_t { return x < 2 || x >= 22 || y < 2 || y >= 22 ? WHITE : 0u; });
    KC_FOCUS_ORDER order;
    order.fSetRing(ring, 8, nullptr);
    order.windowWidth = 1024.0f;
    order.windowHeight = 768.0f;
    // A button against the window's left edge (0..49 x 180..219) and one in the bottom-right
    // corner (974..1023 x 728..767): their rings would stand 6 px outside the window.
    KC_TEXTURE* strip = fStrip();
    KC_PUSH_BUTTON left(strip), corner(strip);
    left.node->fSetPosition(25, 200);
    corner.node->fSetPosition(999, 748);
    const auto frame = [&](int key, bool down) {
        down ? io.fDown(key) : io.fUp(key);
        order.fBegin();
        order.fAdd(left);
        order.fAdd(corner);
        order.fUpdate();
        io.fEndUpdate();
    };
    for (int tab = 0; tab < 2; ++tab) {
        frame(KEY_TAB, true);
        frame(KEY_TAB, false);
        ASSERT_TRUE(order.fFocused(tab == 0 ? static_cast<const void*>(&left) : &corner));
        ASSERT_EQ(render->fBeginFrame(), 1);
        order.fDraw();
        KC_FRAME_PIXELS pixels = fFrame(tab == 0 ? "widget_gl_ring_left.png" : "widget_gl_ring_corner.png");
        // The 2 px line found within 3 px of where it belongs: drivers sample the stretched ring's
        // edge a pixel apart.
        if (tab == 0) {
            EXPECT_GE(fCount(pixels, 0, 190, 2, 210, WHITE), 21) << "the ring's left side at the window's edge";
            EXPECT_GE(fCount(pixels, 53, 190, 55, 210, WHITE), 21) << "its right side 6 px out as ever";
        } else {
            EXPECT_GE(fCount(pixels, 1021, 730, 1023, 760, WHITE), 31) << "the right side inside";
            EXPECT_GE(fCount(pixels, 980, 765, 1010, 767, WHITE), 31) << "the bottom side inside";
        }
    }
    KC_FOCUS_ORDER::keysInUse = false;
}

}  // namespace
}  // namespace KOR
