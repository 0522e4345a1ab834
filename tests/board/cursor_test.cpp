// The keys' tile cursor: where each arrow takes it across the layers of a board, past the tiles that
// are not free, the top tile first, and where it starts.
#include <gtest/gtest.h>

#include "tests/board/board_by_hand.h"

using board_test::fChipAt;

namespace {

class TileCursor : public BOARD_BY_HAND {
protected:
    MAHJONG_CHIP* fStep(const MAHJONG_CHIP* from, int dx, int dy) {
        layout->fUpdateFreeFlags();
        return layout->fCursorStep(from, dx, dy);
    }
    static constexpr int RIGHT[2] = {1, 0}, LEFT[2] = {-1, 0}, UP[2] = {0, -1}, DOWN[2] = {0, 1};
};

// A row of three touching tiles, a gap, a fourth; further right a heap of two. The middle of the
// three and the bottom of the heap are not free.
TEST_F(TileCursor, ArrowsPassOverTilesThatAreNotFree) {
    MAHJONG_CHIP* a = fTile(0, 0, 0);
    MAHJONG_CHIP* middle = fTile(2, 0, 0);
    MAHJONG_CHIP* b = fTile(4, 0, 0);
    MAHJONG_CHIP* c = fTile(8, 0, 0);
    MAHJONG_CHIP* under = fTile(12, 0, 0);
    MAHJONG_CHIP* top = fTile(12, 0, 1);
    const struct {
        MAHJONG_CHIP* from;
        const int* step;
        MAHJONG_CHIP* to;
    } cases[] = {
        {a, RIGHT, b},                         // the blocked middle is passed over
        {b, LEFT, a},          {b, RIGHT, c},  // across the gap
        {c, RIGHT, top},                       // the heap's top, not the covered tile under it
        {top, RIGHT, nullptr}, {top, LEFT, c}, {a, LEFT, nullptr}, {a, UP, nullptr},
    };
    for (const auto& k : cases)
        EXPECT_EQ(fStep(k.from, k.step[0], k.step[1]), k.to)
            << "from x " << k.from->pos.x << " by (" << k.step[0] << ", " << k.step[1] << ")";
    EXPECT_FALSE(middle->bFreee);
    EXPECT_FALSE(under->bFreee);
    // A tile flying off is not there any more.
    b->bRemoved = true;
    EXPECT_EQ(layout->fCursorStep(a, 1, 0), c);
}

// Left to right over a pyramid the cursor climbs from the edge of the lowest level to its top: at
// each step the nearest free tile lies on the level above.
TEST_F(TileCursor, ArrowsClimbTheLevelsOfAPyramid) {
    board_test::fBuildPyramid144(*layout);
    MAHJONG_CHIP* at = fChipAt(*layout, 0, 0, 0);
    ASSERT_NE(at, nullptr);
    std::vector<int> levels{at->level};
    while ((at = layout->fCursorStep(at, 1, 0)) && levels.size() < 20) levels.push_back(at->level);
    ASSERT_GE(levels.size(), 4u);
    EXPECT_EQ(std::vector<int>(levels.begin(), levels.begin() + 4), (std::vector<int>{0, 1, 2, 4}))
        << "the pyramid's third level lies wholly under its top";
    EXPECT_EQ(levels.back(), 0) << "and down the other side to the edge";
    // Down from the top's first row: its second row, on the same level.
    MAHJONG_CHIP* topFirst = fChipAt(*layout, 6, 4, 4);
    MAHJONG_CHIP* below = layout->fCursorStep(topFirst, 0, 1);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below, fChipAt(*layout, 6, 6, 4));
}

// Two free tiles as far ahead and as far off to the side: the one on the higher level comes first.
TEST_F(TileCursor, OfTwoTilesAsNearTheHigherComesFirst) {
    MAHJONG_CHIP* from = fTile(0, 2, 0);
    fTile(2, 0, 0);
    MAHJONG_CHIP* higher = fTile(2, 4, 1);
    EXPECT_EQ(fStep(from, 1, 0), higher);
    // Straight ahead beats nearer tiles off to the side.
    MAHJONG_CHIP* ahead = fTile(5, 2, 0);
    EXPECT_EQ(fStep(from, 1, 0), ahead);
}

// The cursor starts near the middle of the board area, on the higher of two as near.
TEST_F(TileCursor, StartsNearTheMiddleOnTheHigherTile) {
    EXPECT_EQ(layout->fCursorStart(), nullptr) << "an empty board has no place for it";
    // The grid is 20 x 12 tiles: its middle is grid point (20, 12).
    MAHJONG_CHIP* edge = fTile(0, 0, 0);
    MAHJONG_CHIP* low = fTile(18, 12, 0);
    MAHJONG_CHIP* high = fTile(22, 12, 2);
    layout->fUpdateFreeFlags();
    EXPECT_EQ(layout->fCursorStart(), high);
    high->bRemoved = true;
    EXPECT_EQ(layout->fCursorStart(), low);
    EXPECT_EQ(layout->fCursorStep(nullptr, 1, 0), low) << "without a cursor a step starts it";
    (void)edge;
}

}  // namespace
