#pragma once
// Boards built in code for the board tests and benchmarks: metrics, a generator, and layouts on the
// half-tile grid (posx and posy count half tiles; 2 is one whole tile).
#include <map>
#include <vector>

#include "engine/core/globals.h"
#include "engine/core/random.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"

namespace board_test {

// Tiles 40 x 50 with layers 4 right and 5 up, the sizes the edge cases are stated in.
inline void fUseTestMetrics() {
    gTileMetrics = MAHJONG_TILE_METRICS();
    gTileMetrics.layer_offsetX = 4;
    gTileMetrics.layer_offsetY = 5;
    gTileMetrics.shadow_offsetX = 3;
    gTileMetrics.shadow_offsetY = 2;
    gTileMetrics.sizeX = 40;
    gTileMetrics.sizeY = 50;
    gTileMetrics.rows = 12;
    gTileMetrics.columns = 20;
}

// A 144-tile pyramid of five levels (60 + 40 + 24 + 12 + 8). The upper levels sit half a tile
// across or down from the ones below, so tiles are covered by two or four tiles above. (dx, dy)
// moves the whole pile on the grid.
inline void fBuildPyramid144(MAHJONG_LAYOUT& layout, int dx = 0, int dy = 0) {
    struct LEVEL_SPEC {
        int columns, rows, x0, y0;
    };
    const LEVEL_SPEC levels[5] = {{10, 6, 0, 0}, {8, 5, 2, 1}, {6, 4, 4, 2}, {4, 3, 6, 3}, {4, 2, 6, 4}};
    for (int level = 0; level < 5; ++level)
        for (int j = 0; j < levels[level].rows; ++j)
            for (int i = 0; i < levels[level].columns; ++i)
                layout.fAddChip(static_cast<float>(dx + levels[level].x0 + 2 * i),
                                static_cast<float>(dy + levels[level].y0 + 2 * j), level);
    layout.fSortChips(1, true);
    layout.fUpdateFreeFlags();
}

// The chip of layout at grid point (posx, posy) and level, or null.
inline MAHJONG_CHIP* fChipAt(MAHJONG_LAYOUT& layout, float posx, float posy, int level) {
    const KOR::KC_VEC2 p = layout.fGridToScreen(posx, posy);
    for (MAHJONG_CHIP* chip : layout.chips)
        if (chip->pos.x == p.x && chip->pos.y == p.y && chip->level == level) return chip;
    return nullptr;
}

// Four special tiles on the pyramid, three of them buried, as a level with a gold task has.
inline void fMarkSpecials144(MAHJONG_LAYOUT& layout) {
    const float specials[][3] = {{8, 4, 0}, {10, 6, 0}, {6, 5, 1}, {18, 10, 0}};
    for (const auto& s : specials) fChipAt(layout, s[0], s[1], static_cast<int>(s[2]))->isspecial = true;
}

}  // namespace board_test
