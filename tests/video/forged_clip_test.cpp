// The forge's intro clip, played as the game plays it: found by its plain name through the
// resource loader in its password pack, every frame decoded, ending on the still title picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource_loader.h"
#include "engine/video/video.h"
#include "game/play/pack_keys.h"
#include "tests/harness/prerequisite.h"

namespace KOR {
namespace {

// The frame count sets the loop's bound, the expected number of updates and the range allowed for
// pictures shown.
constexpr int CLIP_WIDTH = 640, CLIP_HEIGHT = 480, CLIP_FRAMES = 120;

TEST(ForgedClip, IntroClipPlaysEveryFrameOverTheTitlePicture) {
    const std::string resources = KOR_RESOURCES_DIR;
    // Without the forged pack the test fails only where CI is exactly "true"; elsewhere it reports
    // a missing prerequisite.
    if (fPlatformPathKind(resources + "/data/surfaces") != 1) {
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true") FAIL() << "no forged resources in " << resources;
        KC_PREREQUISITE_MISSING() << "no forged resources in " << resources;
    }
    const std::string started = fCurrentFolder();
    ASSERT_TRUE(fSetCurrentFolder(resources + "/.."));
    KC_LOG_CAPTURE log;
    fGetFileSystem();
    KC_RENDER render(fCreateRecordingBackend());
    KC_RENDER* savedRender = gRender;
    // The global points at a local render, so the old pointer is kept to be put back before this
    // one is destroyed.
    gRender = &render;
    ASSERT_EQ(render.fInit(nullptr, 0.1f, 0.0f), 1);
    {
        // The inner block ends the loader's life before the render's, as the loader is declared
        // later and in a narrower scope.
        KC_RESOURCE_LOADER loader;
        gLoader = &loader;
        ASSERT_EQ(fAddPasswordPack("data/surfaces"), 1);
        KC_VIDEO* video = loader.fLoadVideo("intro.ogv");
        ASSERT_NE(video, nullptr);
        ASSERT_TRUE(video->fIsOpen());
        EXPECT_EQ(video->width, CLIP_WIDTH);
        EXPECT_EQ(video->height, CLIP_HEIGHT);
        // The countdown is shared by all videos, so one played earlier could leave time on it and
        // shift the count of updates below.
        KC_VIDEO::countdown = 0.0f;
        gFrameDelta = 1.0f / 30.0f;
        int updates = 0;
        // The bound of 240 updates ends the loop even if the clip never stops playing.
        for (; updates < 2 * CLIP_FRAMES && video->playing; ++updates) video->fUpdate();
        gFrameDelta = 0.0f;
        EXPECT_FALSE(video->playing);
        // Updates 1 to 120 take the frames; the 121st finds the end and clears playing, and is
        // still counted.
        EXPECT_EQ(updates, CLIP_FRAMES + 1) << "a frame an update, and the end found after the last";
        // Frames the encoder found unchanged (the still ends) come as repeats, no new picture.
        EXPECT_GT(video->framesShown, CLIP_FRAMES - 5);
        EXPECT_LE(video->framesShown, CLIP_FRAMES);
        EXPECT_FALSE(log.fHasLine("Error bad packet"));
        EXPECT_FALSE(log.fHasLine("Video data lost, waiting for a key frame"));

        // The clip ends on the still title (scaled down): the title screen then gives way to it.
        KC_TEXTURE* title = loader.fSubscribeImage("title_screen.jpg");
        ASSERT_NE(title, render.defaultTexture);
        const uint32_t* locked = render.fTextureLock(title);
        ASSERT_NE(locked, nullptr);
        // Copied, because the locked pointer is not used after the unlock.
        const std::vector<uint32_t> titlePixels(locked, locked + title->size.x * title->size.y);
        render.fTextureUnlock(title);
        const std::vector<uint32_t>& framePixels = video->frameBuffer;
        int close = 0, samples = 0;
        // One sample at the middle of each 8 x 8 cell: 80 across by 60 down, 4800 in all.
        for (int y = 4; y < CLIP_HEIGHT; y += 8)
            for (int x = 4; x < CLIP_WIDTH; x += 8, ++samples) {
                const uint32_t a = framePixels[y * CLIP_WIDTH + x];
                // Multiplying before dividing keeps the integer scaling exact: with a title 1024
                // wide, x = 12 reads column 12 * 1024 / 640 = 19.
                const uint32_t b =
                    titlePixels[(y * title->size.y / CLIP_HEIGHT) * title->size.x + x * title->size.x / CLIP_WIDTH];
                bool near = true;
                // Shifts 0, 8 and 16 compare the three colour channels and leave out the top byte;
                // a difference of 24 passes, 25 does not.
                for (int shift = 0; shift < 24; shift += 8)
                    near = near && std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                            static_cast<int>((b >> shift) & 0xFF)) <= 24;
                close += near;
            }
        // Of 4800 samples at least 4561 must be near, which leaves room for compression and
        // scaling at sharp edges.
        EXPECT_GT(close, samples * 95 / 100) << close << " of " << samples << " samples near the title";
        // Cleared while the loader still exists, so the global never points at a destroyed one.
        gLoader = nullptr;
    }
    gRender = savedRender;
    fSetCurrentFolder(started);
}

}  // namespace
}  // namespace KOR
