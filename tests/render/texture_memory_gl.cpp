// Pictures given back on the real GL backend leave memory: a texture released, or an atlas page
// grown and then emptied, right after frames that drew it no longer holds its storage in the
// driver. The heap in use (the software renderer keeps textures there) is compared with the same
// program before the picture came.
#include <gtest/gtest.h>
#include <malloc.h>

#include <vector>

#include "engine/render/render.h"
#include "tests/harness/gl_test.h"
#include "tests/render/render_fixture.h"

using namespace KOR;

namespace {

long fHeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

class TextureMemoryGlTest : public KC_GL_TEST {
protected:
    KC_TEXTURE* fLoad(int w, int h) {
        const std::vector<unsigned char> png =
            fImageBytes(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0xFF336699));
        return render->fLoadTextureFromMemory(png.data(), png.size());
    }
    // A few frames drawing the pictures, the last one changing nothing (it is not sent again).
    void fFrames(const std::vector<KC_TEXTURE*>& pictures) {
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(render->fBeginFrame(), 1);
            float x = 0;
            for (KC_TEXTURE* texture : pictures) {
                KC_TRANSFORM node;
                node.fSetPosition(x, 50, 0);
                render->fSetObjectMatrix(node);
                TEST_QUAD quad(64, 64);
                render->fDraw(quad.vertices, texture, KC_STATE::SPRITE, 4, TEST_QUAD::INDICES, 6);
                x += 70;
            }
            render->fEndFrame();
        }
    }
};

}  // namespace

TEST_F(TextureMemoryGlTest, PicturesReleasedRightAfterBeingDrawnLeaveTheHeap) {
    struct CASE {
        const char* what;
        std::vector<KC_VEC2I> sizes;  // loaded and drawn together, then released together
        long storage;                 // bytes of device storage they take at least
    };
    // A picture of its own; pictures sharing a page that the second one makes taller.
    const CASE cases[] = {
        {"own texture", {{1000, 400}}, 1000L * 400 * 4},

        {"grown atlas page", {{500, 200}, {500, 500}}, 2048L * 400 * 4},

    };
    // Wider than a page takes: it has a texture of its own and leaves the pages to the cases.
    KC_TEXTURE* steady = fLoad(600, 8);
    ASSERT_EQ(steady->page, 0u);
    for (const CASE& c : cases) {
        ASSERT_NO_FATAL_FAILURE(fFrames({steady}));
        const long before = fHeapInUse();
        std::vector<KC_TEXTURE*> pictures{steady};
        for (const KC_VEC2I& size : c.sizes) {
            pictures.push_back(fLoad(size.x, size.y));
            ASSERT_NO_FATAL_FAILURE(fFrames(pictures));
        }
        EXPECT_GE(fHeapInUse() - before, c.storage) << c.what << ": the storage is counted where it is looked for";
        for (size_t i = 1; i < pictures.size(); ++i) render->fReleaseTexture(pictures[i]);
        ASSERT_NO_FATAL_FAILURE(fFrames({steady}));
        EXPECT_LT(fHeapInUse() - before, c.storage / 4) << c.what << " still held after its release";
    }
}
