#pragma once
// The play screen (GAME_SCREEN): the level on the board in its pack's room with the game panel. It
// hands the board to the player once the tiles have landed, counts a game of the level in the
// player's records once its first pair is taken, and turns the board's results into the flow: a won level opens the level-complete panel; Main menu in the pause menu asks want2quit (OK
// slides the board away to the levels), Replay asks restartlevel and a lost level tells level_fail
// (both slide the board down and deal the level again under its level-start panel), no moves with
// the shuffle ready tells no_moves_but_bonus (OK shuffles). The unfinished level is kept for the
// player to continue later, clock and all, whenever it may be the last chance: after every pair, when
// the level is paused (the pause menu, the window's focus lost), left or closed. The open level is
// the manager's.
#include "game/screens/screen.h"

class MAHJONG_GAME_MANAGER;
class MAHJONG_LEVEL_PLAY;

class MAHJONG_PLAY_SCREEN : public MAHJONG_SCREEN {
public:
    explicit MAHJONG_PLAY_SCREEN(MAHJONG_GAME_MANAGER& manager);

    int fUpdate() override;
    void fDraw() override;
    // The board and the panel (the pause menu while it is open), while the level is played.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order) override;
    // From the level-start panel the dealt level goes on; from anywhere else (the flow routed around
    // the career screens) the level is dealt here.
    void fEnter(int from) override;
    // Focus lost pauses the board (and keeps the level), focus regained resumes it.
    void fPause(bool paused) override;
    void fClose() override;
    float fQuietFor() const override;

    MAHJONG_GAME_MANAGER& manager;
    bool leaving = false;  // the board slides away; loadMenus once it has gone

private:
    void fBoardResult(int result);
    void fAnswer();
    void fLeaveBoard(int wanted);
    // Keeps the level as it stands, unless it is being left already (restarted, or kept on leaving).
    void fKeep();
    // The level's first pair was taken: a game of it is counted in the player's records, and saved.
    void fCountBegun(const MAHJONG_LEVEL_PLAY& play);
};
