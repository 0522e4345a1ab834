// The dealt board drawn through the real GL backend with the forged classic tile set, read back and
// written to board_gl_dealt.png in the working folder for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "engine/scene/sprite.h"
#include "game/play/pack_keys.h"
#include "tests/board/board_layouts.h"
#include "tests/harness/forged_gl_test.h"
#include "tests/harness/readback.h"

using namespace KOR;

namespace {

constexpr uint32_t BACKGROUND = 0xFF203040;

class BoardGl : public KC_FORGED_GL_TEST {
protected:
    void SetUp() override {
        KC_FORGED_GL_TEST::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        render->fSetClearColor(BACKGROUND);
        ASSERT_EQ(fAddPasswordPack("data/tiles"), 1);
        fAddPasswordPack("data/fonts");
    }
    void TearDown() override {
        layout.reset();
        KC_FORGED_GL_TEST::TearDown();
    }
    KC_FRAME_PIXELS fDrawn() {
        KC_FRAME_PIXELS frame;
        EXPECT_EQ(render->fBeginFrame(), 1);
        layout->fDrawBoard();
        EXPECT_TRUE(fReadFrame(frame));
        render->fEndFrame();
        return frame;
    }

    std::unique_ptr<MAHJONG_LAYOUT> layout;
};

TEST_F(BoardGl, DealtPyramidInPaintersOrder) {
    layout = std::make_unique<MAHJONG_LAYOUT>("2", nullptr, false, nullptr);
    ASSERT_NE(layout->tileTexture, nullptr);
    ASSERT_GT(gTileMetrics.sizeX, 1);
    ASSERT_EQ(layout->tileTexture->size.x % 9, 0);
    // Centred on the 16 x 9 grid: three tiles in from the left, one and a half down.
    constexpr int DX = 6, DY = 3;
    board_test::fBuildPyramid144(*layout, DX, DY);
    // Specials on the rim and bonus tiles on top, so all three bodies show.
    for (const auto& s : {std::pair{0, 0}, {18, 10}, {18, 0}})
        board_test::fChipAt(*layout, DX + s.first, DY + s.second, 0)->isspecial = true;
    for (MAHJONG_CHIP* chip : layout->chips) chip->isbonus = chip->level == 4 && chip->pos.x < layout->origin.x + 400;
    // The game's start: deal, lift the tiles, let them fall in (no delays here) level by level.
    layout->fStartGame(1, 1);
    ASSERT_EQ(layout->chips.size(), 144u);
    for (int frame = 0; layout->fUpdateFallIn() && frame < 100; ++frame) {}
    EXPECT_FALSE(layout->fallIn.active);
    EXPECT_FLOAT_EQ(board_test::fChipAt(*layout, DX, DY, 0)->pos.y, layout->fGridToScreen(DX, DY).y);

    const KC_FRAME_PIXELS full = fDrawn();
    ASSERT_EQ(full.width, 1024);
    ASSERT_EQ(full.height, 768);
    EXPECT_TRUE(fWritePng(full, outputFolder + "/board_gl_dealt.png"));

    // Nothing is drawn far outside the board, and every chip's face centre is covered.
    EXPECT_EQ(full.fAt(5, 5), BACKGROUND);
    EXPECT_EQ(full.fAt(1018, 762), BACKGROUND);
    for (const MAHJONG_CHIP* chip : layout->chips) {
        const KC_VEC2 face = chip->fFacePosition(gTileMetrics);
        EXPECT_NE(full.fAt(static_cast<int>(face.x), static_cast<int>(face.y)), BACKGROUND);
    }

    // The top level is painted last: without it the pixels at its faces change, elsewhere not.
    std::vector<MAHJONG_CHIP*> all = layout->chips, top;
    std::copy_if(all.begin(), all.end(), std::back_inserter(top), [](auto* c) { return c->level == 4; });
    ASSERT_EQ(top.size(), 8u);
    layout->chips.erase(
        std::remove_if(layout->chips.begin(), layout->chips.end(), [](auto* c) { return c->level == 4; }),
        layout->chips.end());
    const KC_FRAME_PIXELS withoutTop = fDrawn();
    layout->chips = all;
    int changed = 0;
    for (const MAHJONG_CHIP* chip : top) {
        const KC_VEC2 face = chip->fFacePosition(gTileMetrics);
        for (int d = -8; d <= 8; d += 4)
            changed += full.fAt(static_cast<int>(face.x) + d, static_cast<int>(face.y) + d) !=
                       withoutTop.fAt(static_cast<int>(face.x) + d, static_cast<int>(face.y) + d);
    }
    EXPECT_GT(changed, 8 * 5 / 2);
    const MAHJONG_CHIP* corner = board_test::fChipAt(*layout, DX, DY + 10, 0);
    const KC_VEC2 cornerFace = corner->fFacePosition(gTileMetrics);
    EXPECT_EQ(full.fAt(static_cast<int>(cornerFace.x), static_cast<int>(cornerFace.y)),
              withoutTop.fAt(static_cast<int>(cornerFace.x), static_cast<int>(cornerFace.y)));

    // The dark overlay lies on covered tiles only.
    layout->darkOverlay->fSetColor(0xA0FFFFFF);
    const KC_FRAME_PIXELS dark = fDrawn();
    EXPECT_TRUE(fWritePng(dark, outputFolder + "/board_gl_dark.png"));
    auto brightness = [](uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); };
    int darkened = 0, covered = 0;
    for (const MAHJONG_CHIP* chip : layout->chips) {
        // A point of the body that no tile above can hide: its lower left corner.
        const KC_VEC2 body = chip->fBodyPosition(gTileMetrics);
        const int x = static_cast<int>(body.x) - gTileMetrics.sizeX / 2 + 6,
                  y = static_cast<int>(body.y) + gTileMetrics.sizeY / 2 - 6;
        if (chip->bFreee) {
            if (chip->level == 4) { EXPECT_EQ(dark.fAt(x, y), full.fAt(x, y)); }
            continue;
        }
        ++covered;
        darkened += brightness(dark.fAt(x, y)) < brightness(full.fAt(x, y));
    }
    EXPECT_GT(covered, 60);
    EXPECT_GT(darkened, covered / 2);
    layout->darkOverlay->fSetColor(0x00FFFFFF);

    // Another set changes every face without touching the chips.
    const KC_TEXTURE* classic = layout->tileTexture;
    layout->fLoadTileSet("1");
    EXPECT_NE(layout->tileTexture, classic);
    for (const MAHJONG_CHIP* chip : layout->chips) EXPECT_EQ(chip->face, layout->faceSprite.get());
    EXPECT_TRUE(fWritePng(fDrawn(), outputFolder + "/board_gl_numbers.png"));
}

}  // namespace
