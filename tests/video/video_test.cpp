// The video player on the recording render device: colour conversion, frame pacing on the shared
// countdown, the end of a clip with and without looping, and damaged clips.
#include <gtest/gtest.h>

#include <ogg/ogg.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/video/video.h"
#include "tests/harness/clip_maker.h"
#include "tests/scene/recorded_render.h"

namespace KOR {
namespace {

constexpr uint32_t AMBER = 0xFFE0962C, JADE = 0xFF2E8B6A, LACQUER = 0xFFA0281E, IVORY = 0xFFF2E6C8, INK = 0xFF1C1A24,
                   GREY = 0xFF808080;

class Video : public KC_RECORDED_RENDER {
protected:
    void SetUp() override {
        KC_RECORDED_RENDER::SetUp();
        KC_VIDEO::countdown = 0.0f;
    }
    void TearDown() override {
        gFrameDelta = 0.0f;
        KC_RECORDED_RENDER::TearDown();
    }
    void fOpen(KC_VIDEO& video, const std::string& clip, bool loop = false, float fps = 30.0f) {
        video.fOpen(reinterpret_cast<const unsigned char*>(clip.data()), clip.size(), loop, fps);
    }
    void fUpdate(KC_VIDEO& video, float dt) {
        gFrameDelta = dt;
        video.fUpdate();
    }
    // The texture's pixels as the device holds them.
    const std::vector<uint32_t>& fPixels(const KC_VIDEO& video) {
        return fBackend().textureMemory.at(video.texture->handle).pixels;
    }
    // Largest difference of any channel of any pixel from colour.
    static int fWorst(const std::vector<uint32_t>& pixels, uint32_t color) {
        int worst = 0;
        for (uint32_t p : pixels)
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(
                    worst, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((color >> shift) & 0xFF)));
        return worst;
    }
    // The index of the colour the texture shows (within 2 per channel), or -1. marked: only the
    // inside of the clip's mark block counts.
    int fShownFrame(const KC_VIDEO& video, const std::vector<uint32_t>& colors, bool marked = false) {
        std::vector<uint32_t> pixels = fPixels(video);
        if (marked) {
            std::vector<uint32_t> inside;
            for (int y = 4; y < MARK - 4; ++y)
                for (int x = 4; x < MARK - 4; ++x) inside.push_back(pixels[static_cast<size_t>(y) * video.width + x]);
            pixels = inside;
        }
        for (size_t i = 0; i < colors.size(); ++i)
            if (fWorst(pixels, colors[i]) <= 2) return static_cast<int>(i);
        return -1;
    }

    KC_LOG_CAPTURE log;
};

TEST_F(Video, FlatColoursConvertWithinTwoPerChannel) {
    const std::vector<uint32_t> colors = {AMBER, JADE, LACQUER, IVORY, INK, GREY};
    const std::string clip = fMakeClip(colors);
    KC_VIDEO video;
    fOpen(video, clip);
    ASSERT_TRUE(video.fIsOpen()) << log.text;
    ASSERT_NE(video.texture, nullptr);
    EXPECT_EQ(video.width, 64);
    EXPECT_EQ(video.height, 48);
    EXPECT_TRUE(video.playing);
    for (const char* line : {"Open ok", "decode", "Create", "fill"}) EXPECT_TRUE(log.fHasLine(line)) << line;
    for (size_t i = 0; i < colors.size(); ++i) {
        fUpdate(video, 1.0f / 30.0f);
        EXPECT_EQ(video.framesShown, static_cast<int>(i) + 1);
        EXPECT_LE(fWorst(fPixels(video), colors[i]), 2) << "frame " << i;
        EXPECT_EQ(fPixels(video), video.frameBuffer);
    }
}

TEST_F(Video, ConversionFollowsTheFormulaAndClamps) {
    // One 2 x 2 picture of four luma samples sharing one chroma sample.
    unsigned char luma[4] = {0, 100, 200, 255}, cb[1] = {200}, cr[1] = {40};
    th_ycbcr_buffer buffer = {{2, 2, 2, luma}, {1, 1, 1, cb}, {1, 1, 1, cr}};
    uint32_t out[4];
    fConvertYCbCr(buffer, 0, 0, 2, 2, out);
    for (int i = 0; i < 4; ++i) {
        const float y = luma[i], u = 200 - 128, v = 40 - 128;
        const auto clamp = [](float f) { return static_cast<uint32_t>(f < 0 ? 0 : f > 255 ? 255 : f); };
        const uint32_t expected =
            0xFF000000u | clamp(y + 1.371f * v) << 16 | clamp(y - 0.698f * v - 0.336f * u) << 8 | clamp(y + 1.732f * u);
        EXPECT_EQ(out[i], expected) << i;
    }
    EXPECT_EQ(out[0] >> 16 & 0xFF, 0u);  // red clamped at 0
    EXPECT_EQ(out[3] & 0xFF, 255u);      // blue clamped at 255
}

TEST_F(Video, ThirtyFramesASecondAtSixtyUpdatesAdvanceEverySecondUpdate) {
    const std::vector<uint32_t> colors = {AMBER, JADE, LACQUER, IVORY, INK, GREY};
    KC_VIDEO video;
    fOpen(video, fMakeClip(colors));
    // The shared countdown starts at 0: the first update and the one after it both find a frame
    // due; from then on every second update brings the next one.
    const int shown[] = {1, 2, 2, 3, 3, 4, 4, 5, 5, 6};
    for (int i = 0; i < 10; ++i) {
        fUpdate(video, 1.0f / 60.0f);
        EXPECT_EQ(video.framesShown, shown[i]) << "update " << i + 1;
        EXPECT_EQ(fShownFrame(video, colors), shown[i] - 1) << "update " << i + 1;
    }
    EXPECT_NEAR(video.elapsed, 10.0f / 60.0f, 1e-5);

    // Paused, nothing moves, not even the countdown.
    video.playing = false;
    const float countdown = KC_VIDEO::countdown;
    fUpdate(video, 1.0f);
    EXPECT_EQ(video.framesShown, 6);
    EXPECT_EQ(KC_VIDEO::countdown, countdown);
}

TEST_F(Video, AStallCostsOneFrameNotARaceToCatchUp) {
    const std::vector<uint32_t> colors = {AMBER, JADE, LACQUER, IVORY, INK, GREY};
    KC_VIDEO video;
    fOpen(video, fMakeClip(colors));
    fUpdate(video, 1.0f / 60.0f);
    fUpdate(video, 2.0f);  // a two-second stall brings one frame
    EXPECT_EQ(video.framesShown, 2);
    const int shown[] = {3, 4, 4, 5};
    for (int i = 0; i < 4; ++i) {
        fUpdate(video, 1.0f / 60.0f);
        EXPECT_EQ(video.framesShown, shown[i]) << "update " << i + 1 << " after the stall";
    }
}

TEST_F(Video, EndWithoutLoopingKeepsTheLastFrame) {
    const std::vector<uint32_t> colors = {AMBER, JADE, LACQUER};
    KC_VIDEO video;
    fOpen(video, fMakeClip(colors));
    for (int i = 0; i < 3; ++i) fUpdate(video, 1.0f / 30.0f);
    EXPECT_FALSE(log.fHasLine("End of file! Looping 0"));
    fUpdate(video, 1.0f / 30.0f);
    EXPECT_TRUE(log.fHasLine("End of file! Looping 0"));
    EXPECT_FALSE(video.playing);
    for (int i = 0; i < 5; ++i) fUpdate(video, 1.0f / 30.0f);
    EXPECT_EQ(log.fCountLine("End of file! Looping 0"), 1);
    EXPECT_EQ(video.framesShown, 3);
    EXPECT_EQ(fShownFrame(video, colors), 2);
}

TEST_F(Video, LoopingClipStartsAgainFromItsFirstFrame) {
    const std::vector<uint32_t> colors = {AMBER, JADE, LACQUER};
    KC_VIDEO video;
    fOpen(video, fMakeClip(colors), true);
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i) {
        fUpdate(video, 1.0f / 30.0f);
        frames.push_back(fShownFrame(video, colors));
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
    EXPECT_EQ(log.fCountLine("End of file! Looping 1"), 2);
    EXPECT_TRUE(video.playing);
}

// Colours for frame marks that change a little from frame to frame, as a real clip's do; each stays
// more than 4 from the others in every channel.
std::vector<uint32_t> fDrift(int frames) {
    std::vector<uint32_t> colors;
    for (int i = 0; i < frames; ++i) {
        const uint32_t step = static_cast<uint32_t>(6 * i);
        colors.push_back(0xFF000000u | (120 + step) << 16 | (90 + step) << 8 | (60 + step));
    }
    return colors;
}

// Calls visit(packet) for every packet of a clip in order.
template <typename VISIT>
void fEachPacket(const std::string& clip, VISIT visit) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(clip.size()));
    std::copy(clip.begin(), clip.end(), buffer);
    ogg_sync_wrote(&sync, static_cast<long>(clip.size()));
    ogg_stream_state in;
    bool started = false;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) > 0) {
        if (!started) ogg_stream_init(&in, ogg_page_serialno(&page));
        started = true;
        ogg_stream_pagein(&in, &page);
        ogg_packet packet;
        while (ogg_stream_packetout(&in, &packet) > 0) visit(packet);
    }
    if (started) ogg_stream_clear(&in);
    ogg_sync_clear(&sync);
}

// Whether each frame of a clip is a key frame (the encoder adds key frames of its own where a
// picture changes a lot, so the tests ask the clip).
std::vector<bool> fKeyFrames(const std::string& clip) {
    std::vector<bool> keys;
    int index = 0;
    fEachPacket(clip, [&](ogg_packet& packet) {
        if (index++ >= 3) keys.push_back(th_packet_iskeyframe(&packet) == 1);
    });
    return keys;
}

// The frame each update shows when frame `broken` cannot be used: those before it play, then the
// picture holds until the next key frame. lost: the broken frame's data is missing altogether, so
// it takes no update of its own.
std::vector<int> fExpectedFrames(const std::vector<bool>& keys, int broken, bool lost) {
    std::vector<int> shown;
    int showing = -1;
    bool waiting = false;
    for (int frame = 0; frame < static_cast<int>(keys.size()); ++frame) {
        if (frame == broken) {
            waiting = true;
            if (lost) continue;
        } else if (!waiting || keys[frame]) {
            waiting = false;
            showing = frame;
        }
        shown.push_back(showing);
    }
    shown.push_back(showing);  // the end of the clip keeps it
    return shown;
}

TEST_F(Video, LostDataHoldsTheLastGoodFrameUntilAKeyFrame) {
    // A key frame at least every 6 frames; the page of frame 3 is damaged (its checksum no longer
    // matches), so the reader skips it.
    const std::vector<uint32_t> colors = fDrift(9);
    std::string clip = fMakeClip(colors, 64, 48, 30, 6, true);
    const std::vector<bool> keys = fKeyFrames(clip);
    ASSERT_EQ(keys.size(), colors.size());
    ASSERT_FALSE(keys[4]);  // a frame that needs the lost one
    ASSERT_TRUE(keys[6]);
    const std::vector<size_t> pages = fOggPages(clip);
    ASSERT_EQ(pages.size(), 2 + colors.size());
    clip[pages[2 + 4] - 1] ^= 0x5A;  // the last byte of frame 3's page
    KC_VIDEO video;
    fOpen(video, clip);
    const std::vector<int> expected = fExpectedFrames(keys, 3, true);
    std::vector<int> frames;
    for (size_t i = 0; i < expected.size(); ++i) {
        fUpdate(video, 1.0f / 30.0f);
        frames.push_back(fShownFrame(video, colors, true));
    }
    EXPECT_TRUE(log.fHasLine("Video data lost, waiting for a key frame")) << log.text;
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(frames[3], 2);  // the last good frame stays
    EXPECT_TRUE(log.fHasLine("End of file! Looping 0"));
}

// Rewrites a clip with every packet on a page of its own: only the first `keep` packets (all when
// negative), packet `replace` (when not negative; the three headers come first) replaced by one the
// decoder refuses.
std::string fRewrite(const std::string& clip, int keep, int replace) {
    ogg_stream_state out;
    ogg_stream_init(&out, 1);
    std::string result;
    int index = 0;
    unsigned char broken[4] = {0xFF, 0xFF, 0xFF, 0xFF};  // a set first bit: not a data packet
    fEachPacket(clip, [&](ogg_packet& packet) {
        if (keep >= 0 && index >= keep) return;
        if (index++ == replace) {
            packet.packet = broken;
            packet.bytes = sizeof broken;
        }
        ogg_stream_packetin(&out, &packet);
        ogg_page written;
        while (ogg_stream_flush(&out, &written)) {
            result.append(reinterpret_cast<const char*>(written.header), written.header_len);
            result.append(reinterpret_cast<const char*>(written.body), written.body_len);
        }
    });
    ogg_stream_clear(&out);
    return result;
}

// An Ogg file whose one stream is not a video.
std::string fForeignOgg() {
    ogg_stream_state out;
    ogg_stream_init(&out, 7);
    std::string result;
    unsigned char text[] = "not a video at all";
    for (int i = 0; i < 2; ++i) {
        ogg_packet packet = {text, sizeof text, i == 0, 0, 0, i};
        ogg_stream_packetin(&out, &packet);
        ogg_page page;
        while (ogg_stream_flush(&out, &page)) {
            result.append(reinterpret_cast<const char*>(page.header), page.header_len);
            result.append(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    }
    ogg_stream_clear(&out);
    return result;
}

TEST_F(Video, RejectedPacketHoldsTheLastGoodFrame) {
    const std::vector<uint32_t> colors = fDrift(5);
    const std::string clip = fMakeClip(colors, 64, 48, 30, 64, true);
    ASSERT_FALSE(fKeyFrames(clip)[3]);  // a frame that needs the rejected one
    KC_VIDEO video;
    fOpen(video, fRewrite(clip, -1, 3 + 2));
    ASSERT_TRUE(video.fIsOpen()) << log.text;
    const std::vector<int> expected = fExpectedFrames(fKeyFrames(clip), 2, false);
    std::vector<int> frames;
    for (size_t i = 0; i < expected.size(); ++i) {
        fUpdate(video, 1.0f / 30.0f);
        frames.push_back(fShownFrame(video, colors, true));
    }
    EXPECT_EQ(log.fCountLine("Error bad packet"), 1);
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(frames[2], 1);
    EXPECT_TRUE(log.fHasLine("End of file! Looping 0"));
}

TEST_F(Video, BrokenClipsStayEmptyWithAReason) {
    const std::string clip = fMakeClip({AMBER, JADE});
    const std::vector<size_t> pages = fOggPages(clip);
    struct CASE {
        const char* what;
        std::string bytes;
        const char* line;
    };
    const CASE cases[] = {
        {"empty", "", "File finished error"},
        {"not Ogg", std::string(20000, 'x'), "File finished error"},
        {"cut inside the second page", clip.substr(0, pages[1] + 30), "File finished error"},
        {"no video stream", fForeignOgg(), "Error logical stream"},
        {"setup header missing", fRewrite(clip, 2, -1), "file end"},
        {"a broken header", fRewrite(clip, -1, 1), "Error result 2"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        log.text.clear();
        KC_VIDEO video;
        fOpen(video, c.bytes);
        EXPECT_TRUE(log.fHasLine(c.line)) << log.text;
        EXPECT_FALSE(video.fIsOpen());
        EXPECT_EQ(video.texture, nullptr);
        fUpdate(video, 1.0f);
        EXPECT_EQ(video.framesShown, 0);
    }
    KC_VIDEO missing;
    log.text.clear();
    missing.fOpen(std::string("/nonexistent/clip.ogv"), false, 30.0f);
    EXPECT_TRUE(log.fHasLine("file not open"));
    EXPECT_FALSE(missing.fIsOpen());
}

TEST_F(Video, CloseReleasesTheTexture) {
    KC_VIDEO video;
    fOpen(video, fMakeClip({AMBER}));
    ASSERT_NE(video.texture, nullptr);
    const uint32_t handle = video.texture->handle;
    video.fClose();
    EXPECT_EQ(video.texture, nullptr);
    EXPECT_FALSE(fBackend().textureMemory.count(handle));
    EXPECT_FALSE(video.fIsOpen());
}

}  // namespace
}  // namespace KOR
