// The render device on the real GL backend, checked by reading frames back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/platform/display_modes.h"
#include "engine/platform/gl_programs.h"
#include "engine/platform/virtual_platform.h"
#include "engine/render/render.h"
#include "tests/harness/gl_test.h"
#include "tests/harness/prerequisite.h"
#include "tests/harness/readback.h"
#include "tests/render/render_fixture.h"

using namespace KOR;

namespace {

constexpr uint32_t BLACK = 0xFF000000;
constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF;

// Channel distance between two packed colours.
int fDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        worst = std::max(worst, d);
    }
    return worst;
}

#define EXPECT_COLOR(actual, expected) \
    EXPECT_LE(fDistance(actual, expected), 2) << std::hex << "0x" << (actual) << " vs 0x" << (expected)

class RenderGlTest : public KC_GL_TEST {
protected:
    // A texture with four w/2 x h/2 quadrants of the given colours (top-left, top-right,
    // bottom-left, bottom-right).
    KC_TEXTURE* fQuadrants(int w, int h, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br) {
        return fPaint(w, h, [=](int x, int y) { return y < h / 2 ? (x < w / 2 ? tl : tr) : (x < w / 2 ? bl : br); });
    }

    KC_TEXTURE* fPlain(uint32_t color) { return fQuadrants(4, 4, color, color, color, color); }

    // A sprite's draw: node to object matrix, then its quad.
    void fSprite(KC_TEXTURE* texture, const KC_TRANSFORM& node, uint32_t state = KC_STATE::SPRITE,
                 uint32_t color = WHITE) {
        render->fSetObjectMatrix(node);
        TEST_QUAD quad(static_cast<float>(texture->size.x), static_cast<float>(texture->size.y), color);
        render->fDraw(quad.vertices, texture, state, 4, TEST_QUAD::INDICES, 6);
    }

    static std::string fOutput(const char* name) { return std::string(name) + ".png"; }
};

}  // namespace

TEST_F(RenderGlTest, CentredSpriteCoversExactlyItsBox) {
    KC_TEXTURE* texture = fQuadrants(64, 32, RED, GREEN, BLUE, WHITE);
    KC_TRANSFORM node;
    node.pivot = {32, 16, 0};  // anchor 0: the centre
    node.fSetPosition(100, 100, 0);
    ASSERT_EQ(render->fBeginFrame(), 1);
    fSprite(texture, node);
    KC_FRAME_PIXELS frame = fRead();
    render->fEndFrame();
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 768);
    EXPECT_TRUE(fWritePng(frame, fOutput("render_gl_sprite")));

    // Covered: x 68..131, y 84..115; the pixels just outside are background.
    for (int y = 84; y <= 115; ++y) {
        EXPECT_NE(frame.fAt(68, y), BLACK) << y;
        EXPECT_NE(frame.fAt(131, y), BLACK) << y;
        EXPECT_EQ(frame.fAt(67, y), BLACK) << y;
        EXPECT_EQ(frame.fAt(132, y), BLACK) << y;
    }
    for (int x = 68; x <= 131; ++x) {
        EXPECT_NE(frame.fAt(x, 84), BLACK) << x;
        EXPECT_NE(frame.fAt(x, 115), BLACK) << x;
        EXPECT_EQ(frame.fAt(x, 83), BLACK) << x;
        EXPECT_EQ(frame.fAt(x, 116), BLACK) << x;
    }
    // The texture's first row is the top: nothing is mirrored.
    EXPECT_COLOR(frame.fAt(80, 90), RED);
    EXPECT_COLOR(frame.fAt(120, 90), GREEN);
    EXPECT_COLOR(frame.fAt(80, 110), BLUE);
    EXPECT_COLOR(frame.fAt(120, 110), WHITE);
}

// Every program builds from its one source under both preambles on this driver (Mesa compiles
// GLES 3.0 shading on desktop contexts), not only under the one the device draws with.
TEST_F(RenderGlTest, EveryProgramBuildsUnderBothPreambles) {
    for (KC_GL_PROGRAM program : GL_PROGRAMS)
        for (KC_GLSL dialect : GLSL_DIALECTS) {
            std::string error;
            const uint32_t id = fBuildGlProgram(program, dialect, error);
            EXPECT_NE(id, 0u) << "program " << static_cast<int>(program) << ", dialect " << static_cast<int>(dialect)
                              << ": " << error;
            fDeleteGlProgram(id);
        }
    // The device goes on drawing with its own program afterwards.
    ASSERT_EQ(render->fBeginFrame(), 1);
    KC_TRANSFORM node;
    node.fSetPosition(10, 10, 0);
    fSprite(fPlain(RED), node);
    KC_FRAME_PIXELS frame = fRead();
    render->fEndFrame();
    EXPECT_COLOR(frame.fAt(11, 11), RED);
}

// The suites run on Mesa's software drivers, the second time on the one GALLIUM_DRIVER names: the
// device's own line says which one drew, so a driver that was not picked up cannot pass unseen.
TEST_F(RenderGlTest, DrawsOnTheDriverAskedFor) {
    const char* asked = std::getenv("GALLIUM_DRIVER");
    const std::string driver = asked ? asked : fUnderCi() ? "llvmpipe" : "";
    if (driver.empty()) GTEST_SKIP() << "a driver of this machine's own; GALLIUM_DRIVER names a Mesa one";
    const size_t line = log.text.find("\nGL ");
    ASSERT_NE(line, std::string::npos) << log.text;
    const std::string said = log.text.substr(line + 1, log.text.find('\n', line + 1) - line - 1);
    EXPECT_NE(said.find(" on " + driver), std::string::npos) << said;
}

// A frame that changes a little is drawn and shown in the rectangles around the change alone; the
// picture it leaves must be the one a whole frame draws, to the pixel, or a partial frame has left
// stale pixels behind: a tile tinted, a tile moved off the row, the marker over the row gone, and
// each of them again after the window changed its size (drawn whole until it settles, then in part).
TEST_F(RenderGlTest, APartialFrameLeavesThePictureAWholeFrameDraws) {
    ASSERT_TRUE(fPlatform()->fCanPresentRect()) << "the test display shows frames in part";
    KC_TEXTURE* backdrop = fPaint(256, 192, [](int x, int y) { return 0xFF000000u | (x << 16) | (y << 8) | 0x40; });
    KC_TEXTURE* tile = fQuadrants(32, 40, RED, GREEN, BLUE, WHITE);
    KC_TEXTURE* marker = fPlain(WHITE);
    struct SCENE {
        uint32_t hover = WHITE;  // the third tile's tint and the corner badge's colour
        float lastX = 300.0f + 34 * 5;
        bool marked = true;
    };
    auto frame = [&](const SCENE& scene) {
        ASSERT_EQ(render->fBeginFrame(), 1);
        KC_TRANSFORM back;
        back.fSetScale(4, 4, 1);
        fSprite(backdrop, back);
        for (int i = 0; i < 6; ++i) {
            KC_TRANSFORM at;
            at.fSetPosition(i == 5 ? scene.lastX : 300.0f + 34 * i, 300, 0);
            fSprite(tile, at, KC_STATE::SPRITE, i == 2 ? scene.hover : WHITE);
        }
        KC_TRANSFORM corner;  // far from the rest: a rectangle of its own
        corner.fSetScale(6, 4, 1);
        corner.fSetPosition(900, 40, 0);
        fSprite(marker, corner, KC_STATE::SPRITE, scene.hover);
        if (scene.marked) {
            KC_TRANSFORM over;
            over.fSetScale(5, 5, 1);
            over.fSetPosition(370, 310, 0);
            fSprite(marker, over, KC_STATE::SPRITE, 0x80FFFF00);
        }
        render->fEndFrame();
    };
    struct CASE {
        const char* what;
        SCENE changed;
        int windowWidth, windowHeight;  // the window's size the case is played in
    };
    const CASE cases[] = {
        {"a tile tinted, the corner badge recoloured and the marker gone",
         {0xFFC0C0FF, 300.0f + 34 * 5, false},
         1024,
         768},
        {"a tile moved off the end of the row", {WHITE, 640.0f, true}, 1024, 768},
        {"the marker over the row gone", {WHITE, 300.0f + 34 * 5, false}, 1024, 768},
        {"after a resize, a tile tinted", {0xFFC0C0FF, 300.0f + 34 * 5, true}, 1280, 1024},
        {"after a resize, a tile moved", {WHITE, 700.0f, true}, 1280, 1024},
        {"back to the first size, the marker gone", {WHITE, 300.0f + 34 * 5, false}, 1024, 768},
    };
    const SCENE still;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        if (platform.placedWidth != c.windowWidth) {
            platform.fPlaceWindow(0, 0, c.windowWidth, c.windowHeight, false);
            render->fResolutionChange(1024, 768, false, true);
            // Until the window has settled every frame is drawn whole, however little it changes.
            const int inPart = render->framesShownInPart;
            for (int i = 0; i < KC_RENDER::SETTLE_FRAMES; ++i)
                ASSERT_NO_FATAL_FAILURE(frame(i % 2 ? c.changed : still));
            EXPECT_EQ(render->framesShownInPart, inPart);
        }
        // The still picture, settled and shown whole, then the change in part.
        render->fWindowExposed();
        for (int i = 0; i <= KC_RENDER::SETTLE_FRAMES; ++i) ASSERT_NO_FATAL_FAILURE(frame(still));
        const int inPart = render->framesShownInPart;
        ASSERT_NO_FATAL_FAILURE(frame(c.changed));
        ASSERT_EQ(render->framesShownInPart, inPart + 1) << "the change was drawn in part";
        KC_FRAME_PIXELS drawnInPart = fRead();
        ASSERT_EQ(drawnInPart.width, c.windowWidth);
        if (&c == &cases[0]) {
            EXPECT_TRUE(fWritePng(drawnInPart, fOutput("render_gl_partial")));
        }

        render->fWindowExposed();
        ASSERT_NO_FATAL_FAILURE(frame(c.changed));
        EXPECT_EQ(render->framesShownInPart, inPart + 1) << "an expose draws whole";
        KC_FRAME_PIXELS redrawn = fRead();
        ASSERT_EQ(drawnInPart.pixels.size(), redrawn.pixels.size());
        EXPECT_EQ(fDifferingPixels(drawnInPart, redrawn), 0u);
    }
    // And the first case's change is in the picture: the hovered tile is tinted, the marker is gone.
    platform.fPlaceWindow(0, 0, 1024, 768, false);
    render->fResolutionChange(1024, 768, false, true);
    ASSERT_NO_FATAL_FAILURE(frame(cases[0].changed));
    KC_FRAME_PIXELS redrawn = fRead();
    EXPECT_COLOR(redrawn.fAt(370, 305), 0xFFC00000);
    EXPECT_COLOR(redrawn.fAt(405, 305), RED);
    EXPECT_COLOR(redrawn.fAt(910, 45), 0xFFC0C0FF);
}

TEST_F(RenderGlTest, NormalAndAdditiveBlending) {
    KC_TEXTURE* white = fPlain(WHITE);
    KC_TEXTURE* blue = fPlain(BLUE);
    ASSERT_EQ(render->fBeginFrame(), 1);
    KC_TRANSFORM back, normal, additive;
    back.fSetScale(100, 20, 1);  // 400 x 80 of blue
    back.fSetPosition(100, 100, 0);
    fSprite(blue, back, KC_STATE::SPRITE);
    normal.fSetScale(10, 10, 1);
    normal.fSetPosition(150, 120, 0);
    additive = normal;
    additive.fSetPosition(350, 120, 0);
    // Half-transparent red through the vertex colour: vertex colour x texture colour.
    fSprite(white, normal, KC_STATE::SPRITE, 0x80FF0000);
    fSprite(white, additive, KC_STATE::SPRITE | KC_STATE::ADDITIVE, 0x80FF0000);
    // Blending off writes the colour as it is, alpha and all.
    KC_TRANSFORM opaque = normal;
    opaque.fSetPosition(250, 120, 0);
    fSprite(white, opaque, KC_STATE::SPRITE | KC_STATE::BLEND_OFF, 0x80FF0000);
    KC_FRAME_PIXELS frame = fRead();
    render->fEndFrame();
    EXPECT_TRUE(fWritePng(frame, fOutput("render_gl_blend")));

    EXPECT_COLOR(frame.fAt(120, 110) | 0xFF000000, BLUE);
    // normal: src * 0.502 + dst * 0.498
    uint32_t blended = frame.fAt(170, 140) | 0xFF000000;
    EXPECT_COLOR(blended, 0xFF80007F);
    // additive: src * 0.502 + dst
    uint32_t added = frame.fAt(370, 140) | 0xFF000000;
    EXPECT_COLOR(added, 0xFF8000FF);
    uint32_t replaced = frame.fAt(270, 140) | 0xFF000000;
    EXPECT_COLOR(replaced, RED);
}

TEST_F(RenderGlTest, FitModeLetterboxesAWideScreen) {
    platform.screenWidth = 1920;
    platform.screenHeight = 1080;
    platform.fPlaceWindow(0, 0, 1920, 1080, false);
    render->fResolutionChange(1024, 768, true, true);
    KC_TEXTURE* green = fPlain(GREEN);
    KC_TRANSFORM page;
    page.fSetScale(256, 192, 1);  // the whole 1024 x 768 logical picture
    ASSERT_EQ(render->fBeginFrame(), 1);
    fSprite(green, page);
    KC_FRAME_PIXELS frame = fRead();
    render->fEndFrame();
    ASSERT_EQ(frame.width, 1920);
    ASSERT_EQ(frame.height, 1080);
    EXPECT_TRUE(fWritePng(frame, fOutput("render_gl_letterbox")));

    // Scaled by 0.75 horizontally and centred: bars of 240 pixels left and right, full height.
    // (The camera spans H + 1 units, so the last row stays clear.)
    for (int y : {0, 540, 1077}) {
        EXPECT_EQ(frame.fAt(239, y), BLACK) << y;
        EXPECT_COLOR(frame.fAt(241, y), GREEN);
        EXPECT_COLOR(frame.fAt(1676, y), GREEN);
        EXPECT_EQ(frame.fAt(1680, y), BLACK) << y;
    }
    EXPECT_EQ(frame.fAt(0, 540), BLACK);
    EXPECT_EQ(frame.fAt(1919, 540), BLACK);
}

TEST_F(RenderGlTest, RenderTargetHoldsWhatWasDrawnTheRightWayUp) {
    KC_RENDER_TARGET* target = render->fCreateTarget(128, 64);
    ASSERT_NE(target, nullptr);
    KC_TEXTURE* texture = fQuadrants(64, 32, RED, GREEN, BLUE, WHITE);
    ASSERT_EQ(render->fBeginTarget(target), 1);
    KC_TRANSFORM node;
    node.fSetPosition(32, 16, 0);
    fSprite(texture, node, KC_STATE::SPRITE & ~KC_STATE::FILTER_MASK);
    KC_FRAME_PIXELS inside = fRead(target);
    ASSERT_EQ(render->fEndTarget(), 0);
    ASSERT_EQ(inside.width, 128);
    ASSERT_EQ(inside.height, 64);
    // One unit is one pixel in a target: the quad covers x 32..95, y 16..47 exactly.
    EXPECT_EQ(inside.fAt(31, 20), 0u);  // cleared to transparent black
    EXPECT_COLOR(inside.fAt(32, 16), RED);
    EXPECT_COLOR(inside.fAt(95, 16), GREEN);
    EXPECT_COLOR(inside.fAt(32, 47), BLUE);
    EXPECT_COLOR(inside.fAt(95, 47), WHITE);
    EXPECT_EQ(inside.fAt(96, 47), 0u);
    EXPECT_EQ(inside.fAt(95, 48), 0u);

    // Shown as a texture, the picture keeps its orientation.
    ASSERT_EQ(render->fBeginFrame(), 1);
    KC_TRANSFORM shown;
    shown.fSetPosition(300, 300, 0);
    fSprite(target->texture, shown, KC_STATE::SPRITE & ~KC_STATE::FILTER_MASK);
    KC_FRAME_PIXELS frame = fRead();
    render->fEndFrame();
    EXPECT_TRUE(fWritePng(frame, fOutput("render_gl_target")));
    EXPECT_COLOR(frame.fAt(300 + 40, 300 + 20), RED);
    EXPECT_COLOR(frame.fAt(300 + 90, 300 + 20), GREEN);
    EXPECT_COLOR(frame.fAt(300 + 40, 300 + 44), BLUE);
    EXPECT_COLOR(frame.fAt(300 + 10, 300 + 10), BLACK);
}

TEST_F(RenderGlTest, DefaultTextureStandsInForPicturesThatCannotBeMade) {
    KC_TEXTURE* missing = render->fLoadTexture("/nonexistent/picture.png");
    EXPECT_EQ(missing, render->defaultTexture);
    EXPECT_TRUE(log.fHasLine("Textue not load /nonexistent/picture.png"));
    const unsigned char junk[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
    EXPECT_EQ(render->fLoadTextureFromMemory(junk, sizeof junk), render->defaultTexture);
    EXPECT_TRUE(log.fHasLine("Texture load from memory failed"));

    uint32_t* pixels = render->fTextureLock(render->defaultTexture);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[0], DEFAULT_TOP_LEFT);
    EXPECT_EQ(pixels[15], DEFAULT_TOP_RIGHT);
    EXPECT_EQ(pixels[15 * 16], DEFAULT_BOTTOM_LEFT);
    EXPECT_EQ(pixels[15 * 16 + 15], DEFAULT_BOTTOM_RIGHT);
    EXPECT_TRUE(render->fTextureUnlock(render->defaultTexture));

    KC_TRANSFORM node;
    node.fSetScale(4, 4, 1);
    node.fSetPosition(200, 200, 0);
    ASSERT_EQ(render->fBeginFrame(), 1);
    fSprite(missing, node, KC_STATE::TEXTURED | KC_STATE::TRIANGLE_LIST | KC_STATE::FILTER_POINT);
    KC_FRAME_PIXELS frame = fRead();
    render->fEndFrame();
    EXPECT_EQ(frame.fAt(210, 210), DEFAULT_TOP_LEFT);
    EXPECT_EQ(frame.fAt(250, 210), DEFAULT_TOP_RIGHT);
    EXPECT_EQ(frame.fAt(210, 250), DEFAULT_BOTTOM_LEFT);
    EXPECT_EQ(frame.fAt(250, 250), DEFAULT_BOTTOM_RIGHT);
}

TEST_F(RenderGlTest, MirroredQuadsAreCulledLinesSquaresAndPointsDraw) {
    KC_TEXTURE* white = fPlain(WHITE);
    KC_TRANSFORM mirrored;
    mirrored.fSetScale(-10, 10, 1);
    mirrored.fSetPosition(100, 100, 0);
    KC_POINT points[2];
    points[0] = {600, 100, 0, 9, RED, &points[1]};
    points[1] = {640, 100, 0, 9, GREEN, nullptr};
    ASSERT_EQ(render->fBeginFrame(), 1);
    fSprite(white, mirrored);
    render->fDrawLine(400, 300.5f, 500, 300.5f, GREEN);
    render->fDrawSquare(450, 400, BLUE, 20);
    render->fDrawPoints(&points[0], nullptr, KC_STATE::ALPHA_BLEND | KC_STATE::POINT_SPRITES);
    KC_FRAME_PIXELS frame = fRead();
    render->fEndFrame();
    EXPECT_TRUE(fWritePng(frame, fOutput("render_gl_shapes")));
    EXPECT_EQ(frame.fAt(80, 120), BLACK);  // a quad mirrored on one axis is not drawn
    bool lineFound = false;
    for (int y = 296; y <= 304; ++y) lineFound = lineFound || frame.fAt(450, y) == GREEN;
    EXPECT_TRUE(lineFound);
    EXPECT_EQ(frame.fAt(460, 410), BLUE);
    EXPECT_EQ(frame.fAt(460, 390), BLACK);
    EXPECT_COLOR(frame.fAt(600, 100), RED);
    EXPECT_COLOR(frame.fAt(640, 100), GREEN);
    EXPECT_EQ(frame.fAt(620, 100), BLACK);
}

TEST_F(RenderGlTest, DisplayModesAreLandscapeThirtyTwoBitSixtyHertz) {
    std::vector<KC_VEC2I> modes = {{1, 2}};
    render->fDisplayModes(modes);
    std::vector<KC_DISPLAY_MODE> all = fListDisplayModes();
    EXPECT_TRUE(log.fHasLine("modes_count= " + std::to_string(all.size())));
    size_t expected = 0;
    for (const KC_DISPLAY_MODE& mode : all)
        expected += mode.bitsPerPixel == 32 && mode.width >= mode.height && mode.refreshRate == 60;
    EXPECT_EQ(modes.size(), expected);  // the old contents are gone
    for (const KC_VEC2I& mode : modes) EXPECT_GE(mode.x, mode.y);
}
