#pragma once
// The play screen (GAME_SCREEN): the level on the board in its pack's room with the game panel.
// It deals the level the flow chose (from the title: the first level the player has not finished),
// hands the board to the player once the tiles have landed, and turns the board's results into the
// general message box's questions and notices: Main menu asks want2quit (back towards the title),
// Replay asks restartlevel, a lost level tells level_fail, no moves with the shuffle ready tells
// no_moves_but_bonus. While the level-start and level-complete screens are not built, a won level
// opens the next one after its last tiles have flown. The open level is the manager's.
#include "game/screens/screen.h"

class MAHJONG_GAME_MANAGER;

class MAHJONG_PLAY_SCREEN : public MAHJONG_SCREEN {
public:
    static constexpr float NEXT_LEVEL_DELAY = 1.5f;  // seconds the last flights get before the next deal
    // Tags of the general message box's questions.
    static constexpr int QUIT_QUESTION = 10, RESTART_QUESTION = 11;

    explicit MAHJONG_PLAY_SCREEN(MAHJONG_GAME_MANAGER& manager);

    int fUpdate() override;
    void fDraw() override;
    // Opens the board and deals the level.
    void fEnter(int from) override;

    // Deals the manager's current pack and level afresh.
    void fDeal();

    MAHJONG_GAME_MANAGER& manager;
    float wonFor = -1.0f;   // seconds since the level was won; negative while playing
    bool leaving = false;   // want2quit confirmed: the mask fades in, then loadMenus

private:
    void fBoardResult(int result);
    void fAnswer();
};
