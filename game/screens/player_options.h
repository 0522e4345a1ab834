#pragma once
// Applying a player's options to the running game: cursor, volumes, full screen and reduced motion
// (the board's look is the open level's, MAHJONG_LEVEL_PLAY::fApplyPlayerLook). Runs after
// loading, after a player change, after creating a player and from the options screen. The pieces it touches belong to the game manager, which lists them here; any may be null.
#include <string>

#include "game/play/player_profile.h"

class MAHJONG_SOUND_MANAGER;
class MAHJONG_MUSIC_MANAGER;
class MAHJONG_SLIDER;
namespace KOR {
class KC_TOGGLE_BUTTON;
}

struct MAHJONG_OPTION_VIEWS {
    MAHJONG_SOUND_MANAGER* sounds = nullptr;
    MAHJONG_MUSIC_MANAGER* music = nullptr;
    bool musicEnabled = false;  // the music constant
    KOR::KC_TOGGLE_BUTTON* cursorOption = nullptr;
    KOR::KC_TOGGLE_BUTTON* fullScreenOption = nullptr;
    MAHJONG_SLIDER* soundSlider = nullptr;
    MAHJONG_SLIDER* musicSlider = nullptr;
};

void fApplyOptions(const MAHJONG_PLAYER& player, MAHJONG_OPTION_VIEWS& views);
// Resets current to the defaults with that name, saves it to its file and applies its options. The
// save's result: 0 when it failed (the player then plays on in memory).
int fCreatePlayer(MAHJONG_PLAYER& current, const std::u16string& playerName, MAHJONG_OPTION_VIEWS& views);
