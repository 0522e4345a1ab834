#pragma once
// The level editor as a screen of the game (--editor), drawn on the level's room. F6 plays the level
// as it stands on the own-level screen, which comes back here with Escape; the editor and its level
// stay as they were. Escape in the editor ends the program.
#include <memory>
#include <string>
#include <vector>

#include "game/screens/screen.h"

class MAHJONG_GAME_MANAGER;
class MAHJONG_LEVEL_EDITOR;
class MAHJONG_EDITOR_SCREEN : public MAHJONG_SCREEN {
public:
    // startName: the level to open when the editor is first entered ("" for an empty board).
    MAHJONG_EDITOR_SCREEN(MAHJONG_GAME_MANAGER& manager, const std::string& startName);
    ~MAHJONG_EDITOR_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    void fEnter(int from) override;

    MAHJONG_GAME_MANAGER& manager;
    std::string startName;
    std::unique_ptr<MAHJONG_LEVEL_EDITOR> editor;
};

// Opens the screen the command line asked for once the game has loaded: the editor (with its level),
// a level file outside the career, or free play (with its layout file). Nothing when none was asked
// for.
struct MAHJONG_START_REQUEST;
void fOpenRequestedScreen(MAHJONG_GAME_MANAGER& manager, const MAHJONG_START_REQUEST& request);
