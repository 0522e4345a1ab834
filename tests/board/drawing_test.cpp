// Where a chip's images land and in which order the board paints them, recorded without a display.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/globals.h"
#include "engine/platform/virtual_platform.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "engine/scene/sprite.h"
#include "tests/board/board_layouts.h"

using namespace KOR;

namespace {

// One drawn quad: its texture, centre and colour.
struct QUAD {
    uint32_t texture;
    float x, y;
    uint32_t color;
};

// Puts the renderer over a backend that records draw calls, so a test can read back what was
// painted, and in which order, as a plain list of quads.
class BoardDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        board_test::fUseTestMetrics();
        // The platform that was in place is kept so that TearDown can hand it back.
        previous = fSetPlatform(&platform);
        device = new KC_RECORDING_BACKEND;
        render = std::make_unique<KC_RENDER>(device);
        // A fatal failure here leaves SetUp before gRender is set; gtest then skips the test body
        // but still runs TearDown.
        ASSERT_EQ(render->fInit(nullptr, 0.1f, 0.0f), 1);
        gRender = render.get();
    }
    // Runs before the fixture's members are destroyed, so neither global still points at render or
    // platform when those go away.
    void TearDown() override {
        gRender = nullptr;
        fSetPlatform(previous);
    }
    // A centred tile-sized sprite on a texture of its own.
    std::unique_ptr<KC_SPRITE> fSprite() {
        // A new texture per call gives each sprite its own handle, and that handle is how the
        // tests tell which sprite a recorded quad came from.
        auto sprite = std::make_unique<KC_SPRITE>(render->fCreateTexture(8, 8));
        sprite->fSetSize(40, 50);
        sprite->fSetPivot(0);
        return sprite;
    }
    // Flushes first so that batched vertices reach the device, then cuts each draw into groups of
    // four vertices, in paint order. The result is a copy, so clearing the record later does not
    // change it. The loop tests v + 3 < size() because size() - 3 would wrap round for an empty
    // draw.
    std::vector<QUAD> fQuads() {
        render->fFlush();
        std::vector<QUAD> quads;
        for (const KC_RECORDING_BACKEND::DRAW& draw : device->draws)
            for (size_t v = 0; v + 3 < draw.vertices.size(); v += 4) {
                // Vertices 0 and 2 are opposite corners, so their midpoint is the centre. The
                // colour comes from corner 0 alone, so a quad with unequal corners reports just
                // that one.
                const KC_VERTEX* q = &draw.vertices[v];
                quads.push_back({draw.texture, (q[0].x + q[2].x) / 2, (q[0].y + q[2].y) / 2, q[0].color});
            }
        return quads;
    }

    // Declared before render, so it is destroyed after it.
    KC_VIRTUAL_PLATFORM platform;
    KC_PLATFORM* previous = nullptr;
    KC_RECORDING_BACKEND* device = nullptr;  // owned by render
    std::unique_ptr<KC_RENDER> render;
};

TEST_F(BoardDrawing, ChipBodyFaceHighlightOverlayAndShadow) {
    auto body = fSprite(), face = fSprite(), overlay = fSprite(), shadow = fSprite();
    MAHJONG_CHIP chip(face.get(), {200, 300}, 2, false, false);
    // 100 is 0x64, the alpha byte expected in the glow's colour 0x64FFFFFF below.
    chip.highlightAlpha = 100;
    ASSERT_EQ(render->fBeginFrame(), 1);
    // Quads are recorded in call order, so calling this before fDraw is what puts the shadow at
    // index 0.
    chip.fDrawShadow(gTileMetrics, shadow.get());
    chip.fDraw(gTileMetrics, body.get(), true, overlay.get());
    const std::vector<QUAD> quads = fQuads();
    render->fEndFrame();
    // Stops the test here on a wrong count, since the checks below index up to quads[4].
    ASSERT_EQ(quads.size(), 5u);
    // Shadow: 8 + 3 right, 10 + 2 up; body 8 right 10 up; face 12 right 15 up.
    EXPECT_EQ(quads[0].texture, shadow->texture->handle);
    EXPECT_FLOAT_EQ(quads[0].x, 211);
    EXPECT_FLOAT_EQ(quads[0].y, 288);
    EXPECT_EQ(quads[1].texture, body->texture->handle);
    EXPECT_FLOAT_EQ(quads[1].x, 208);
    EXPECT_FLOAT_EQ(quads[1].y, 290);
    EXPECT_EQ(quads[1].color, 0xFFFFFFFFu);
    EXPECT_EQ(quads[2].texture, face->texture->handle);
    EXPECT_FLOAT_EQ(quads[2].x, 212);
    EXPECT_FLOAT_EQ(quads[2].y, 285);
    // The glow is the body again at the highlight's alpha, added on top; then the overlay.
    EXPECT_EQ(quads[3].texture, body->texture->handle);
    EXPECT_FLOAT_EQ(quads[3].x, 208);
    EXPECT_EQ(quads[3].color, 0x64FFFFFFu);
    // The glow borrows the body sprite and changes its alpha. A board paints many tiles with one
    // body sprite, so an alpha left at 0x64 would fade the tiles painted next.
    EXPECT_EQ(body->fGetCornerColor(0), 0xFFFFFFFFu) << "full opacity is restored";
    EXPECT_EQ(quads[4].texture, overlay->texture->handle);
    EXPECT_FLOAT_EQ(quads[4].y, 290);
    EXPECT_EQ(chip.trailBody, body.get());

    // During the first tenth of a second of a flight the shadow stays at home.
    chip.pos = {500, 100};
    chip.flightProgress = 0.05f;
    // fQuads walks the whole record, so the first frame's five quads are dropped to leave the two
    // shadows alone.
    device->fClearRecord();
    ASSERT_EQ(render->fBeginFrame(), 1);
    chip.fDrawShadow(gTileMetrics, shadow.get());
    chip.flightProgress = 0.2f;
    chip.fDrawShadow(gTileMetrics, shadow.get());
    const std::vector<QUAD> shadows = fQuads();
    render->fEndFrame();
    ASSERT_EQ(shadows.size(), 2u);
    // Home is the position given to the constructor, 200 + 8 + 3 = 211. At progress 0.2 the shadow
    // follows pos instead, 500 + 8 + 3 = 511.
    EXPECT_FLOAT_EQ(shadows[0].x, 211);
    EXPECT_FLOAT_EQ(shadows[1].x, 511);
}

TEST_F(BoardDrawing, BoardPaintsLevelByLevelShadowsFirstFlyingLast) {
    MAHJONG_LAYOUT layout;
    layout.shadow = fSprite();
    layout.bodyNormal = fSprite();
    layout.bodySpecial = fSprite();
    layout.marker = fSprite();
    MAHJONG_CHIP* top = layout.fAddChip(1, 0, 1);
    MAHJONG_CHIP* left = layout.fAddChip(0, 0, 0);
    MAHJONG_CHIP* right = layout.fAddChip(2, 0, 0);
    // The last two arguments are isbonus and isspecial. A special tile is painted with
    // bodySpecial, so this one can be told apart by texture as well as by place.
    MAHJONG_CHIP* flying = layout.fAddChip(6, 0, 0, false, true);
    for (MAHJONG_CHIP* chip : layout.chips) chip->face = nullptr;  // bodies only, to read the order
    layout.fSortChips(1, true);
    layout.fUpdateFreeFlags();
    // A removed chip is still painted in its own level, shadow included, and once more after the
    // top level, which gives the last row of the expected list.
    flying->bRemoved = true;
    layout.selected = right;
    ASSERT_EQ(render->fBeginFrame(), 1);
    layout.fDrawBoard();
    const std::vector<QUAD> quads = fQuads();
    render->fEndFrame();

    const uint32_t shadow = layout.shadow->texture->handle, normal = layout.bodyNormal->texture->handle,
                   special = layout.bodySpecial->texture->handle, marker = layout.marker->texture->handle;
    // Positions are worked out from the same metrics the board uses. A shadow lies 3 right of its
    // body, while the marker is centred on the face.
    auto bodyX = [](const MAHJONG_CHIP* c) { return c->fBodyPosition(gTileMetrics).x; };
    // Level 0: three shadows, then the chips in list order (flying, right, left: far to near), the
    // marker right after the selected chip; level 1; the flying chip again on top.
    const std::vector<std::pair<uint32_t, float>> expected = {{shadow, bodyX(flying) + 3},
                                                              {shadow, bodyX(right) + 3},
                                                              {shadow, bodyX(left) + 3},
                                                              {special, bodyX(flying)},
                                                              {normal, bodyX(right)},
                                                              {normal, bodyX(right)},  // glow: selected
                                                              {marker, right->fFacePosition(gTileMetrics).x},
                                                              {normal, bodyX(left)},
                                                              {shadow, bodyX(top) + 3},
                                                              {normal, bodyX(top)},
                                                              {special, bodyX(flying)}};
    // An extra or missing quad would shift the rows after it, so the count must hold before they
    // are compared one by one.
    ASSERT_EQ(quads.size(), expected.size());
    for (size_t i = 0; i < quads.size(); ++i) {
        EXPECT_EQ(quads[i].texture, expected[i].first) << i;
        // Comparing x is enough, because all four chips have posy 0 and differ in posx.
        EXPECT_FLOAT_EQ(quads[i].x, expected[i].second) << i;
    }
}

// The dark overlay over covered tiles and the pause overlay over the board change no pixel while
// they are faded out, so they are painted only once they show.
TEST_F(BoardDrawing, OverlaysArePaintedOnlyWhileTheyShow) {
    MAHJONG_LAYOUT layout;
    layout.bodyNormal = fSprite();
    layout.darkOverlay = fSprite();
    auto pause = fSprite();
    // A plain pointer that the layout does not own, unlike darkOverlay, so the local variable
    // pause has to keep the sprite alive while the board is drawn.
    layout.pauseOverlay = pause.get();
    // Half a tile to the right and one level up is close enough to cover the chip added next.
    layout.fAddChip(1, 0, 1);
    MAHJONG_CHIP* covered = layout.fAddChip(0, 0, 0);
    for (MAHJONG_CHIP* chip : layout.chips) chip->face = nullptr;
    layout.fSortChips(1, true);
    layout.fUpdateFreeFlags();
    ASSERT_FALSE(covered->bFreee);
    const uint32_t dark = layout.darkOverlay->texture->handle, shade = pause->texture->handle;
    // Paints one frame with the given overlay colours and returns the overlay textures found, in
    // paint order. It uses EXPECT, not ASSERT, because a gtest ASSERT returns without a value and
    // cannot stand in a lambda that returns a vector.
    auto overlaysPainted = [&](uint32_t darkColor, uint32_t pauseColor) {
        layout.darkOverlay->fSetColor(darkColor);
        pause->fSetColor(pauseColor);
        device->fClearRecord();
        EXPECT_EQ(render->fBeginFrame(), 1);
        layout.fDrawBoard();
        const std::vector<QUAD> quads = fQuads();
        render->fEndFrame();
        std::vector<uint32_t> painted;
        for (const QUAD& quad : quads)
            if (quad.texture == dark || quad.texture == shade) painted.push_back(quad.texture);
        return painted;
    };
    // The top byte is alpha: 0x00FFFFFF is white but fully transparent, and 0x01000000 has the
    // smallest alpha that shows.
    EXPECT_EQ(overlaysPainted(0x00000000u, 0x00FFFFFFu), std::vector<uint32_t>{});
    EXPECT_EQ(overlaysPainted(0x01000000u, 0x00FFFFFFu), std::vector<uint32_t>{dark}) << "the covered tile only";
    EXPECT_EQ(overlaysPainted(0x00000000u, 0x40FFFFFFu), std::vector<uint32_t>{shade});
    // Only the fourth corner has any alpha, so a test of the first corner alone would wrongly skip
    // the overlay. The dark overlay still has alpha 0 from the last call above.
    pause->fSetCornerColors(0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 0x01FFFFFFu);
    device->fClearRecord();
    ASSERT_EQ(render->fBeginFrame(), 1);
    layout.fDrawBoard();
    EXPECT_EQ(fQuads().back().texture, shade) << "one corner that shows is enough";
    render->fEndFrame();
}

TEST_F(BoardDrawing, EditorShowsCoveredAndFreeTiles) {
    MAHJONG_LAYOUT layout;
    // In editor mode fUpdateFreeFlags also swaps faces: a free tile gets editorFree and a covered
    // one editorEmpty, unless the tile is fixed.
    layout.editorMode = true;
    layout.editorEmpty = fSprite();
    layout.editorFree = fSprite();
    MAHJONG_CHIP* low = layout.fAddChip(0, 0, 0);
    MAHJONG_CHIP* fixedLow = layout.fAddChip(4, 0, 0);
    fixedLow->fixed = true;
    // Taken before the first update, so the last check compares against the face the tile was
    // created with.
    KC_SPRITE* fixedFace = fixedLow->face;
    layout.fUpdateFreeFlags();
    EXPECT_EQ(low->face, layout.editorFree.get());
    // Both low tiles now have a tile straight above them, so fixedLow is covered just as low is,
    // and its unchanged face can be put down to the fixed flag.
    layout.fAddChip(0, 0, 1);
    layout.fAddChip(4, 0, 1);
    layout.fUpdateFreeFlags();
    EXPECT_EQ(low->face, layout.editorEmpty.get());
    EXPECT_EQ(fixedLow->face, fixedFace) << "a fixed tile keeps its face";
}

}  // namespace
