#pragma once
// The play screen of a level from outside the career: a designer's level from the editor (F6), any
// level file named on the command line (--level FILE), or a game of free play (a layout it offers, or
// the daily deal). The level is played as the career plays it (room, board, panel, pause menu, undo,
// hints without a price, relaxed play), but by a copy of the current player, so nothing of it
// (money, stars, experience, bonus charges) reaches the career. A free-play game counts in the
// layout's own records once its first pair is taken and when it is won; the daily deal's first try
// of the day is its scored one, and every deal of it is the day's seed. A won free-play game shows
// its score, time and moves with the best it beat, and offers the same deal or a new one (the cross
// leads back); the daily deal's tells the streak and leads back. A file that cannot be played is told
// in the general message box and in the log; OK then leads back. Leaving the window pauses it. From
// the editor, Escape goes straight back to it; otherwise Escape opens the pause menu as in the
// career, and its Main menu leads back to where the level came from (the title, free play).
#include <cstdint>
#include <memory>
#include <string>

#include "game/play/player_profile.h"
#include "game/screens/screen.h"

namespace pugi {
class xml_document;
}

class MAHJONG_GAME_MANAGER;
class MAHJONG_LEVEL_PLAY;

// What free play asks of a game; the default plays a level as --level does, counting nowhere.
struct MAHJONG_FREE_GAME {
    std::string recordId;   // the free-play records the game counts in (free_play.h); empty for none
    bool daily = false;     // the day's deal: every deal from seed, the day's first try scored
    int day = 0;            // the daily deal's day number
    bool withSeed = false;  // the first deal from seed (a deal's number, the same deal again)
    uint32_t seed = 0;
};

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
    // A game of free play: the level with what free play asks of it.
    void fSetFreeGame(const pugi::xml_document& document, const std::string& name, int back,
                      const MAHJONG_FREE_GAME& freeGame);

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
    MAHJONG_FREE_GAME game;
    bool scored = false;          // this deal is the daily deal's scored try of its day
    std::u16string resultText;    // a won game's words, shown once the trophy it earned is confirmed
    static constexpr int RESULT_QUESTION = 1301;  // the message box's tag while it offers the next deal

private:
    void fDeal();
    void fGoBack();
    void fBoardResult(int result);
    void fAnswer();
    // Free play's records: a game begun, and a game won (its words left in resultText).
    void fBegun();
    void fWon();
    void fShowResult();
};
