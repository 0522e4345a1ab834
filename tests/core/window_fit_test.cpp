// A window of any size and full screen show the 1024 x 768 picture scaled uniformly and centred
// between bars: the fit, the mouse mapping back to game points, the windowed size kept across full
// screen, and the render device's letterbox following the drawable.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/window.h"
#include "engine/math/matrix.h"
#include "engine/platform/virtual_platform.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"

using namespace KOR;

namespace {

class WindowFit : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fSetPlatform(&platform);
        platform.screenWidth = 1920;
        platform.screenHeight = 1080;
    }
    void TearDown() override { fSetPlatform(previous); }

    KC_VIRTUAL_PLATFORM platform;
    KC_PLATFORM* previous = nullptr;
};

TEST_F(WindowFit, PictureScalesUniformlyAndCentres) {
    const struct {
        int cw, ch;
        float scale, offsetX, offsetY;
    } cases[] = {{1024, 768, 1.0f, 0.0f, 0.0f},
                 {2048, 1536, 2.0f, 0.0f, 0.0f},
                 {1600, 1000, 1000.0f / 768.0f, (1600.0f - 1024.0f * 1000.0f / 768.0f) / 2.0f, 0.0f},
                 {800, 600, 800.0f / 1024.0f, 0.0f, 0.0f},
                 {1024, 1024, 1.0f, 0.0f, 128.0f},
                 {1920, 1080, 1.40625f, 240.0f, 0.0f},
                 {0, 0, 1.0f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        float scale = 0, ox = -1, oy = -1;
        fFitPicture(1024, 768, c.cw, c.ch, scale, ox, oy);
        EXPECT_FLOAT_EQ(scale, c.scale) << c.cw << " x " << c.ch;
        EXPECT_FLOAT_EQ(ox, c.offsetX) << c.cw << " x " << c.ch;
        EXPECT_FLOAT_EQ(oy, c.offsetY) << c.cw << " x " << c.ch;
    }
}

TEST_F(WindowFit, ClientPointsMapOntoTheGamePixelUnderThem) {
    KC_WINDOW window;
    window.created = true;
    window.fSetMode(1024, 768, false, true);
    window.fSetWindowedSize(1600, 1000);
    EXPECT_EQ(platform.placedWidth, 1600);
    EXPECT_EQ(platform.placedHeight, 1000);
    EXPECT_FALSE(platform.placedFullScreen);
    EXPECT_EQ(window.width, 1024) << "the game keeps drawing in 1024 x 768";
    const float s = 1000.0f / 768.0f, ox = (1600.0f - 1024.0f * s) / 2.0f;
    struct CASE {
        int x, y, gx, gy;
    };
    const CASE cases[] = {
        {static_cast<int>(ox), 0, 0, 0},                                        // the picture's top-left pixel
        {static_cast<int>(ox + 512 * s), static_cast<int>(384 * s), 512, 384},  // its middle
        {static_cast<int>(ox + 1023.5f * s), 999, 1023, 767},                   // its last pixel
        {10, 500, static_cast<int>(std::floor((10.5f - ox) / s)), 384},         // in the left bar: left of the picture
        {1599, 0, static_cast<int>(std::floor((1599.5f - ox) / s)), 0},         // in the right bar
    };
    for (const CASE& c : cases) {
        int gx = -5, gy = -5;
        window.fScreenToGame(c.x, c.y, gx, gy);
        EXPECT_EQ(gx, c.gx) << c.x << ", " << c.y;
        EXPECT_EQ(gy, c.gy) << c.x << ", " << c.y;
    }
    int gx = 0, gy = 0;
    window.fScreenToGame(10, 500, gx, gy);
    EXPECT_LT(gx, 0) << "a bar is outside the picture";
    window.fScreenToGame(1599, 0, gx, gy);
    EXPECT_GE(gx, 1024);

    // Resized by the player since (the platform reports the new size): the mapping follows.
    platform.placedWidth = 512;
    platform.placedHeight = 384;
    window.fScreenToGame(256, 192, gx, gy);
    EXPECT_EQ(gx, 513) << "client pixel 256 covers game pixels 512 and 513; its middle lies on 513";
    EXPECT_EQ(gy, 385);
}

TEST_F(WindowFit, FullScreenKeepsTheWindowedSizeForTheWayBack) {
    KC_WINDOW window;
    window.created = true;
    window.fSetMode(1024, 768, false, true);
    EXPECT_EQ(platform.placedWidth, 1024) << "a window starts at the picture's size";
    // The player drags the window larger, then switches to full screen and back.
    platform.placedWidth = 1280;
    platform.placedHeight = 720;
    window.fSetMode(1024, 768, true, true);
    EXPECT_TRUE(platform.placedFullScreen);
    int gx = 0, gy = 0;
    window.fScreenToGame(240 + 703, 540, gx, gy);  // 1920 x 1080: scale 1.40625, bars of 240
    EXPECT_EQ(gx, 500);
    EXPECT_EQ(gy, 384);
    window.fSetMode(1024, 768, false, true);
    EXPECT_FALSE(platform.placedFullScreen);
    EXPECT_EQ(platform.placedWidth, 1280);
    EXPECT_EQ(platform.placedHeight, 720);
    EXPECT_EQ(platform.placedX, 1920 / 2 - 640) << "centred on the display";
    // Sizes that make no window are ignored.
    window.fSetWindowedSize(0, 500);
    EXPECT_EQ(window.windowedWidth, 1280);
}

TEST_F(WindowFit, RenderLetterboxFollowsTheDrawable) {
    auto* device = new KC_RECORDING_BACKEND;
    KC_RENDER render(device);
    ASSERT_EQ(render.fInit(nullptr, 0.1f, 0.0f), 1);
    const struct {
        int w, h;
        float mx, my;
    } cases[] = {{1600, 1000, (1000.0f / 768.0f) / (1600.0f / 1024.0f), 1.0f},
                 {800, 800, 1.0f, (800.0f / 1024.0f) / (800.0f / 768.0f)},
                 {2048, 1536, 1.0f, 1.0f},
                 {1024, 768, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        platform.fPlaceWindow(0, 0, c.w, c.h, false);
        ASSERT_EQ(render.fBeginFrame(), 1);
        render.fEndFrame();
        EXPECT_FLOAT_EQ(render.letterbox.m[0][0], c.mx) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ(render.letterbox.m[1][1], c.my) << c.w << " x " << c.h;
        // The picture's corners land on the edges of the fitted area.
        const KC_MATRIX camera = render.world * render.view * render.projection;
        EXPECT_NEAR(camera.fTransformPoint({1025, 769, 0}).x, c.mx, 1e-5);
        EXPECT_NEAR(camera.fTransformPoint({1025, 769, 0}).y, -c.my, 1e-5);
    }
}

}  // namespace
