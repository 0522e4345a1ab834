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
#include "tests/harness/current_input.h"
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

// A hover that goes from one tile to another fades the glow out on the one and in on the other:
// each frame of it is drawn and shown in the rectangles of those two tiles alone, however the glow
// splits the board's batches, and the picture they leave is the one a whole frame draws.
TEST_F(BoardGl, AHoverThatMovesDamagesOnlyTheTwoTilesItLeavesAndReaches) {
    layout = std::make_unique<MAHJONG_LAYOUT>("2", nullptr, false, nullptr);
    board_test::fBuildPyramid144(*layout, 6, 3);
    layout->fStartGame(1, 1);
    for (int frame = 0; layout->fUpdateFallIn() && frame < 100; ++frame) {}
    layout->effects.highlightDuration = 0.12f;
    KC_CURRENT_INPUT input;
    auto frame = [&] {
        gFrameDelta = 1.0f / 60.0f;
        layout->fUpdateGame();
        ASSERT_EQ(render->fBeginFrame(), 1);
        layout->fDrawBoard();
        render->fEndFrame();
    };
    // Two free tiles of the bottom level, far apart, and where they show on screen: the glow is the
    // body drawn once more over the tile.
    MAHJONG_CHIP* from = board_test::fChipAt(*layout, 6, 3, 0);
    MAHJONG_CHIP* to = board_test::fChipAt(*layout, 6 + 18, 3 + 10, 0);
    ASSERT_TRUE(from && to && from->bFreee && to->bFreee);
    auto area = [&](const MAHJONG_CHIP* chip) {
        const KC_VEC2 at = chip->fBodyPosition(gTileMetrics);
        const KC_SPRITE& body = *layout->bodyNormal;
        return KC_RECTI{static_cast<int>(at.x) - body.width / 2, static_cast<int>(at.y) - body.height / 2, body.width,
                        body.height};
    };
    const KC_RECTI areas[2] = {area(from), area(to)};
    // The camera maps 1025 game units onto 1024 pixels, and rectangles keep a margin for filtering.
    auto within = [](const KC_RECTI& r, const KC_RECTI& a) {
        constexpr int slack = 5;
        return r.x >= a.x - slack && r.y >= a.y - slack && r.x + r.width <= a.x + a.width + slack &&
               r.y + r.height <= a.y + a.height + slack;
    };
    auto meets = [](const KC_RECTI& r, const KC_RECTI& a) {
        return r.x < a.x + a.width && a.x < r.x + r.width && r.y < a.y + a.height && a.y < r.y + r.height;
    };

    input.fSetMousePosition(static_cast<int>(from->pos.x), static_cast<int>(from->pos.y));
    for (int i = 0; i < 30; ++i) ASSERT_NO_FATAL_FAILURE(frame());
    ASSERT_EQ(layout->hovered, from);
    ASSERT_FALSE(render->lastFrameShown) << "the first glow has settled";

    input.fSetMousePosition(static_cast<int>(to->pos.x), static_cast<int>(to->pos.y));
    bool reached[2] = {false, false};
    int partial = 0;
    for (int i = 0; i < 30; ++i) {
        ASSERT_NO_FATAL_FAILURE(frame());
        if (!render->lastFrameShown) continue;
        ASSERT_FALSE(render->lastRects.empty()) << "frame " << i << " was drawn whole";
        ++partial;
        for (const KC_RECTI& r : render->lastRects) {
            EXPECT_TRUE(within(r, areas[0]) || within(r, areas[1]))
                << "frame " << i << ": rect " << r.x << "," << r.y << " " << r.width << "x" << r.height;
            for (int t = 0; t < 2; ++t) reached[t] = reached[t] || meets(r, areas[t]);
        }
    }
    EXPECT_EQ(layout->hovered, to);
    EXPECT_GT(partial, 2) << "the fades take a few frames";
    EXPECT_TRUE(reached[0] && reached[1]) << "both glows changed";

    KC_VEC2I size;
    std::vector<uint32_t> inParts, whole;
    ASSERT_TRUE(render->fReadPixels(nullptr, size, inParts));
    render->fWindowExposed();
    ASSERT_NO_FATAL_FAILURE(frame());
    ASSERT_TRUE(render->fReadPixels(nullptr, size, whole));
    // Where it is not drawn alike, llvmpipe rounds a unit apart with how a frame is batched (two whole
    // frames do too when the glow sits elsewhere); a stale or missing part would be far more.
    ASSERT_EQ(inParts.size(), whole.size());
    int apart = 0;
    for (size_t p = 0; p < whole.size(); ++p)
        for (int shift = 0; shift < 32; shift += 8)
            apart += std::abs(static_cast<int>((inParts[p] >> shift) & 0xFF) -
                              static_cast<int>((whole[p] >> shift) & 0xFF)) > 1;
    EXPECT_EQ(apart, 0) << "the picture drawn in parts is the whole one";
}

}  // namespace
