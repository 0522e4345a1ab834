// Free play walked as a player walks it: the title's Free play plate, a layout chosen, a new deal
// played a pair into and left by the pause menu, the same deal again (the same faces where they
// were), a deal asked for by its number; the layout's records count the games and the career
// (money, experience, stars, the level's own records) is untouched.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/key_codes.h"
#include "engine/gui/push_button.h"
#include "game/board/chip.h"
#include "game/board/layout.h"
#include "game/play/game_panel.h"
#include "game/screens/free_play_screen.h"
#include "game/screens/level_play.h"
#include "game/screens/message_box.h"
#include "game/screens/own_level_screen.h"
#include "game/screens/player_box.h"
#include "game/screens/title_screen.h"
#include "tests/harness/game_gl_test.h"

namespace {

using FACES = std::vector<std::tuple<float, float, int, int>>;  // x, y, layer, face: the board's deal

class FreePlayGl : public KOR::KC_GAME_GL_TEST {
protected:
    FreePlayGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) {}
    MAHJONG_FREE_PLAY_SCREEN& fFree() {
        return *static_cast<MAHJONG_FREE_PLAY_SCREEN*>(fManager().fScreen(FREE_PLAY_SCREEN));
    }
    MAHJONG_OWN_LEVEL_SCREEN& fOwn() {
        return *static_cast<MAHJONG_OWN_LEVEL_SCREEN*>(fManager().fScreen(OWN_LEVEL_SCREEN));
    }
    bool fOn(int screen) { return fManager().currentScreen == screen && fStill(); }
    // A plate of free play clicked: the game is dealt on the own-level screen.
    void fDealBy(KOR::KC_PUSH_BUTTON& plate) {
        fClick(plate);
        ASSERT_NO_FATAL_FAILURE(fDealt());
    }
    // The game on the own-level screen, its tiles landed.
    void fDealt() {
        ASSERT_TRUE(fRunUntil([&] { return fOn(OWN_LEVEL_SCREEN) && fOwn().play && !fOwn().play->layout->chips.empty(); }))
            << "still on screen " << fManager().currentScreen;
        ASSERT_TRUE(fRunUntil([&] { return !fOwn().play->layout->fallIn.active; }, 600));
    }
    FACES fFaces() {
        FACES faces;
        for (const MAHJONG_CHIP* chip : fOwn().play->layout->chips)
            faces.emplace_back(chip->pos.x, chip->pos.y, chip->level, chip->type);
        std::sort(faces.begin(), faces.end());
        return faces;
    }
    // Escape's pause menu, Main menu and yes: back on free play.
    void fLeaveGame() {
        fKey(KOR::KEY_ESCAPE);
        MAHJONG_GAME_PANEL& panel = *fOwn().play->panel;
        ASSERT_TRUE(fRunUntil([&] { return panel.pauseMenuOpen; }));
        fRun(20);
        fClick(*panel.mainMenuButton);
        STORE_MESSAGE_BOX& box = *fManager().messageBox;
        ASSERT_TRUE(fRunUntil([&] { return box.fVisible(); }));
        fRun(20);
        fClick(*box.okButton);
        ASSERT_TRUE(fRunUntil([&] { return fOn(FREE_PLAY_SCREEN); }, 600));
        fRun(10);  // the button released over the box is not a press on the screen under it
    }
};

TEST_F(FreePlayGl, ALayoutIsDealtAnewTheSameAgainAndByNumberOutsideTheCareer) {
    ASSERT_NO_FATAL_FAILURE(fNamedPlayerOnTitle("Mei"));
    MAHJONG_GAME_MANAGER& m = fManager();
    const int money = m.player.money, score = m.player.totalScore;
    const float xp = m.player.XP;
    fClick(*fTitle().freePlay);
    ASSERT_TRUE(fRunUntil([&] { return fOn(FREE_PLAY_SCREEN); }, 600));
    MAHJONG_FREE_PLAY_SCREEN& free = fFree();
    ASSERT_FALSE(free.entries.empty());
    const MAHJONG_FREE_ENTRY* chosen = free.fChosen();
    ASSERT_NE(chosen, nullptr);
    const std::string id = chosen->id;
    EXPECT_EQ(id, "career:pk1lv1") << "a new player has reached the first level";
    EXPECT_EQ(free.plates[MAHJONG_FREE_PLAY_SCREEN::SAME_DEAL]->state, KOR::BUTTON_INERT) << "no deal played yet";
    fCapture("free_play_chooser.png");

    // A new deal, a pair taken: the game counts in the layout's records, not the career's.
    ASSERT_NO_FATAL_FAILURE(fDealBy(*free.plates[MAHJONG_FREE_PLAY_SCREEN::NEW_DEAL]));
    MAHJONG_LAYOUT& board = *fOwn().play->layout;
    const uint32_t seed = board.dealSeed;
    const FACES dealt = fFaces();
    ASSERT_TRUE(board.fFindHint());
    fClickChip(board.hintFirst);
    fClickChip(board.hintSecond);
    ASSERT_TRUE(fRunUntil([&] { return board.movesMade == 1; }));
    fRun(5);
    fCapture("free_play_game.png");
    EXPECT_EQ(m.player.layoutRecords[id].played, 1);
    EXPECT_EQ(m.player.layoutRecords[id].won, 0);
    EXPECT_EQ(m.player.levelRecords[0][0].played, 0) << "free play is not the career";
    ASSERT_NO_FATAL_FAILURE(fLeaveGame());
    ASSERT_EQ(m.freePlayDeals.count(id), 1u);
    EXPECT_EQ(m.freePlayDeals[id], seed);
    EXPECT_EQ(free.plates[MAHJONG_FREE_PLAY_SCREEN::SAME_DEAL]->state, KOR::BUTTON_IDLE);

    // The same deal again: every face where it was.
    ASSERT_NO_FATAL_FAILURE(fDealBy(*free.plates[MAHJONG_FREE_PLAY_SCREEN::SAME_DEAL]));
    EXPECT_EQ(fOwn().play->layout->dealSeed, seed);
    EXPECT_EQ(fFaces(), dealt);
    ASSERT_NO_FATAL_FAILURE(fLeaveGame());
    EXPECT_EQ(m.player.layoutRecords[id].played, 1) << "a game left before its first pair is not counted";

    // A deal by its number: a word is refused in the box, the number is dealt.
    fClick(*free.plates[MAHJONG_FREE_PLAY_SCREEN::DEAL_NUMBER]);
    ASSERT_TRUE(fRunUntil([&] { return m.playerBox->fVisible(); }));
    fBoxSettled();
    fType("seven");
    fKey(KOR::KEY_ENTER);
    fRun(3);
    EXPECT_TRUE(m.playerBox->fVisible()) << "not a number";
    EXPECT_TRUE(m.playerBox->errorShown);
    for (int i = 0; i < 5; ++i) fKey(KOR::KEY_BACKSPACE);
    fType("777");
    fKey(KOR::KEY_ENTER);
    ASSERT_NO_FATAL_FAILURE(fDealt());
    EXPECT_EQ(fOwn().play->layout->dealSeed, 777u);
    EXPECT_NE(fFaces(), dealt);
    ASSERT_NO_FATAL_FAILURE(fLeaveGame());
    EXPECT_EQ(m.freePlayDeals[id], 777u) << "the deal last played is the one Same deal gives";

    EXPECT_EQ(m.player.money, money);
    EXPECT_EQ(m.player.XP, xp);
    EXPECT_EQ(m.player.totalScore, score);
    EXPECT_EQ(m.player.levels[0][0], -1) << "no stars, the level not completed";
}

}  // namespace
