// The marks of the marked tile set (tools/forge/tile_marks.h), which its painter draws: no two tile
// types share both the shape of their frame and their label, so no pair is told apart by colour
// alone; the tiles of one group share a shape, and no other group has it, so the flowers (and the
// seasons), which pair among themselves, look like one group and differ only by label.
#include <gtest/gtest.h>

#include "game/board/tile_types.h"
#include "tools/forge/tile_marks.h"

using FORGE::fTileMark;
using FORGE::TILE_MARK;

TEST(MarkedTiles, NoTwoTypesShareShapeAndLabel) {
    for (int a = 0; a < TILE_TYPES; ++a) {
        const TILE_MARK first = fTileMark(a);
        EXPECT_FALSE(first.middle.empty()) << "type " << a << " has no label";
        for (int b = a + 1; b < TILE_TYPES; ++b) {
            const TILE_MARK second = fTileMark(b);
            EXPECT_FALSE(first.shape == second.shape && first.corner == second.corner && first.middle == second.middle)
                << "types " << a << " and " << b << " differ by colour alone";
        }
    }
}

TEST(MarkedTiles, EachGroupHasAShapeOfItsOwn) {
    for (int a = 0; a < TILE_TYPES; ++a)
        for (int b = a + 1; b < TILE_TYPES; ++b)
            EXPECT_EQ(fTileMark(a).shape == fTileMark(b).shape, fSuitOfType(a) == fSuitOfType(b))
                << "types " << a << " and " << b;
}
