// Career levels as the game shows them: each level of a sample is loaded from the forged levels pack,
// dealt and drawn through the real GL backend with the classic tile set, read back, and written to
// levels_gl_pk<p>lv<l>.png in the working folder for a look. Every level must stay on the board: no
// tile drawn outside the board area (widened by the raised levels' offsets and the shadows).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/play/pack_keys.h"
#include "tests/harness/forged_gl_test.h"
#include "tests/harness/readback.h"

using namespace KOR;

namespace {

constexpr uint32_t BACKGROUND = 0xFF203040;

class LevelsGl : public KC_FORGED_GL_TEST {
protected:
    void SetUp() override {
        KC_FORGED_GL_TEST::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        render->fSetClearColor(BACKGROUND);
        ASSERT_EQ(fAddPasswordPack("data/tiles"), 1);
        ASSERT_EQ(fAddPasswordPack("XML/levels"), 1);
        fAddPasswordPack("XML/config");
        fAddPasswordPack("data/fonts");
        random.fSetSeed(7);
    }
};

TEST_F(LevelsGl, SampleLevelsDealtAndDrawnStayOnTheBoard) {
    KC_LOG_NULL quiet;
    KC_LOG_SINK* previousSink = fSetLogSink(&quiet);
    // The first and last level of the career and one from the middle of each pack.
    const std::pair<int, int> sample[] = {{1, 1}, {1, 20}, {2, 12}, {3, 9}, {4, 7}, {5, 17}, {6, 1}, {6, 20}};
    for (const auto& [pack, level] : sample) {
        const std::string name = "pk" + std::to_string(pack) + "lv" + std::to_string(level);
        MAHJONG_LAYOUT layout("2", nullptr, false, nullptr);
        ASSERT_NE(layout.tileTexture, nullptr);
        layout.fLoadLevel(name + ".xml");
        const size_t tiles = layout.chips.size();
        ASSERT_GE(tiles, 36u) << name;
        layout.fAlternBuildPath(false);
        layout.fUpdateFreeFlags();
        ASSERT_EQ(layout.chips.size(), tiles) << name;

        KC_FRAME_PIXELS frame;
        ASSERT_EQ(render->fBeginFrame(), 1);
        layout.fDrawBoard();
        ASSERT_TRUE(fReadFrame(frame));
        render->fEndFrame();
        EXPECT_TRUE(fWritePng(frame, outputFolder + "/levels_gl_" + name + ".png"));

        const MAHJONG_TILE_METRICS& m = gTileMetrics;
        const int reach = (layout.highestLevel + 1) * m.layer_offsetX + 4;
        const int left = static_cast<int>(layout.origin.x) - 4, top = static_cast<int>(layout.origin.y) - reach;
        const int right = static_cast<int>(layout.origin.x) + m.sizeX * m.columns + reach;
        const int bottom = static_cast<int>(layout.origin.y) + m.sizeY * m.rows + 8;
        int outside = 0, inside = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const bool drawn = frame.fAt(x, y) != BACKGROUND;
                if (x < left || x > right || y < top || y > bottom)
                    outside += drawn;
                else
                    inside += drawn;
            }
        EXPECT_EQ(outside, 0) << name;
        // The tiles cover a good part of the area their footprints take.
        EXPECT_GT(inside, static_cast<int>(tiles) * m.sizeX * m.sizeY / 8) << name;
    }
    fSetLogSink(previousSink);
}

}  // namespace
