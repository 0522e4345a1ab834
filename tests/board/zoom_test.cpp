// Large tiles: how far the board is zoomed for the tiles a level lays, and that the zoomed board
// stays inside the board area with the window's points and the board's mapping onto each other.
#include <gtest/gtest.h>

#include "tests/board/board_by_hand.h"

namespace {

class BoardZoom : public BOARD_BY_HAND {
protected:
    // A row of `count` touching tiles along the area's top-left edges, on level 0 (a tile's place
    // is its middle, so the first stands one half-tile step in).
    void fRow(int count) {
        for (int i = 0; i < count; ++i) fTile(static_cast<float>(1 + 2 * i), 1.0f, 0);
    }
    // Every tile's corners, as drawn, inside the board area (to the pixel).
    void fExpectInsideTheArea() const {
        const MAHJONG_TILE_METRICS& m = gTileMetrics;
        const float halfW = m.sizeX / 2.0f, halfH = m.sizeY / 2.0f;
        const float areaW = static_cast<float>(m.sizeX * m.columns), areaH = static_cast<float>(m.sizeY * m.rows);
        for (const MAHJONG_CHIP* chip : layout->chips)
            for (const KOR::KC_VEC2 corner : {KOR::KC_VEC2(chip->homePos.x - halfW, chip->homePos.y - halfH),
                                              KOR::KC_VEC2(chip->homePos.x + halfW, chip->homePos.y + halfH)}) {
                const KOR::KC_VEC2 drawn = layout->fBoardToScreen(corner);
                const KOR::KC_VEC2& o = layout->origin;
                EXPECT_TRUE(drawn.x >= o.x - 0.5f && drawn.y >= o.y - 0.5f && drawn.x <= o.x + areaW + 0.5f &&
                            drawn.y <= o.y + areaH + 0.5f)
                    << "a corner at " << drawn.x << ", " << drawn.y << " with zoom " << layout->zoom;
            }
    }
};

TEST_F(BoardZoom, ATileRowIsEnlargedAsFarAsTheAreaLeavesRoom) {
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    const float areaW = static_cast<float>(m.sizeX * m.columns);
    const struct {
        int tiles;
        float least, most;  // the zoom expected
    } cases[] = {
        {2, MAHJONG_LAYOUT::MAX_ZOOM, MAHJONG_LAYOUT::MAX_ZOOM},  // a pair: as large as allowed
        {14, 1.3f, 1.45f},                                        // 560 px of 800: the width decides
        {19, 1.0f, 1.0f},  // a gain under LEAST_ZOOM is not worth the softer pictures
        {20, 1.0f, 1.0f},  // the area full
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tiles);
        layout = std::make_unique<MAHJONG_LAYOUT>();
        fRow(c.tiles);
        layout->fFitZoom(true);
        EXPECT_GE(layout->zoom, c.least);
        EXPECT_LE(layout->zoom, c.most);
        fExpectInsideTheArea();
        // The row's middle lands on the area's middle.
        const float middle = (layout->chips.front()->homePos.x + layout->chips.back()->homePos.x) / 2.0f;
        if (layout->zoom > 1.0f)
            EXPECT_NEAR(layout->fBoardToScreen(KOR::KC_VEC2(middle, 0.0f)).x, layout->origin.x + areaW / 2.0f,
                        m.layer_offsetX + m.shadow_offsetX);
        // The mouse finds the tile drawn under it.
        const KOR::KC_VEC2 some(123.0f, 45.0f), back = layout->fScreenToBoard(layout->fBoardToScreen(some));
        EXPECT_NEAR(back.x, some.x, 0.01f);
        EXPECT_NEAR(back.y, some.y, 0.01f);
        // Without large tiles the board is drawn as it lies.
        layout->fFitZoom(false);
        EXPECT_FLOAT_EQ(layout->zoom, 1.0f);
        EXPECT_FLOAT_EQ(layout->zoomShift.x, 0.0f);
        EXPECT_FLOAT_EQ(layout->zoomShift.y, 0.0f);
    }
}

TEST_F(BoardZoom, TheZoomGoesByTheTilesLeftAndAFullPyramidStaysInside) {
    board_test::fBuildPyramid144(*layout, 10, 6);
    layout->fFitZoom(true);
    const float full = layout->zoom;
    EXPECT_GT(full, 1.0f);
    fExpectInsideTheArea();
    // Taken tiles leave room: with the two bottom rows of the lowest level gone the board grows.
    for (MAHJONG_CHIP* chip : layout->chips)
        if (chip->level == 0 && chip->homePos.y > layout->chips.front()->homePos.y + 3 * gTileMetrics.sizeY)
            chip->bRemoved = true;
    layout->fFitZoom(true);
    EXPECT_GE(layout->zoom, full);
}

}  // namespace
