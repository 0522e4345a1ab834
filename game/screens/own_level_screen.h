#pragma once
// The play screen of a level from outside the career: a designer's level from the editor (F6), or
// any level file named on the command line (--level FILE). The level is played as the career plays
// it (room, board, panel, pause menu), but by a copy of the current player, so nothing of it (money,
// stars, experience, bonus charges) reaches the profile. A file that cannot be played is told in the
// general message box and in the log; OK then leads back. Leaving the window pauses it. From the editor, Escape goes straight
// back to it; otherwise Escape opens the pause menu as in the career, and its Main menu leads to
// the title.
#include <memory>
#include <string>

#include "game/play/player_profile.h"
#include "game/screens/screen.h"

namespace pugi {
class xml_document;
}

class MAHJONG_GAME_MANAGER;
class MAHJONG_LEVEL_PLAY;

class MAHJONG_OWN_LEVEL_SCREEN : public MAHJONG_SCREEN {
public:
    static constexpr float NEXT_DEAL_DELAY = 1.5f;  // seconds the last flights get before the win shows

    explicit MAHJONG_OWN_LEVEL_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_OWN_LEVEL_SCREEN() override;

    // The level to play when the screen is entered, and the screen to go back to (EDITOR_SCREEN or
    // TITLE_SCREEN). name names it in logs and messages.
    void fSetLevel(const pugi::xml_document& document, const std::string& name, int back);
    // The level of a file on disk; when it cannot be read, the screen shows why on entry.
    void fSetLevelFile(const std::string& path, int back);

    int fUpdate() override;
    void fDraw() override;
    // The board and the panel, as on the play screen.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order) override;
    void fEnter(int from) override;
    void fLeave(int to) override;
    void fPause(bool paused) override;
    float fQuietFor() const override;

    MAHJONG_GAME_MANAGER& manager;
    MAHJONG_PLAYER guest;  // the player's copy the level is played by
    std::unique_ptr<MAHJONG_LEVEL_PLAY> play;
    std::unique_ptr<pugi::xml_document> level;  // null when the file could not be read
    std::string name;
    std::string refusal;  // why the level cannot be played; empty when it can
    int back = TITLE_SCREEN;
    float wonFor = -1.0f;

private:
    void fDeal();
    void fGoBack();
    void fBoardResult(int result);
    void fAnswer();
};
