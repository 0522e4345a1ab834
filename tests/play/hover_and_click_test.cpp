// Hover and click during play, on boards built in code: selecting, taking pairs, delete-any and the
// hover highlight.
#include <gtest/gtest.h>

#include "tests/board/board_by_hand.h"
#include "tests/harness/current_input.h"

namespace {

class HoverAndClick : public BOARD_BY_HAND {
protected:
    // Moves the mouse to the centre of chip's body and releases the left button there.
    int fClick(MAHJONG_CHIP* chip) {
        const KOR::KC_VEC2 at = chip->fBodyPosition(gTileMetrics);
        input.mouse.x = static_cast<int>(at.x);
        input.mouse.y = static_cast<int>(at.y);
        input.keys[KOR::KEY_LEFT_BUTTON] = -1;
        const int result = layout->fHoverAndClick();
        input.keys[KOR::KEY_LEFT_BUTTON] = 0;
        return result;
    }
    KOR::KC_CURRENT_INPUT input;
};

TEST_F(HoverAndClick, SelectMoveSelectionAndTakePair) {
    MAHJONG_CHIP* a = fTile(0, 0, 0, 5);
    MAHJONG_CHIP* b = fTile(4, 0, 0, 7);
    MAHJONG_CHIP* c = fTile(8, 0, 0, 5);
    layout->fUpdateFreeFlags();
    EXPECT_EQ(fClick(a), 0);
    EXPECT_EQ(layout->selected, a);
    EXPECT_EQ(layout->hovered, a);
    EXPECT_EQ(fClick(a), 0);
    EXPECT_EQ(layout->selected, a) << "clicking the selected tile keeps it";
    EXPECT_EQ(fClick(b), 0);
    EXPECT_EQ(layout->selected, b) << "a non-matching tile takes the selection";
    EXPECT_EQ(fClick(c), 0);
    EXPECT_EQ(layout->selected, c);
    EXPECT_EQ(fClick(a), 1);
    EXPECT_TRUE(a->bRemoved && c->bRemoved);
    EXPECT_FALSE(b->bRemoved);
    EXPECT_EQ(layout->takenFirst, c);
    EXPECT_EQ(layout->takenSecond, a);
    EXPECT_EQ(layout->selected, nullptr);
    EXPECT_EQ(layout->movesMade, 1);
    EXPECT_FLOAT_EQ(a->flightStart.x, a->pos.x);
    // Taken tiles cannot be hovered any more.
    EXPECT_EQ(fClick(a), 0);
    EXPECT_EQ(layout->selected, nullptr);
}

TEST_F(HoverAndClick, CoveredTileCannotBeTakenAndTopChipWins) {
    MAHJONG_CHIP* a = fTile(0, 0, 0, 5);
    MAHJONG_CHIP* low = fTile(8, 0, 0, 5);
    MAHJONG_CHIP* cover = fTile(8, 0, 1, 9);
    layout->fUpdateFreeFlags();
    fClick(a);
    // The mouse on the covered tile's uncovered edge: the covered tile is never hovered.
    input.mouse.x = static_cast<int>(low->pos.x - 19);
    input.mouse.y = static_cast<int>(low->pos.y + 20);
    input.keys[KOR::KEY_LEFT_BUTTON] = -1;
    EXPECT_EQ(layout->fHoverAndClick(), 0);
    EXPECT_FALSE(low->bRemoved);
    EXPECT_EQ(layout->selected, a);
    // Overlapping free chips under the mouse: the one later in the list is hit.
    MAHJONG_CHIP* later = fTile(9, 0, 1, 9);
    layout->fUpdateFreeFlags();
    ASSERT_TRUE(cover->bFreee && later->bFreee);
    input.keys[KOR::KEY_LEFT_BUTTON] = 0;
    input.mouse.x = static_cast<int>(cover->fBodyPosition(gTileMetrics).x + 10);
    input.mouse.y = static_cast<int>(cover->fBodyPosition(gTileMetrics).y + 10);  // inside the board area
    layout->fHoverAndClick();
    EXPECT_EQ(layout->hovered, later);
}

TEST_F(HoverAndClick, DeleteAnyTakesOneTile) {
    MAHJONG_CHIP* a = fTile(0, 0, 0, 5);
    fTile(4, 0, 0, 9);
    layout->fUpdateFreeFlags();
    layout->deleteAnyArmed = true;
    EXPECT_EQ(fClick(a), 2);
    EXPECT_TRUE(a->bRemoved);
    EXPECT_FALSE(layout->deleteAnyArmed);
    EXPECT_EQ(layout->hovered, nullptr);
    EXPECT_EQ(layout->takenFirst, a);
}

TEST_F(HoverAndClick, HoverLeavesWhenTheMouseMovesOff) {
    MAHJONG_CHIP* a = fTile(0, 0, 0, 5);
    layout->fUpdateFreeFlags();
    layout->effects.highlightDuration = 0.5f;
    const KOR::KC_VEC2 at = a->fBodyPosition(gTileMetrics);
    input.mouse.x = static_cast<int>(at.x);
    input.mouse.y = static_cast<int>(at.y);
    layout->fHoverAndClick();
    EXPECT_EQ(layout->hovered, a);
    EXPECT_TRUE(a->fadeActive);
    EXPECT_EQ(a->fadeTarget, 75);
    a->fUpdateFade(0.25f);
    EXPECT_EQ(a->highlightAlpha, 37);
    input.mouse.x = 1000;
    layout->fHoverAndClick();
    EXPECT_EQ(layout->hovered, nullptr);
    EXPECT_EQ(a->fadeTarget, 0);
    a->fUpdateFade(0.5f);
    EXPECT_EQ(a->highlightAlpha, 0);
    EXPECT_FALSE(a->fadeActive);
    // Outside the board area nothing is hovered, even over a tile.
    MAHJONG_CHIP* outside = fTile(-4, 0, 0, 6);
    layout->fUpdateFreeFlags();
    input.mouse.x = static_cast<int>(outside->pos.x);
    input.mouse.y = static_cast<int>(outside->pos.y + 10);
    ASSERT_TRUE(outside->fHitTest(gTileMetrics, static_cast<float>(input.mouse.x), static_cast<float>(input.mouse.y)));
    layout->fHoverAndClick();
    EXPECT_EQ(layout->hovered, nullptr);
}

}  // namespace
