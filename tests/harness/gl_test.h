#pragma once
// Base fixture of the suites that draw through the real GL backend and read the frame back: a real
// window under the virtual platform, a fresh render device made current as gRender, black clears.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/virtual_platform.h"
#include "engine/render/render.h"
#include "tests/harness/readback.h"

namespace KOR {

class KC_GL_TEST : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A width x height texture whose pixel (x, y) is colour(x, y), as 0xAARRGGBB.
    template <typename COLOUR>
    KC_TEXTURE* fPaint(int width, int height, COLOUR colour) {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = colour(x, y);
        KC_TEXTURE* texture = render->fCreateTexture(width, height);
        if (!texture) {
            // The caller draws with it: the default texture, which SetUp made sure of, keeps it from
            // crashing on the failure it reports.
            ADD_FAILURE() << "no " << width << " x " << height << " texture";
            return render->defaultTexture;
        }
        EXPECT_TRUE(render->fTextureUpload(texture, pixels.data()));
        return texture;
    }
    // The back buffer (or target) as it stands, flushed first.
    KC_FRAME_PIXELS fRead(KC_RENDER_TARGET* target = nullptr);
    // Reads the back buffer, ends the frame and writes the picture to png for a look.
    KC_FRAME_PIXELS fFrame(const char* png);

    KC_LOG_CAPTURE log;
    KC_VIRTUAL_PLATFORM platform{fSdlPlatform()};
    KC_PLATFORM* previous = nullptr;
    std::unique_ptr<KC_RENDER> render;
};

}  // namespace KOR
