// The keys on the board in play: the tile cursor shown by the first arrow and moved by the next,
// Enter choosing the tile under it as a click does, the cursor moving on from a taken tile, Escape
// letting go of the selection before it opens the pause menu, and the mouse hiding the cursor and
// taking it along.
#include <gtest/gtest.h>

#include "tests/play/play_fixture.h"

namespace {

class BoardKeys : public play_test::PlayFixture {
protected:
    // One frame with the key pressed in it.
    int fPress(int key) {
        input->keys[key] = 1;
        return fFrame(0.016f);
    }
    int fRelease(int key) {
        input->keys[key] = -1;
        return fFrame(0.016f);
    }
    // One frame in which Enter (or Space) chose the tile under the cursor.
    int fChoose() {
        layout->keyChoose = true;
        const int result = fFrame(0.016f);
        EXPECT_FALSE(layout->keyChoose) << "a choice counts once";
        return result;
    }
};

TEST_F(BoardKeys, TheFirstArrowShowsTheCursorAndTheNextOnesMoveIt) {
    auto row = fRow({1, 2, 3, 1});
    layout->cursor = row[0];
    fPress(KOR::KEY_RIGHT);
    EXPECT_TRUE(layout->cursorShown);
    EXPECT_EQ(layout->cursor, row[0]) << "the first key only shows where it stands";
    fPress(KOR::KEY_RIGHT);
    EXPECT_EQ(layout->cursor, row[1]);
    fPress(KOR::KEY_PAD_RIGHT);
    EXPECT_EQ(layout->cursor, row[2]) << "the D-pad moves it too";
    fPress(KOR::KEY_LEFT);
    EXPECT_EQ(layout->cursor, row[1]);
    EXPECT_EQ(layout->keysLeftBoard, KOR::DIRECTION_NONE);
    // Past the last free tile that way the keys would go on beyond the board.
    fPress(KOR::KEY_LEFT);
    fPress(KOR::KEY_LEFT);
    EXPECT_EQ(layout->cursor, row[0]);
    EXPECT_EQ(layout->keysLeftBoard, KOR::DIRECTION_LEFT);
    layout->keysLeftBoard = KOR::DIRECTION_NONE;
    // Without the keyboard's focus the arrows are not the board's.
    layout->keysOnBoard = false;
    fPress(KOR::KEY_RIGHT);
    EXPECT_EQ(layout->cursor, row[0]);
}

TEST_F(BoardKeys, EnterChoosesAsAClickDoesAndTheCursorMovesOnFromATakenTile) {
    auto row = fRow({1, 2, 3, 1});
    layout->cursor = row[0];
    layout->cursorShown = true;
    EXPECT_EQ(fChoose(), BOARD_NOTHING);
    EXPECT_EQ(layout->selected, row[0]);
    for (int i = 0; i < 3; ++i) fPress(KOR::KEY_RIGHT);
    ASSERT_EQ(layout->cursor, row[3]);
    EXPECT_EQ(fChoose(), BOARD_PAIR_TAKEN);
    EXPECT_TRUE(row[0]->bRemoved && row[3]->bRemoved);
    EXPECT_EQ(layout->movesMade, 1);
    EXPECT_EQ(layout->cursor, row[2]) << "off the taken tile to the nearest free one";
    // A first choice without a cursor shows it and takes nothing.
    layout->cursor = nullptr;
    layout->cursorShown = false;
    EXPECT_EQ(fChoose(), BOARD_NOTHING);
    EXPECT_NE(layout->cursor, nullptr);
    EXPECT_EQ(layout->selected, nullptr);
}

TEST_F(BoardKeys, EscapeLetsGoOfTheSelectionBeforeItOpensThePauseMenu) {
    auto row = fRow({1, 2, 1});
    layout->cursor = row[1];
    layout->cursorShown = true;
    fChoose();
    ASSERT_EQ(layout->selected, row[1]);
    fRelease(KOR::KEY_ESCAPE);
    EXPECT_EQ(layout->selected, nullptr);
    EXPECT_FALSE(panel->pauseMenuOpen) << "that Escape was used up";
    EXPECT_TRUE(log.fHasLine("selection let go"));
    fRelease(KOR::KEY_ESCAPE);
    EXPECT_TRUE(panel->pauseMenuOpen);
}

TEST_F(BoardKeys, TheMouseHidesTheCursorAndTakesItAlong) {
    auto row = fRow({1, 2, 3, 1});
    layout->cursor = row[0];
    layout->cursorShown = true;
    fFrame(0.016f, row[2]);
    EXPECT_FALSE(layout->cursorShown);
    EXPECT_EQ(layout->cursor, row[2]) << "the keys go on from where the mouse pointed";
    EXPECT_EQ(layout->selected, row[2]);
    fPress(KOR::KEY_DOWN);
    EXPECT_TRUE(layout->cursorShown);
    EXPECT_EQ(layout->cursor, row[2]);
}

}  // namespace
