// Atlas pages on the real GL backend: neighbouring images drawn magnified with linear filtering
// show only their own pixels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/render.h"
#include "tests/harness/gl_test.h"
#include "tests/harness/readback.h"
#include "tests/render/render_fixture.h"

using namespace KOR;

namespace {

class AtlasGlTest : public KC_GL_TEST {
protected:
    KC_TEXTURE* fLoad(int w, int h, uint32_t left, uint32_t right) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = x < w / 2 ? left : right;
        std::vector<unsigned char> png = fImageBytes(w, h, pixels);
        return render->fLoadTextureFromMemory(png.data(), png.size());
    }
    void fSprite(KC_TEXTURE* texture, float x, float scale, uint32_t state) {
        KC_TRANSFORM node;
        node.fSetScale(scale, scale, 1);
        node.fSetPosition(x, 100, 0);
        render->fSetObjectMatrix(node);
        TEST_QUAD quad(static_cast<float>(texture->size.x), static_cast<float>(texture->size.y));
        render->fDraw(quad.vertices, texture, state, 4, TEST_QUAD::INDICES, 6);
    }
};

}  // namespace

TEST_F(AtlasGlTest, NeighboursOnAPageDrawTheirOwnPixelsWithoutBleeding) {
    // Packed side by side: the red/green image's green edge faces the blue/white image's blue edge.
    const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
    KC_TEXTURE* a = fLoad(8, 8, red, green);
    KC_TEXTURE* b = fLoad(8, 8, blue, white);
    ASSERT_NE(a->page, 0u);
    ASSERT_EQ(a->page, b->page);
    ASSERT_EQ(b->origin.y, a->origin.y);

    const uint32_t linear = (KC_STATE::SPRITE & ~KC_STATE::FILTER_MASK) | KC_STATE::FILTER_LINEAR;
    ASSERT_EQ(render->fBeginFrame(), 1);
    fSprite(a, 100, 8, linear);  // 64 x 64 at (100, 100)
    fSprite(b, 200, 8, linear);  // 64 x 64 at (200, 100)
    KC_FRAME_PIXELS frame = fRead();
    EXPECT_EQ(render->batches, 1);
    render->fEndFrame();
    EXPECT_TRUE(fWritePng(frame, "atlas_gl_neighbours.png"));

    // Every covered pixel is exactly one of its own image's colours or, only across its middle,
    // a blend of the two: nothing from the page around it, nothing from the neighbour.
    auto check = [&](int left, uint32_t first, uint32_t second) {
        for (int y = 100; y < 164; ++y)
            for (int x = left; x < left + 64; ++x) {
                const uint32_t c = frame.fAt(x, y);
                if (x < left + 28) {
                    ASSERT_EQ(c, first) << x << "," << y;
                } else if (x >= left + 36) {
                    ASSERT_EQ(c, second) << x << "," << y;
                }
            }
    };
    check(100, red, green);
    check(200, blue, white);
}
