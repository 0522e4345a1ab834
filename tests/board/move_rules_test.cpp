// Tile types, chip geometry, the free-tile rule, legal pairs, available moves and the hint, on
// boards built in code.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "tests/board/board_by_hand.h"

using board_test::fChipAt;

namespace {

class BoardRules : public BOARD_BY_HAND {
protected:
    bool fFree(MAHJONG_CHIP* chip) { return layout->fIsChipFree(chip, layout->chips); }
};

TEST(TileTypes, PairRuleAndSuits) {
    struct CASE {
        int a, b;
        bool match;
    } cases[] = {{34, 37, true}, {37, 38, false}, {38, 41, true}, {5, 5, true},
                 {5, 14, false}, {33, 34, false}, {27, 27, true}, {41, 34, false}};
    for (const CASE& c : cases) {
        EXPECT_EQ(typesMatch(c.a, c.b), c.match) << c.a << " " << c.b;
        EXPECT_EQ(typesMatch(c.b, c.a), c.match) << c.b << " " << c.a;
    }
    EXPECT_EQ(fSuitOfType(8), SUIT_DIGITS);
    EXPECT_EQ(fSuitOfType(9), SUIT_DOTS);
    EXPECT_EQ(fSuitOfType(26), SUIT_BAMBOO);
    EXPECT_EQ(fSuitOfType(27), SUIT_DRAGONS);
    EXPECT_EQ(fSuitOfType(33), SUIT_WINDS);
    EXPECT_EQ(fSuitOfType(37), SUIT_FLOWERS);
    EXPECT_EQ(fSuitOfType(41), SUIT_SEASONS);
    EXPECT_EQ(fSuitOfType(42), -1);
    EXPECT_EQ(fSuitOfType(-1), -1);
}

TEST_F(BoardRules, ChipGeometryFollowsLayers) {
    MAHJONG_CHIP* chip = fTile(4, 2, 2);
    const KOR::KC_VEC2 body = chip->fBodyPosition(gTileMetrics), face = chip->fFacePosition(gTileMetrics);
    EXPECT_FLOAT_EQ(body.x - chip->pos.x, 8.0f);
    EXPECT_FLOAT_EQ(body.y - chip->pos.y, -10.0f);
    EXPECT_FLOAT_EQ(face.x - chip->pos.x, 12.0f);
    EXPECT_FLOAT_EQ(face.y - chip->pos.y, -15.0f);
    // Hit rectangle: the body, 40 x 50, edges included.
    const float left = body.x - 20, top = body.y - 25;
    EXPECT_TRUE(chip->fHitTest(gTileMetrics, left, top));
    EXPECT_TRUE(chip->fHitTest(gTileMetrics, left + 40, top + 50));
    EXPECT_FALSE(chip->fHitTest(gTileMetrics, left - 0.5f, top + 10));
    EXPECT_FALSE(chip->fHitTest(gTileMetrics, left + 10, top + 50.5f));
    // posx 3 lies one and a half tiles right of grid point 0.
    EXPECT_FLOAT_EQ(layout->fGridToScreen(3, 0).x - layout->origin.x, 60.0f);
}

TEST_F(BoardRules, OriginCentresTheGrid) {
    // W 1024, H 768, tiles 40 x 50, grid 20 x 12: 20 + 40 * (25 / 2 - 10) + 6 and 25 + 50 * (15 / 2 - 6) - 13.
    EXPECT_FLOAT_EQ(layout->origin.x, 106.0f);
    EXPECT_FLOAT_EQ(layout->origin.y, 62.0f);
    EXPECT_TRUE(layout->fInBoardArea(106, 62));
    EXPECT_TRUE(layout->fInBoardArea(906, 662));
    EXPECT_FALSE(layout->fInBoardArea(906.5f, 300));
}

TEST_F(BoardRules, SidewaysBlockingNeedsBothSides) {
    MAHJONG_CHIP* a = fTile(0, 0, 0);
    MAHJONG_CHIP* b = fTile(2, 0, 0);
    MAHJONG_CHIP* c = fTile(4, 0, 0);
    EXPECT_TRUE(fFree(a));
    EXPECT_FALSE(fFree(b));
    EXPECT_TRUE(fFree(c));
    // Only a left or only a right neighbour: free.
    c->bRemoved = true;
    EXPECT_TRUE(fFree(b));
    EXPECT_FALSE(fFree(c)) << "a taken tile is never free";
    // A taken tile neither blocks nor covers.
    c->bRemoved = false;
    a->bRemoved = true;
    EXPECT_TRUE(fFree(b));
}

TEST_F(BoardRules, HalfOffsetNeighbours) {
    // Left neighbour half a tile higher, right neighbour half a tile lower: still blocked.
    MAHJONG_CHIP* mid = fTile(4, 2, 0);
    fTile(2, 1, 0);
    MAHJONG_CHIP* right = fTile(6, 3, 0);
    EXPECT_FALSE(fFree(mid));
    // A full tile lower on the right does not touch the row.
    right->pos = layout->fGridToScreen(6, 4);
    EXPECT_TRUE(fFree(mid));
    // A neighbour only half a tile to the right never blocks sideways.
    right->pos = layout->fGridToScreen(5, 2);
    EXPECT_TRUE(fFree(mid));
}

TEST_F(BoardRules, CoveringIsOneLevelUpWithinHalfATile) {
    MAHJONG_CHIP* left = fTile(0, 0, 0);
    MAHJONG_CHIP* right = fTile(2, 0, 0);
    MAHJONG_CHIP* bridge = fTile(1, 0, 1);  // straddles both
    EXPECT_FALSE(fFree(left));
    EXPECT_FALSE(fFree(right));
    EXPECT_TRUE(fFree(bridge));
    // Two levels up directly above does not count; only the tile between does.
    bridge->bRemoved = true;
    fTile(0, 0, 2);
    EXPECT_TRUE(fFree(left));
    // Half a tile down and across still covers; a whole tile away does not.
    bridge->bRemoved = false;
    bridge->pos = layout->fGridToScreen(-1, 1);
    EXPECT_TRUE(!fFree(left) && fFree(right));
    bridge->pos = layout->fGridToScreen(-2, 0);
    EXPECT_TRUE(fFree(left));
}

TEST_F(BoardRules, NullChipIsLoggedNotFree) {
    KOR::KC_LOG_CAPTURE cap;
    EXPECT_FALSE(layout->fIsChipFree(nullptr, layout->chips));
    EXPECT_TRUE(cap.fHasLine("MAHJONG_CHIP* is null! "));
    EXPECT_TRUE(cap.fHasLine("chip= 0"));
}

TEST_F(BoardRules, AvailableMovesCountGroups) {
    KOR::KC_LOG_CAPTURE cap;
    // Four different flowers, free and apart: a group of four counts three.
    for (int i = 0; i < 4; ++i) fTile(static_cast<float>(4 * i), 0, 0, 34 + i);
    layout->fUpdateFreeFlags();
    EXPECT_EQ(layout->CalcAvailableMoves(), 3);
    EXPECT_TRUE(cap.fHasLine("MAHJONG_LAYOUT::CalcAvailableMoves() 3"));

    layout = std::make_unique<MAHJONG_LAYOUT>();
    const int types[4] = {5, 7, 5, 7};
    for (int i = 0; i < 4; ++i) fTile(static_cast<float>(4 * i), 0, 0, types[i]);
    layout->fUpdateFreeFlags();
    EXPECT_EQ(layout->CalcAvailableMoves(), 2);
    EXPECT_EQ(layout->availableMoves, 2);

    // Covered and taken partners do not count.
    layout->chips[2]->bRemoved = true;
    MAHJONG_CHIP* covered = fTile(20, 0, 0, 5);
    fTile(20, 0, 1, 9);
    layout->fUpdateFreeFlags();
    EXPECT_FALSE(covered->bFreee);
    EXPECT_EQ(layout->CalcAvailableMoves(), 1);
    EXPECT_FALSE(MAHJONG_LAYOUT::fIsLegalPair(layout->chips[0], covered));
    // A tile on another's very place never pairs with it.
    MAHJONG_CHIP* twin = fTile(12, 0, 0, 7);
    layout->fUpdateFreeFlags();
    EXPECT_TRUE(twin->bFreee);
    EXPECT_FALSE(MAHJONG_LAYOUT::fIsLegalPair(layout->chips[3], twin));
    EXPECT_TRUE(MAHJONG_LAYOUT::fIsLegalPair(layout->chips[1], twin));
}

TEST_F(BoardRules, HintPrefersSpecialTiles) {
    MAHJONG_CHIP* a = fTile(0, 0, 0, 3);
    MAHJONG_CHIP* b = fTile(4, 0, 0, 3);
    MAHJONG_CHIP* plain = fTile(8, 0, 0, 12);
    MAHJONG_CHIP* special = fTile(12, 0, 0, 12);
    MAHJONG_CHIP* other = fTile(16, 0, 0, 20);
    MAHJONG_CHIP* otherSpecial = fTile(20, 0, 0, 20);
    special->isspecial = otherSpecial->isspecial = true;
    layout->fUpdateFreeFlags();
    // A special tile with a non-special partner comes before any plain pair.
    otherSpecial->bRemoved = true;
    ASSERT_TRUE(layout->fFindHint());
    EXPECT_EQ(layout->hintFirst, special);
    EXPECT_EQ(layout->hintSecond, plain);
    // Two specials: the special partner wins even if a plain one comes first.
    otherSpecial->bRemoved = false;
    other->type = 12;
    otherSpecial->type = 12;
    ASSERT_TRUE(layout->fFindHint());
    EXPECT_EQ(layout->hintFirst, special);
    EXPECT_EQ(layout->hintSecond, otherSpecial);
    // No special pair anywhere: the first plain pair in list order.
    special->isspecial = otherSpecial->isspecial = false;
    ASSERT_TRUE(layout->fFindHint());
    EXPECT_EQ(layout->hintFirst, a);
    EXPECT_EQ(layout->hintSecond, b);
    // No pair at all.
    int type = 1;
    for (MAHJONG_CHIP* chip : layout->chips) chip->type = type++;
    EXPECT_FALSE(layout->fFindHint());
    EXPECT_EQ(layout->hintFirst, nullptr);
    EXPECT_EQ(layout->hintSecond, nullptr);
}

}  // namespace
