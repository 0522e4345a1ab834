// A video through the real GL backend: its texture drawn by a sprite scaled to the window shows the
// decoded frame. The frame is written as video_gl_frame.png for a look.
#include <gtest/gtest.h>

#include "engine/core/globals.h"
#include "engine/scene/sprite.h"
#include "engine/video/video.h"
#include "tests/harness/clip_maker.h"
#include "tests/harness/gl_test.h"

namespace KOR {
namespace {

using VideoGl = KC_GL_TEST;

TEST_F(VideoGl, DecodedFrameFillsTheWindowThroughASprite) {
    const std::string clip = fMakeClip({0xFF203040, 0xFFE0962C}, 64, 48, 30, 64, true);
    KC_VIDEO video;
    video.fOpen(reinterpret_cast<const unsigned char*>(clip.data()), clip.size(), false, 30.0f);
    ASSERT_TRUE(video.fIsOpen()) << log.text;
    KC_VIDEO::countdown = 0.0f;
    gFrameDelta = 1.0f / 30.0f;
    video.fUpdate();
    video.fUpdate();
    gFrameDelta = 0.0f;
    ASSERT_EQ(video.framesShown, 2);
    KC_SPRITE sprite(video.texture);
    sprite.fSetSize(1024, 768);
    sprite.state = (sprite.state & ~KC_STATE::FILTER_MASK) | KC_STATE::FILTER_POINT;  // texels stay whole
    ASSERT_EQ(render->fBeginFrame(), 1);
    sprite.fDraw();
    const KC_FRAME_PIXELS frame = fFrame("video_gl_frame.png");
    // Texel (x, y) of the 64 x 48 frame covers 16 x 16 window pixels; compare their centres.
    int wrong = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            wrong += frame.fAt(x * 16 + 8, y * 16 + 8) != video.frameBuffer[static_cast<size_t>(y) * 64 + x];
    EXPECT_EQ(wrong, 0);
    // The mark in the top-left corner is the second frame's amber.
    const uint32_t mark = frame.fAt(8 * 16, 8 * 16);
    EXPECT_NEAR(static_cast<int>(mark >> 16 & 0xFF), 0xE0, 2);
    EXPECT_NEAR(static_cast<int>(mark >> 8 & 0xFF), 0x96, 2);
    EXPECT_NEAR(static_cast<int>(mark & 0xFF), 0x2C, 2);
}

}  // namespace
}  // namespace KOR
